// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Slaughter, quartering and quarters received from other plants.
#include "plantdb/internal/PlantGenerator.h"

#include <algorithm>
#include <cmath>

namespace r14::plantdb::Internal {

namespace {

// The same one-decimal rounding as in the shipping code.
double round1(double value)
{
    return std::round(value * 10.0) / 10.0;
}

// The state part of an animal identification number (SISBOV-like, 15 digits).
int stateCode(const char *state)
{
    // States not in this table fall back to the code given for SP.
    static const struct { const char *state; int code; } codes[] = {
        {"RO", 11}, {"PA", 15}, {"TO", 17}, {"MA", 21}, {"BA", 29}, {"MG", 31},
        {"SP", 35}, {"MS", 50}, {"MT", 51}, {"GO", 52},
    };
    for (const auto &c : codes) {
        if (qstrcmp(c.state, state) == 0)
            return c.code;
    }
    return 35;
}

// A plant that sends quarters: `sif` becomes the prefix of the box labels and the originSif text.
struct OriginPlant
{
    int sif;
    const char *name;
};

constexpr OriginPlant originPlants[] = {
    {1662, "Frigorífico Estrela do Oeste Ltda"}, {2583, "Frigorífico Serra Azul S.A."},
    {3250, "Frigorífico Boi Gordo do Cerrado Ltda"}, {4267, "Frigorífico Rio Paraná Ltda"},
    {337, "Matadouro Frigorífico Capim Branco Ltda"}, {76, "Frigorífico Pioneiro S.A."},
};

// The order in which bestDestination looks for a market, with the home market last.
constexpr int preference[] = {DestUe, DestHilton, DestChina, DestChile, DestArabes, DestListaGeral,
                              DestMercadoInterno};

bool contains(const std::vector<int> &list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Erase-remove for each value; values that are absent leave the list as it is.
void removeAll(std::vector<int> &list, std::initializer_list<int> values)
{
    for (int value : values)
        list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The lot's market when the side conforms to it, else the best market it conforms to.
int bestDestination(const std::vector<int> &conforming, int lotDestination)
{
    // Lot destination 0 means the lot has no market. Example: an EU lot whose side lost UE and
    // Hilton falls through to China, the first conforming entry in the preference list.
    if (lotDestination && contains(conforming, lotDestination))
        return lotDestination;
    for (int destination : preference) {
        if (contains(conforming, destination))
            return destination;
    }
    return DestMercadoInterno;
}

} // namespace

// Builds the markets a side conforms to, in a fixed order. Traceable and young gives 7 entries
// (UE, Hilton and the five others); non-traceable gives only the 5 others.
std::vector<int> PlantGenerator::conformity(bool traceable, bool young)
{
    std::vector<int> list;
    if (traceable)
        list.push_back(DestUe);
    if (traceable && young)
        list.push_back(DestHilton);
    list.insert(list.end(), {DestChina, DestChile, DestArabes, DestListaGeral, DestMercadoInterno});
    return list;
}

// The side letter is passed as a NUL-terminated one-character string; one row is written per
// destination.
void PlantGenerator::writeConformity(std::int64_t carcass, char side, const std::vector<int> &destinations)
{
    const char sideText[2] = {side, 0};
    for (int destination : destinations) {
        m_conformity->row().bind(1, carcass).bind(2, sideText).bind(3, destination);
        m_conformity->insert();
    }
}

// Splits headPerDay animals into lots of 15 to 60, the last lot taking the rest (10 left gives a
// lot of 10). Each animal gets a carcass, conformity, final markets and placement, then two
// quartered sides. `sequence` numbers the carcasses from 1 across all lots of the day.
void PlantGenerator::slaughterDay(Company &company, int day)
{
    int remaining = m_options.headPerDay;
    int sequence = 1;
    for (int lotSequence = 1; remaining > 0; ++lotSequence) {
        const int lotSize = std::min(remaining, m_random.between(15, 60));
        remaining -= lotSize;
        const std::int64_t lot = m_nextLot++;
        // One uniform draw picks the market. Traceable lots get UE 45%, Hilton 10%, China 20% and
        // none 25%; other lots get China 35%, Chile, Arabes and Lista Geral 15% each, and none
        // 20%.
        const bool traceableLot = m_random.chance(0.75);
        int lotDestination = 0;
        const double draw = m_random.unit();
        if (traceableLot)
            lotDestination = draw < 0.45 ? DestUe : draw < 0.55 ? DestHilton : draw < 0.75 ? DestChina : 0;
        else
            lotDestination = draw < 0.35 ? DestChina : draw < 0.5 ? DestChile : draw < 0.65 ? DestArabes
                           : draw < 0.8 ? DestListaGeral : 0;
        const City &origin = names::cattleCity(m_random);
        auto &lotRow = m_lot->row().bind(1, lot).bind(2, company.code).bind(3, lotSequence)
            .bind(4, dateText(day)).bind(6, names::personName(m_random)).bind(7, names::farmName(m_random))
            .bind(8, lotSize);
        lotDestination ? lotRow.bind(5, lotDestination) : lotRow.bindNull(5);
        m_lot->insert();

        for (int animal = 0; animal < lotSize; ++animal, ++sequence) {
            const std::int64_t carcass = m_nextCarcass++;
            std::int64_t dia = 0;
            // 97% of animals in traceable lots get an identification record. The number is "105",
            // the state code and a zero-padded 9-digit draw, followed by the digit sum mod 10. For
            // example, state 35 and draw 7 give 10535000000007, whose digits sum to 21, so the
            // number becomes 105350000000071.
            if (traceableLot && m_random.chance(0.97)) {
                dia = m_nextDia++;
                QString number = QStringLiteral("105%1%2").arg(stateCode(origin.state))
                                     .arg(m_random.between(0, 999999999), 9, 10, QLatin1Char('0'));
                int digitSum = 0;
                for (const QChar digit : number)
                    digitSum += digit.digitValue();
                number += QChar(u'0' + digitSum % 10);
                m_dia->row().bind(1, dia).bind(2, number)
                    .bind(3, dateText(day - m_random.between(2, 10))).bind(4, origin.name).bind(5, origin.state);
                m_dia->insert();
            }
            // Equal picks weight these: sex M 2/7, C 2/7, F 3/7; a classification looks like "F4".
            static constexpr const char *sexes[] = {"M", "M", "C", "C", "F", "F", "F"};
            static constexpr int dentitions[] = {0, 2, 2, 4, 4, 4, 6, 8};
            const int dentition = m_random.pick(dentitions);
            const QString classification = QString::fromLatin1(m_random.pick(sexes)) + QString::number(dentition);
            // The live weight comes from a normal draw around 265 kg, kept within 170 to 390 kg.
            const double weight = round1(std::clamp(m_random.normal(265, 30), 170.0, 390.0));

            // Young means dentition 0 or 2. Both sides start with the same list, then each side
            // independently loses UE and Hilton 6% of the time, and 3% of the time both sides lose
            // China.
            std::vector<int> sideA = conformity(dia != 0, dentition <= 2);
            std::vector<int> sideB = sideA;
            if (m_random.chance(0.06))
                removeAll(sideA, {DestUe, DestHilton});
            if (m_random.chance(0.06))
                removeAll(sideB, {DestUe, DestHilton});
            if (m_random.chance(0.03)) {
                removeAll(sideA, {DestChina});
                removeAll(sideB, {DestChina});
            }
            // A final market is set on about 55% of A sides and 50% of B sides; otherwise it is
            // NULL.
            const int finalA = m_random.chance(0.55) ? bestDestination(sideA, lotDestination) : 0;
            const int finalB = m_random.chance(0.5) ? bestDestination(sideB, lotDestination) : 0;

            // Side A goes on no rail 0.5% of the time, on a provisional rail 1% and on a chamber
            // rail otherwise; side B is on a rail 40% of the time.
            const double where = m_random.unit();
            const int addressA = where < 0.005 ? 0
                               : where < 0.015 ? m_random.pick(company.addressesWithoutChamber)
                                               : m_random.pick(company.addresses);
            const int addressB = m_random.chance(0.4) ? m_random.pick(company.addresses) : 0;
            // An emergency slaughter has no lot.
            const bool emergency = m_random.chance(0.004);

            auto &row = m_carcass->row().bind(1, carcass).bind(2, company.code).bind(4, sequence)
                .bind(5, dateText(day))
                .bind(6, QStringLiteral("%1").arg(m_random.between(1, 999999), 6, 10, QLatin1Char('0')))
                .bind(8, classification).bind(9, weight);
            emergency ? row.bindNull(3) : row.bind(3, lot);
            dia ? row.bind(7, dia) : row.bindNull(7);
            addressA ? row.bind(10, addressA) : row.bindNull(10);
            addressB ? row.bind(11, addressB) : row.bindNull(11);
            finalA ? row.bind(12, finalA) : row.bindNull(12);
            finalB ? row.bind(13, finalB) : row.bindNull(13);
            m_carcass->insert();
            writeConformity(carcass, 'A', sideA);
            writeConformity(carcass, 'B', sideB);

            // Carcasses chill for a day before they are quartered.
            const int stockOrigin = lotDestination ? lotDestination : DestMercadoInterno;
            const bool forExport = lotDestination == DestUe || lotDestination == DestHilton;
            // The halves differ by a small skew but keep the total: 265 kg with skew 0.01 gives
            // 133.825 and 131.175.
            const double half = weight / 2;
            const double skew = m_random.normal(0, 0.01);
            quarterSide(company, carcass, 1, half * (1 + skew), stockOrigin, day + 1, forExport);
            quarterSide(company, carcass, 2, half * (1 - skew), stockOrigin, day + 1, forExport);
        }
    }
}

// Cuts one side into hind, tip and fore pieces at 47%, 13% and 40% of its weight. Each piece gets
// a stock entry and a quarter row with the same timestamp, then is queued by planShipping for the
// next day.
void PlantGenerator::quarterSide(Company &company, std::int64_t carcass, int side, double sideWeight,
                                 int origin, int quarteringDay, bool forExport)
{
    // Days count from 0, so with 30 days a carcass slaughtered on day 29 would be quartered on day
    // 30 and is skipped.
    if (quarteringDay >= m_options.days)
        return; // still chilling when the data ends

    // The industrial hind cut takes 2% even from export lots; otherwise export lots get the EU
    // hind, and the rest get the pistola cut 10% of the time.
    const int hind = m_random.chance(0.02) ? QuartoIndustria
                   : forExport            ? TraseiroSerroteUe
                   : m_random.chance(0.1) ? TraseiroPistola
                                          : TraseiroSerrote;
    const int tip = m_random.chance(0.03) ? PontaAgulhaSemFamilia : PontaAgulha;
    const double foreDraw = m_random.unit();
    // The fore cut is unclassified 3% of the time, with acém 10% and plain 87%.
    const int fore = foreDraw < 0.03 ? DianteiroSemClassificacao : foreDraw < 0.13 ? DianteiroAcem : Dianteiro;
    const struct { int product; double share; } cuts[] = {{hind, 0.47}, {tip, 0.13}, {fore, 0.40}};

    int second = m_random.between(4 * 3600, 14 * 3600);
    for (const auto &cut : cuts) {
        Piece piece;
        piece.carcassId = carcass;
        piece.box = company.nextBox++;
        piece.product = cut.product;
        piece.side = side;
        // For example, a 132.5 kg side gives a hind piece near 132.5 × 0.47 = 62.3 kg before the
        // 2% noise.
        piece.weight = round1(sideWeight * cut.share * m_random.normal(1, 0.02));
        piece.origin = origin;

        const std::int64_t entry = m_nextStockEntry++;
        // Own production has no origin SIF, no shipped lot and no reception item.
        m_stockEntry->row().bind(1, entry).bind(2, company.code).bind(3, piece.product).bind(4, piece.box)
            .bind(5, piece.weight).bind(6, dateTimeText(quarteringDay, second)).bindNull(7).bind(8, origin)
            .bindNull(9).bindNull(10);
        m_stockEntry->insert();
        m_quarter->row().bind(1, m_nextQuarter++).bind(2, carcass).bind(3, side).bind(4, entry)
            .bind(5, dateTimeText(quarteringDay, second));
        m_quarter->insert();
        second += m_random.between(20, 60);
        planShipping(company, piece, quarteringDay + 1);
    }
}

// Queues a piece for a ship day, or drops it. 8% of pieces are kept back; the rest ship 0 to 4
// days after readyDay, moved past Sundays. If the result reaches options.days, the piece is
// dropped (ready day 28 plus 2 with 30 days means it never ships).
void PlantGenerator::planShipping(Company &company, Piece piece, int readyDay)
{
    if (m_random.chance(0.08))
        return; // goes to deboning instead of leaving as a quarter
    int day = readyDay + m_random.between(0, 4);
    while (day < m_options.days && isSunday(day))
        ++day;
    if (day < m_options.days)
        company.shipping[day].push_back(std::move(piece));
}

// Writes one reception of 8 to 25 carcasses from a randomly picked origin plant. The reception
// market is UE 40%, China 20% and none otherwise, and it decides the hind product and the stock
// origin.
void PlantGenerator::receiveQuarters(Company &company, int day)
{
    const OriginPlant &plant = m_random.pick(originPlants);
    const std::int64_t reception = m_nextReception++;
    const double draw = m_random.unit();
    const int destination = draw < 0.4 ? DestUe : draw < 0.6 ? DestChina : 0;
    auto &row = m_reception->row().bind(1, reception).bind(2, company.code).bind(3, dateTimeText(day, 7 * 3600))
        .bind(5, company.nextReceptionInvoice++).bind(6, plant.name);
    destination ? row.bind(4, destination) : row.bindNull(4);
    m_reception->insert();

    const int carcasses = m_random.between(8, 25);
    // Received boxes use the sending plant's labels, sif × 1,000,000 plus a draw, counting up by
    // one per piece instead of company.nextBox.
    std::int64_t label = std::int64_t(plant.sif) * 1'000'000 + m_random.between(1, 900000);
    for (int i = 0; i < carcasses; ++i) {
        const std::int64_t carcass = m_nextCarcass++;
        const int slaughterDay = day - m_random.between(2, 5);
        const bool young = m_random.chance(0.5);
        const std::vector<int> sides = conformity(true, young);
        // Received carcasses have no lot, identification or final markets, and both sides get the
        // full traceable conformity list.
        auto &r = m_carcass->row().bind(1, carcass).bind(2, company.code).bindNull(3)
            .bind(4, m_random.between(1, 1500)).bind(5, dateText(slaughterDay))
            .bind(6, QStringLiteral("%1").arg(m_random.between(1, 999999), 6, 10, QLatin1Char('0')))
            .bindNull(7).bind(8, young ? "C2" : "M4").bind(9, round1(m_random.normal(270, 25)))
            .bind(10, m_random.pick(company.addresses)).bindNull(11).bindNull(12).bindNull(13);
        Q_UNUSED(r);
        m_carcass->insert();
        writeConformity(carcass, 'A', sides);
        writeConformity(carcass, 'B', sides);

        for (int side = 1; side <= 2; ++side) {
            // 30% of sides arrive as two pieces, hind plus fore; the rest arrive as a hind piece
            // only.
            const int cuts = m_random.chance(0.3) ? 2 : 1;
            for (int cut = 0; cut < cuts; ++cut) {
                Piece piece;
                piece.carcassId = carcass;
                piece.box = label++;
                piece.product = cut == 0 ? (destination == DestUe ? TraseiroSerroteUe : TraseiroSerrote) : Dianteiro;
                piece.side = side;
                // Hind pieces average 63 kg and fore pieces 54 kg, with a spread of 4.
                piece.weight = round1(m_random.normal(cut == 0 ? 63 : 54, 4));
                // The entry's origin is the reception's market, else the home market.
                piece.origin = destination ? destination : DestMercadoInterno;
                // The reception item and origin SIF stay on the Piece so that shipDay's stock
                // entry repeats them.
                piece.receptionItem = m_nextReceptionItem++;
                piece.originSif = QString::number(plant.sif);

                m_receptionItem->row().bind(1, piece.receptionItem).bind(2, reception).bind(3, piece.product)
                    .bind(4, plant.sif).bind(5, piece.weight);
                m_receptionItem->insert();
                const std::int64_t entry = m_nextStockEntry++;
                m_stockEntry->row().bind(1, entry).bind(2, company.code).bind(3, piece.product)
                    .bind(4, piece.box).bind(5, piece.weight).bind(6, dateTimeText(day, 8 * 3600))
                    .bind(7, piece.originSif).bind(8, piece.origin).bindNull(9).bind(10, piece.receptionItem);
                m_stockEntry->insert();
                m_quarter->row().bind(1, m_nextQuarter++).bind(2, carcass).bind(3, side).bind(4, entry)
                    .bind(5, dateTimeText(day, 8 * 3600));
                m_quarter->insert();
                // Received quarters are ready to ship from the day after reception.
                planShipping(company, piece, day + 1);
            }
        }
    }
}

} // namespace r14::plantdb::Internal
