// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QObject>
#include <QString>

namespace r14::trace {

Q_NAMESPACE

// JSON value type of a field of the traceability service's messages. The numeric
// values are part of the vocabulary and must not be reordered.
enum TJSONTipoCampo {
    tpString = 0,
    tpNumeric = 1,
    tpInteger = 2,
    tpBoolean = 3,
    tpDate = 4,
    tpDateTime = 5,
    tpMoney = 6,
};
Q_ENUM_NS(TJSONTipoCampo)

// One row of a field map: which result-set column feeds which JSON field, and as
// what type. A column of a single blank means no column feeds the field.
class TDeDadosParaJSON
{
    Q_GADGET
    Q_PROPERTY(QString NomeColunaDataSet READ NomeColunaDataSet WRITE SetNomeColunaDataSet)
    Q_PROPERTY(QString NomeColunaAPI READ NomeColunaAPI WRITE SetNomeColunaAPI)
    Q_PROPERTY(r14::trace::TJSONTipoCampo TipoDoCampoJSON READ TipoDoCampoJSON WRITE
                   SetTipoDoCampoJSON)

public:
    TDeDadosParaJSON(const QString &ANomeColunaDataSet, const QString &ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon);
    ~TDeDadosParaJSON();
    TDeDadosParaJSON(const TDeDadosParaJSON &) = delete;
    TDeDadosParaJSON &operator=(const TDeDadosParaJSON &) = delete;

    QString NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const QString &value) { FNomeColunaDataSet = value; }
    QString NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const QString &value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

    // Objects alive in the process; lets tests see that a release freed every row.
    static int liveCount();

private:
    QString FNomeColunaDataSet;
    QString FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

} // namespace r14::trace
