// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "plantdb/Credentials.h"
#include "plantdb/Generator.h"
#include "plantdb/Names.h"
#include "plantdb/Random.h"
#include "plantdb/SqliteDb.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace r14::plantdb::Internal {

// One table's prepared INSERT and the count of rows it wrote.
class TableWriter
{
public:
    // The Oracle table name is kept for the summary, and the SQL is prepared once here and reused
    // for every row.
    TableWriter(SqliteDb &db, const char *oracleName, const char *sql)
        : m_name(QString::fromLatin1(oracleName))
        , m_statement(db, sql)
    {
    }

    // Binds go through this statement before insert. run keeps earlier binds, so each row must
    // rebind every column that changes.
    SqliteStatement &row() { return m_statement; }
    // The count only grows after a successful run, since run throws before the increment.
    void insert()
    {
        m_statement.run();
        ++m_count;
    }
    const QString &name() const { return m_name; }
    qint64 count() const { return m_count; }

private:
    QString m_name;
    SqliteStatement m_statement;
    qint64 m_count = 0;
};

// Keys of the fixed catalogue (products, families, destinations).
enum Product : int {
    // Keys start at 1, so productCount equals the last key, Sebo = 14, which is also the number of
    // products.
    TraseiroSerrote = 1, TraseiroSerroteUe, TraseiroPistola, PontaAgulha, Dianteiro, DianteiroAcem,
    QuartoIndustria, DianteiroSemClassificacao, PontaAgulhaSemFamilia,
    Figado, Coracao, Contrafile, Alcatra, Sebo, productCount = Sebo,
};

// Destination keys start at 1, leaving 0 free for a Piece with no origin.
enum Destination : int {
    DestUe = 1, DestHilton, DestChina, DestChile, DestRussia, DestArabes, DestMercadoInterno,
    DestListaGeral,
};

// A quarter in the cold chamber, waiting to be shipped.
struct Piece
{
    std::int64_t carcassId = 0;
    std::int64_t box = 0;
    int product = 0;
    int side = 1;
    double weight = 0;          // stock weight (LOTE_ENTRADA.PESO)
    int origin = 0;             // destination at stock entry, 0 for none
    std::int64_t receptionItem = 0;
    QString originSif;          // received pieces: the other plant's inspection number
};

struct Company
{
    int code = 0;
    QString sif;
    const City *city = nullptr;
    int mainLineId = 0;
    std::vector<int> addresses;             // storage addresses with a chamber
    std::vector<int> addressesWithoutChamber;
    // Per-company counters for boxes and document numbers, unlike the generator-wide id counters
    // further down.
    std::int64_t nextBox = 0;
    int nextOrderNumber = 0;
    int nextInvoiceNumber = 0;
    int nextReceptionInvoice = 0;
    std::map<int, std::vector<Piece>> shipping; // day index -> pieces planned for that day
};

class PlantGenerator
{
public:
    PlantGenerator(SqliteDb &db, const Credentials &credentials, const GeneratorOptions &options);
    GenerationSummary run();

private:
    // GeneratorCatalog.cpp
    void writeCatalog();
    void writeCompany(Company &company, int index);
    // GeneratorSlaughter.cpp
    void slaughterDay(Company &company, int day);
    void receiveQuarters(Company &company, int day);
    std::vector<int> conformity(bool traceable, bool young);
    void writeConformity(std::int64_t carcass, char side, const std::vector<int> &destinations);
    void quarterSide(Company &company, std::int64_t carcass, int side, double sideWeight, int origin,
                     int quarteringDay, bool forExport);
    // The piece is taken by value, so the caller's copy is left untouched.
    void planShipping(Company &company, Piece piece, int readyDay);
    // GeneratorShipping.cpp
    void shipDay(Company &company, int day);

    // Day 0 is m_firstDate, and every day index in the generator counts from it.
    QDate date(int day) const { return m_firstDate.addDays(day); }
    QByteArray dateText(int day) const;
    QByteArray dateTimeText(int day, int secondOfDay) const;
    bool isSunday(int day) const { return date(day).dayOfWeek() == Qt::Sunday; }

    // The database is held by reference and must outlive the generator.
    SqliteDb &m_db;
    Credentials m_credentials;
    GeneratorOptions m_options;
    // One stream for the whole run, so every draw depends on all earlier ones and reordering calls
    // changes the generated plant.
    Random m_random;
    QDate m_firstDate;
    std::vector<Company> m_companies;
    std::vector<int> m_customers;
    // Both start at -1, outside the day indexes, which count from 0.
    int m_firstShipDay = -1;
    int m_lastShipDay = -1;

    // These id counters belong to the generator, not to a Company, so ids count up from 1 across
    // all companies.
    int m_nextLine = 1;
    int m_nextChamber = 1;
    int m_nextAddress = 1;
    std::int64_t m_nextCarcass = 1;
    std::int64_t m_nextStockEntry = 1;
    std::int64_t m_nextQuarter = 1;
    std::int64_t m_nextLot = 1;
    std::int64_t m_nextDia = 1;
    std::int64_t m_nextOrder = 1;
    std::int64_t m_nextOrderItem = 1;
    std::int64_t m_nextShippedLot = 1;
    std::int64_t m_nextManifest = 1;
    std::int64_t m_nextInvoice = 1;
    std::int64_t m_nextReception = 1;
    std::int64_t m_nextReceptionItem = 1;

    // In schema order: the summary lists them so.
    std::unique_ptr<TableWriter> m_config, m_userCompany, m_company, m_invoice, m_customer, m_chamber,
        m_address, m_line, m_family, m_familyMaterial, m_stockEntry, m_stockDisqualification,
        m_quarter, m_parameters, m_destination, m_dia, m_lot, m_carcass, m_conformity, m_product,
        m_manifest, m_order, m_orderItem, m_shippedLot, m_reception, m_receptionItem;
};

} // namespace r14::plantdb::Internal
