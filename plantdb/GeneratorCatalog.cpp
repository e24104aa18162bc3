// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// The plant's fixed catalogue: destinations, families, products, customers and companies.
#include "plantdb/CompanyLogo.h"
#include "plantdb/internal/PlantGenerator.h"

namespace r14::plantdb::Internal {

namespace {

// One destination (market) row. `id` uses the Dest* constants, which the slaughter and shipping
// code also use as market keys; `sigla` is nullptr for the home market and is passed to bind as it
// stands.
struct DestinationRow
{
    int id;
    const char *sigla;
    const char *description;
    const char *classification;
    int active;
};

// Each entry is written in order by writeCatalog; Rússia is the only one whose active flag is 0.
constexpr DestinationRow destinations[] = {
    {DestUe, "UE", "União Europeia", "E", 1},
    {DestHilton, "HLT", "Cota Hilton", "E", 1},
    {DestChina, "CHN", "China", "C", 1},
    {DestChile, "CL", "Chile", "G", 1},
    {DestRussia, "RU", "Rússia", "G", 0},
    {DestArabes, "ARB", "Países Árabes (Halal)", "H", 1},
    {DestMercadoInterno, nullptr, "Mercado Interno", "N", 1},
    {DestListaGeral, "LG", "Lista Geral", "G", 1},
};

// One product family; `id` is the key that ProductRow::family points to, while `code` is the
// separate family code.
struct FamilyRow
{
    int id;
    int code;
    const char *description;
    int group; // -1 for none
    int active;
};

// Groups 1 to 3 are the quarters; 0, 4 and none are families the quarter map never shows.
constexpr FamilyRow families[] = {
    {1, 101, "Traseiro Serrote", 1, 1},
    {2, 102, "Traseiro Especial (Pistola)", 1, 1},
    {3, 201, "Ponta de Agulha", 2, 1},
    {4, 301, "Dianteiro", 3, 1},
    {5, 302, "Dianteiro com Acém", 3, 0},
    {6, 401, "Miúdos", 0, 1},
    {7, 402, "Cortes Desossados", 4, 1},
    {8, 403, "Subprodutos (Sebo e Ossos)", -1, 1},
    {9, 404, "Quartos para Industrialização", 4, 1},
};

// `id` is a product key constant, the same key that indexes basePrice in the shipping code and
// that Piece::product carries.
struct ProductRow
{
    int id;
    const char *code;
    const char *description;
    int material; // 0: no material
    int family;   // 0: the material has no family
    const char *unit;
};

// Two entries lack a classification on purpose in the data: DI900 has no material (so neither a
// material nor a family link), and PA900 has a material but no family link.
constexpr ProductRow products[] = {
    {TraseiroSerrote, "TS001", "TRASEIRO SERROTE BOVINO RESFRIADO C/ OSSO", 5001, 1, "KG"},
    {TraseiroSerroteUe, "TS002", "TRASEIRO SERROTE BOVINO RESFRIADO C/ OSSO - EXPORTAÇÃO UE", 5002, 1, "KG"},
    {TraseiroPistola, "TP001", "TRASEIRO ESPECIAL (PISTOLA) BOVINO RESFRIADO", 5003, 2, "KG"},
    {PontaAgulha, "PA001", "PONTA DE AGULHA BOVINA RESFRIADA C/ OSSO", 5004, 3, "KG"},
    {Dianteiro, "DI001", "DIANTEIRO BOVINO RESFRIADO C/ OSSO", 5005, 4, "KG"},
    {DianteiroAcem, "DI002", "DIANTEIRO BOVINO C/ ACÉM RESFRIADO", 5006, 5, "KG"},
    {QuartoIndustria, "QI001", "QUARTO TRASEIRO BOVINO P/ INDUSTRIALIZAÇÃO", 5007, 9, "KG"},
    {DianteiroSemClassificacao, "DI900", "DIANTEIRO BOVINO SEM CLASSIFICAÇÃO", 0, 0, "KG"},
    {PontaAgulhaSemFamilia, "PA900", "PONTA DE AGULHA BOVINA - REPROCESSO", 5009, 0, "KG"},
    {Figado, "MI001", "FÍGADO BOVINO CONGELADO", 6001, 6, "CX"},
    {Coracao, "MI002", "CORAÇÃO BOVINO CONGELADO", 6002, 6, "CX"},
    {Contrafile, "CD001", "CONTRAFILÉ BOVINO RESFRIADO A VÁCUO", 7001, 7, "CX"},
    {Alcatra, "CD002", "ALCATRA COMPLETA BOVINA RESFRIADA", 7002, 7, "CX"},
    {Sebo, "SB001", "SEBO BOVINO INDUSTRIAL", 8001, 8, "KG"},
};

// Seven chambers per company, by index: 0 to 2 chilling, 3 and 4 storage, 5 quarantine, 6
// dispatch; writeCompany derives column 6 and whether rails exist from this index.
constexpr const char *chamberNames[] = {
    "Resfriamento de Carcaças", "Resfriamento de Carcaças", "Resfriamento de Carcaças",
    "Estocagem de Quartos", "Estocagem de Quartos", "Sequestro (Quarentena)", "Expedição",
};

} // namespace

// Writes the configuration row, the fixed tables, the random customers and then every company.
// Shipping later picks customers from m_customers and slaughter uses each company's addresses, so
// this must run before either.
void PlantGenerator::writeCatalog()
{
    m_config->row().bind(1, 1).bind(2, "P").bind(3, 3).bind(4, dateText(0));
    m_config->insert();

    for (const DestinationRow &d : destinations) {
        m_destination->row().bind(1, d.id).bind(2, d.sigla).bind(3, d.description).bind(4, d.classification)
            .bind(5, d.active);
        m_destination->insert();
    }
    for (const FamilyRow &f : families) {
        auto &row = m_family->row().bind(1, f.id).bind(2, f.code).bind(3, f.description).bind(5, f.active);
        // A group of -1 is stored as NULL rather than as a number.
        f.group < 0 ? row.bindNull(4) : row.bind(4, f.group);
        m_family->insert();
    }
    for (const ProductRow &p : products) {
        auto &row = m_product->row().bind(1, p.id).bind(2, p.code).bind(3, p.description).bind(5, p.unit)
            .bind(6, 1);
        p.material ? row.bind(4, p.material) : row.bindNull(4);
        m_product->insert();
        if (p.material && p.family) {
            m_familyMaterial->row().bind(1, p.material).bind(2, p.family);
            m_familyMaterial->insert();
        }
    }

    // For example, 2 companies give 40 + 40 = 80 customers, coded 1 to 80.
    const int customerCount = 40 + 20 * m_options.companies;
    for (int code = 1; code <= customerCount; ++code) {
        const City &city = names::cattleCity(m_random);
        // The city is drawn first because the customer name is built from it; about 95% of
        // customers are marked active.
        m_customer->row().bind(1, code).bind(2, names::customerName(m_random, city))
            .bind(3, names::cnpj(m_random)).bind(4, city.name).bind(5, city.state)
            .bind(6, m_random.chance(0.95) ? 1 : 0);
        m_customer->insert();
        // These codes are what shipDay picks an order's customer from.
        m_customers.push_back(code);
    }

    // Companies are sized first so writeCompany can fill each one in place; company i gets code i
    // + 1.
    m_companies.resize(m_options.companies);
    for (int i = 0; i < m_options.companies; ++i)
        writeCompany(m_companies[i], i);
}

// Sets up one company's state and rows: its code and SIF, its number counters, the company row,
// its production lines, seven chambers with their rails, two provisional rails, an optional
// parameters row and the login's access row. Each step draws from m_random in a fixed order, so
// any reordering changes the data for every seed.
void PlantGenerator::writeCompany(Company &company, int index)
{
    company.code = index + 1;
    company.city = &names::plantCity(index);
    // The SIF is 1000 plus a draw between 100 and 4900, kept as text because lines and received
    // stock bind it as a string.
    company.sif = QString::number(1000 + m_random.between(100, 4900));
    // Box numbers start at code × 1,000,000,000 + 1, so company 2's first box is 2000000001 and
    // each company's boxes stay in their own billion.
    company.nextBox = std::int64_t(company.code) * 1'000'000'000 + 1;
    // Order numbers follow the same idea: company 1 starts at 100001, company 2 at 200001.
    company.nextOrderNumber = company.code * 100000 + 1;
    company.nextInvoiceNumber = m_random.between(1000, 90000);
    company.nextReceptionInvoice = m_random.between(1000, 90000);

    const QString cityName = QString::fromUtf8(company.city->name);
    const QString state = QString::fromLatin1(company.city->state);
    auto &row = m_company->row().bind(1, company.code).bind(2, names::plantCompanyName(index))
        .bind(3, QStringLiteral("Unidade ") + cityName).bind(4, names::cnpj(m_random)).bind(5, company.sif)
        .bind(6, cityName).bind(7, state);
    // The last of several companies has no logo, as some plants never set one.
    index > 0 && index == m_options.companies - 1 ? row.bindNull(8) : row.bindBlob(8, companyLogoBmp(index));
    m_company->insert();

    // The second company's line leaves its inspection number and place empty: the
    // report heading then falls back to the company's.
    const bool lineHasSif = index != 1;
    // Allocates the line id from m_nextLine, which is shared by all companies, so line ids are
    // unique across the plant; returns that id.
    const auto line = [&](const char *description, const char *process, int active) {
        const int id = m_nextLine++;
        auto &r = m_line->row().bind(1, id).bind(2, company.code).bind(3, description)
            .bind(6, process).bind(7, active);
        if (lineHasSif)
            r.bind(4, company.sif).bind(5, cityName + QStringLiteral(" - ") + state);
        else
            r.bindNull(4).bindNull(5);
        m_line->insert();
        return id;
    };
    // The first line written is the company's main slaughter line, kept in mainLineId.
    company.mainLineId = line("Abate e Quarteio de Bovinos", "M", 1);
    line("Desossa de Bovinos", "D", 1);
    // Every company also has an inactive M line, and the first company gets a fourth, active M
    // line, so it has four lines while the others have three.
    line("Abate de Bovinos (linha antiga)", "M", 0);
    if (index == 0)
        line("Quarteio e Expedição", "M", 1);

    for (int c = 0; c < int(std::size(chamberNames)); ++c) {
        const int chamber = m_nextChamber++;
        // The chamber number is code × 100 + index + 1 (company 2, first chamber: 201). The name
        // zero-pads the index, giving "Câmara 01 - …", and column 6 is 0.0 for chilling, 2.0 for
        // dispatch and -1.0 otherwise.
        m_chamber->row().bind(1, chamber).bind(2, company.code).bind(3, company.code * 100 + c + 1)
            .bind(4, c + 1).bind(5, QStringLiteral("Câmara %1 - %2").arg(c + 1, 2, 10, QLatin1Char('0'))
                                         .arg(QString::fromUtf8(chamberNames[c])))
            .bind(6, c < 3 ? 0.0 : (c == 6 ? 2.0 : -1.0));
        m_chamber->insert();
        if (c >= 5)
            continue; // quarantine and dispatch hold no carcass rails
        // Chambers 0 to 4 each get 24 rails, 120 addresses per company, and these are the
        // addresses that carcass sides are placed on.
        for (int rail = 1; rail <= 24; ++rail) {
            const int address = m_nextAddress++;
            m_address->row().bind(1, address).bind(2, chamber)
                .bind(3, QStringLiteral("Trilho %1").arg(rail, 2, 10, QLatin1Char('0')));
            m_address->insert();
            company.addresses.push_back(address);
        }
    }
    // Two rails with a NULL chamber; slaughterDay puts about 1% of A sides on them.
    for (int rail = 1; rail <= 2; ++rail) {
        const int address = m_nextAddress++;
        m_address->row().bind(1, address).bindNull(2).bind(3, QStringLiteral("Trilho provisório %1").arg(rail));
        m_address->insert();
        company.addressesWithoutChamber.push_back(address);
    }

    // Issue date and per-side disqualification differ between plants; the third has no row.
    if (index != 2) {
        // Column 2 is 1 only for the first company, and column 3 is 1 for even indices, so index 0
        // gets (1, 1), index 1 gets (0, 0) and index 4 gets (0, 1).
        m_parameters->row().bind(1, company.code).bind(2, index == 0 ? 1 : 0).bind(3, index % 2 == 0 ? 1 : 0);
        m_parameters->insert();
    }
    // One access row per company gives the credentials' login every company.
    m_userCompany->row().bind(1, m_credentials.userName).bind(2, company.code);
    m_userCompany->insert();
}

} // namespace r14::plantdb::Internal
