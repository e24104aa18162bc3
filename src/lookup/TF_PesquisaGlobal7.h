// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "lookup/LookupDialog.h"

#include <QVariant>

namespace r14::lookup {

// The single-selection lookup: shows the rows of the caller's SELECT, narrows them
// with a search that reruns the statement, sorts by a title click (also rerunning it)
// and returns one field of the accepted row. A search that finds exactly one row
// accepts it at once. A column named ROWID is hidden and never offered for the
// search, yet counts in the field positions.
class TF_PesquisaGlobal7 : public LookupDialog
{
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal7(db::Connection *connection, QWidget *parent = nullptr);

    // Shows the lookup modally. ResultField and DefaultField are 1-based positions
    // among all fields, DefaultOperator a 1-based position in the operator list.
    // Returns the value of field ResultField of the accepted row with its own type;
    // null on Cancel or on OK over an empty grid. An error of the statement itself
    // leaves this function.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField = QString());

    // Declared for callers; the result column comes from Open's argument.
    int ResultField = 0;

public Q_SLOTS:
    void B_LocalizaClick() override;
    void DBGrid1DblClick();
    void DBGrid1TitleClick(int Column);
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    void dataOpened() override;

private:
    void cdsMainAfterOpen();
};

} // namespace r14::lookup
