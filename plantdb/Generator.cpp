// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "plantdb/Generator.h"

#include "plantdb/PlantDbError.h"
#include "plantdb/internal/PlantGenerator.h"

#include <cstdio>

namespace r14::plantdb {

using namespace Internal;

// Sums the per-table counts; an empty summary gives 0.
qint64 GenerationSummary::totalRows() const
{
    qint64 total = 0;
    for (const auto &[table, rows] : rowsPerTable)
        total += rows;
    return total;
}

// Bounds are inclusive: 3660 days passes and 3661 throws. Only lastDate's year is checked.
void validate(const GeneratorOptions &options)
{
    if (options.days < 1 || options.days > 3660)
        throw PlantDbError(QStringLiteral("--days deve estar entre 1 e 3660."));
    if (options.headPerDay < 1 || options.headPerDay > 10000)
        throw PlantDbError(QStringLiteral("--head-per-day deve estar entre 1 e 10000."));
    if (options.companies < 1 || options.companies > 99)
        throw PlantDbError(QStringLiteral("--companies deve estar entre 1 e 99."));
    if (!options.lastDate.isValid() || options.lastDate.year() < 1990 || options.lastDate.year() > 2099)
        throw PlantDbError(QStringLiteral("--date deve ser uma data válida entre 1990 e 2099."));
}

// Validation runs before PlantGenerator is constructed, so no insert statements are prepared on
// `db` for rejected options.
GenerationSummary generatePlant(SqliteDb &db, const Credentials &credentials,
                                const GeneratorOptions &options)
{
    validate(options);
    return PlantGenerator(db, credentials, options).run();
}

namespace Internal {

// Seeding the random source from options.seed makes the same options produce the same data.
// m_firstDate is lastDate + (1 - days), so the range holds exactly `days` dates: with 30 days, the
// first is 29 days before lastDate.
PlantGenerator::PlantGenerator(SqliteDb &db, const Credentials &credentials,
                               const GeneratorOptions &options)
    : m_db(db)
    , m_credentials(credentials)
    , m_options(options)
    , m_random(options.seed)
    , m_firstDate(options.lastDate.addDays(1 - options.days))
{
    // Each TableWriter pairs a dotted display name with an INSERT into the table spelled with a
    // double underscore. A VALUES list without column names must give one placeholder per table
    // column, e.g. 13 for the carcass register.
    const auto writer = [&db](const char *name, const char *sql) {
        return std::make_unique<TableWriter>(db, name, sql);
    };
    m_config = writer("KELVO.CONFIG_KELVO", "INSERT INTO KELVO__CONFIG_KELVO VALUES (?,?,?,?)");
    m_userCompany = writer("KELVO.USUARIO_EMPRESA", "INSERT INTO KELVO__USUARIO_EMPRESA VALUES (?,?)");
    m_company = writer("KELVO_FIS.EMPRESA", "INSERT INTO KELVO_FIS__EMPRESA VALUES (?,?,?,?,?,?,?,?)");
    m_invoice = writer("KELVO_FIS.NOTA_FISCAL", "INSERT INTO KELVO_FIS__NOTA_FISCAL VALUES (?,?,?,?,?,?,?,?)");
    m_customer = writer("KELVO_FIN.CLIENTE", "INSERT INTO KELVO_FIN__CLIENTE VALUES (?,?,?,?,?,?)");
    m_chamber = writer("KELVO_MAT.CAMARA", "INSERT INTO KELVO_MAT__CAMARA VALUES (?,?,?,?,?,?)");
    m_address = writer("KELVO_MAT.ENDERECO_ALMOXARIFADO",
                       "INSERT INTO KELVO_MAT__ENDERECO_ALMOXARIFADO VALUES (?,?,?)");
    m_line = writer("KELVO_PCP.LINHA_PRODUCAO", "INSERT INTO KELVO_PCP__LINHA_PRODUCAO VALUES (?,?,?,?,?,?,?)");
    m_family = writer("KELVO_PCP.FAMILIA", "INSERT INTO KELVO_PCP__FAMILIA VALUES (?,?,?,?,?)");
    m_familyMaterial = writer("KELVO_PCP.FAMILIA_MATERIA_PRIMA",
                              "INSERT INTO KELVO_PCP__FAMILIA_MATERIA_PRIMA VALUES (?,?)");
    m_stockEntry = writer("KELVO_PCP.LOTE_ENTRADA",
                          "INSERT INTO KELVO_PCP__LOTE_ENTRADA VALUES (?,?,?,?,?,?,?,?,?,?)");
    m_stockDisqualification = writer("KELVO_PCP.LOTE_ENTRADA_DESCLASSIFICACAO",
                                     "INSERT INTO KELVO_PCP__LOTE_ENTRADA_DESCLASSIFICACAO VALUES (?,?,?)");
    m_quarter = writer("KELVO_PCP.QUARTEIO", "INSERT INTO KELVO_PCP__QUARTEIO VALUES (?,?,?,?,?)");
    m_parameters = writer("KELVO_PEC.PARAMETROS", "INSERT INTO KELVO_PEC__PARAMETROS VALUES (?,?,?)");
    m_destination = writer("KELVO_PEC.DESTINO_ABATE", "INSERT INTO KELVO_PEC__DESTINO_ABATE VALUES (?,?,?,?,?)");
    m_dia = writer("KELVO_PEC.DIA", "INSERT INTO KELVO_PEC__DIA VALUES (?,?,?,?,?)");
    m_lot = writer("KELVO_PEC.LOTE_ABATE", "INSERT INTO KELVO_PEC__LOTE_ABATE VALUES (?,?,?,?,?,?,?,?)");
    m_carcass = writer("KELVO_PEC.REGISTRO_ABATE",
                       "INSERT INTO KELVO_PEC__REGISTRO_ABATE VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    m_conformity = writer("KELVO_PEC.CONFORMIDADE_DESTINO",
                          "INSERT INTO KELVO_PEC__CONFORMIDADE_DESTINO VALUES (?,?,?)");
    m_product = writer("KELVO_VEN.PRODUTO", "INSERT INTO KELVO_VEN__PRODUTO VALUES (?,?,?,?,?,?)");
    m_manifest = writer("KELVO_VEN.ROMANEIO", "INSERT INTO KELVO_VEN__ROMANEIO VALUES (?,?,?,?,?)");
    m_order = writer("KELVO_VEN.PEDIDO", "INSERT INTO KELVO_VEN__PEDIDO VALUES (?,?,?,?,?,?,?)");
    m_orderItem = writer("KELVO_VEN.ITEM_PEDIDO", "INSERT INTO KELVO_VEN__ITEM_PEDIDO VALUES (?,?,?,?,?)");
    m_shippedLot = writer("KELVO_VEN.ITEM_PEDIDO_LOTE", "INSERT INTO KELVO_VEN__ITEM_PEDIDO_LOTE VALUES (?,?,?,?,?)");
    m_reception = writer("KELVO_VEN.RECEPCAO_PRODUTO",
                         "INSERT INTO KELVO_VEN__RECEPCAO_PRODUTO VALUES (?,?,?,?,?,?)");
    m_receptionItem = writer("KELVO_VEN.ITEM_RECEPCAO_PRODUTO",
                             "INSERT INTO KELVO_VEN__ITEM_RECEPCAO_PRODUTO VALUES (?,?,?,?,?)");
}

GenerationSummary PlantGenerator::run()
{
    // The catalogue is written before any day is simulated. Later the loop walks m_companies and
    // reads front(), which needs at least one company.
    writeCatalog();

    GenerationSummary summary;
    // Days are the outer loop, so every company finishes a day before the next day starts. Within
    // a company-day, slaughter comes first (except Sunday), then Tuesday's quarter reception, then
    // shipping (except Sunday). The first slaughter date is set once; the last is overwritten on
    // every slaughter.
    for (int day = 0; day < m_options.days; ++day) {
        for (Company &company : m_companies) {
            if (!isSunday(day)) {
                slaughterDay(company, day);
                if (!summary.firstSlaughter.isValid())
                    summary.firstSlaughter = date(day);
                summary.lastSlaughter = date(day);
            }
            if (date(day).dayOfWeek() == Qt::Tuesday)
                receiveQuarters(company, day);
            if (!isSunday(day))
                shipDay(company, day);
        }
    }

    // The summary lists the tables in this fixed order, each with its writer's name and row count.
    for (const TableWriter *writer :
         {m_config.get(), m_userCompany.get(), m_company.get(), m_invoice.get(), m_customer.get(),
          m_chamber.get(), m_address.get(), m_line.get(), m_family.get(), m_familyMaterial.get(),
          m_stockEntry.get(), m_stockDisqualification.get(), m_quarter.get(), m_parameters.get(),
          m_destination.get(), m_dia.get(), m_lot.get(), m_carcass.get(), m_conformity.get(),
          m_product.get(), m_manifest.get(), m_order.get(), m_orderItem.get(), m_shippedLot.get(),
          m_reception.get(), m_receptionItem.get()}) {
        summary.rowsPerTable.append({writer->name(), writer->count()});
    }
    // m_lastShipDay below 0 means nothing was shipped, and lastShipment is then left unset.
    if (m_lastShipDay >= 0)
        summary.lastShipment = date(m_lastShipDay);
    // The line id comes from the first company; the line description and family are fixed values.
    summary.lineId = m_companies.front().mainLineId;
    summary.lineDescription = QStringLiteral("Abate e Quarteio de Bovinos");
    summary.familyCode = 101;
    summary.familyDescription = QStringLiteral("Traseiro Serrote");
    return summary;
}

// A date-only value is the same text with the time at midnight.
QByteArray PlantGenerator::dateText(int day) const
{
    return dateTimeText(day, 0);
}

// Formats the day as "YYYY-MM-DD hh:mm:ss". For example, secondOfDay 3725 gives 01:02:05. Values
// of 86400 or more give an hour of 24 or higher, and the 32-byte buffer holds the 19 characters of
// any four-digit year.
QByteArray PlantGenerator::dateTimeText(int day, int secondOfDay) const
{
    const QDate d = date(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(),
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return QByteArray(text);
}

} // namespace Internal

} // namespace r14::plantdb
