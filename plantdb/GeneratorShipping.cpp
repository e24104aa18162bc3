// SPDX-License-Identifier: LicenseRef-R14-Proprietary
// Orders, shipped lots, manifests and invoices of one shipping day.
#include "plantdb/internal/PlantGenerator.h"

#include <algorithm>
#include <cmath>

namespace r14::plantdb::Internal {

namespace {

// Rounds to one decimal, for weights and quantities: 59.748 becomes 59.7.
double round1(double value)
{
    return std::round(value * 10.0) / 10.0;
}

// Rounds to cents, for prices and invoice totals.
double round2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// Price per kg of each product (index = product key).
constexpr double basePrice[productCount + 1] = {
    0, 24.90, 27.50, 26.40, 19.80, 17.90, 18.60, 16.00, 15.50, 14.00, 12.50, 11.00, 49.90, 44.90, 4.20,
};

// Products outside the quarter families, added as boxed extras to about a quarter of orders.
constexpr int extraProducts[] = {Figado, Coracao, Contrafile, Alcatra, Sebo};

// A per-order, per-product accumulator; id 0 means no order item has been allocated yet.
struct OrderItem
{
    std::int64_t id = 0;
    double quantity = 0;
    double price = 0;
};

} // namespace

// Ships every piece that planShipping queued for this day. The entry is erased, so a day ships at
// most once; the pieces are then cut into trucks, each truck into one to three orders, and each
// order gets items, lots, stock entries and invoices.
void PlantGenerator::shipDay(Company &company, int day)
{
    const auto planned = company.shipping.find(day);
    if (planned == company.shipping.end())
        return;
    std::vector<Piece> pieces = std::move(planned->second);
    company.shipping.erase(planned);
    if (pieces.empty())
        return;
    // Tracks the latest day on which anything actually shipped.
    m_lastShipDay = std::max(m_lastShipDay, day);

    std::size_t next = 0;
    while (next < pieces.size()) {
        // One truck: one to three orders loaded one after the other. A few orders are
        // picked up by the customer and have no manifest.
        const int orderCount = m_random.between(1, 3);
        const bool hasManifest = m_random.chance(0.94);
        const std::int64_t manifest = hasManifest ? m_nextManifest++ : 0;
        if (hasManifest) {
            m_manifest->row().bind(1, manifest).bind(2, company.code).bind(3, dateText(day))
                .bind(4, names::licensePlate(m_random)).bind(5, names::personName(m_random));
            m_manifest->insert();
        }
        // The truck's clock in seconds of the day, starting between 05:00 and 16:00. It advances
        // per lot and per order and is capped at 86399 wherever it is formatted.
        int second = m_random.between(5 * 3600, 16 * 3600);

        for (int o = 0; o < orderCount && next < pieces.size(); ++o) {
            const std::size_t size = std::min<std::size_t>(pieces.size() - next, m_random.between(40, 160));
            const std::int64_t order = m_nextOrder++;
            std::map<int, OrderItem> items;
            // The first piece of a product allocates the item id and a price within about 3% of
            // basePrice; later pieces of that product add to the same item.
            const auto itemFor = [&](int product) -> OrderItem & {
                OrderItem &item = items[product];
                if (!item.id) {
                    item.id = m_nextOrderItem++;
                    item.price = round2(basePrice[product] * m_random.normal(1, 0.03));
                }
                return item;
            };
            // Writes a shipped lot and a new stock entry that points to it through column 9. The
            // stock entry keeps the weight before loss and the lot the weight after. Origin and
            // reception item go to NULL when they are 0, and the new entry id is returned.
            const auto shipLot = [&](int product, std::int64_t box, double stockWeight, double shippedWeight,
                                     int origin, std::int64_t receptionItem, const QString &sif) {
                OrderItem &item = itemFor(product);
                item.quantity += shippedWeight;
                const std::int64_t lot = m_nextShippedLot++;
                const QByteArray moved = dateTimeText(day, std::min(second, 86399));
                second += m_random.between(15, 45);
                m_shippedLot->row().bind(1, lot).bind(2, item.id).bind(3, product).bind(4, shippedWeight)
                    .bind(5, moved);
                m_shippedLot->insert();
                const std::int64_t entry = m_nextStockEntry++;
                auto &e = m_stockEntry->row().bind(1, entry).bind(2, company.code).bind(3, product).bind(4, box)
                    .bind(5, stockWeight).bind(6, moved).bind(7, sif).bind(9, lot);
                origin ? e.bind(8, origin) : e.bindNull(8);
                receptionItem ? e.bind(10, receptionItem) : e.bindNull(10);
                m_stockEntry->insert();
                return entry;
            };

            for (std::size_t i = next; i < next + size; ++i) {
                const Piece &piece = pieces[i];
                // Chilled quarters lose a little weight between stock entry and the scale.
                const double shipped = round1(piece.weight * (1 - m_random.between(0.002, 0.008)));
                const std::int64_t entry = shipLot(piece.product, piece.box, piece.weight, shipped, piece.origin,
                                                   piece.receptionItem, piece.originSif);
                // About 1% of shipped quarter entries get an EU disqualification.
                if (m_random.chance(0.01)) {
                    m_stockDisqualification->row().bind(1, entry).bind(2, DestUe)
                        .bind(3, "Temperatura acima do limite na expedição");
                    m_stockDisqualification->insert();
                }
            }
            next += size;

            if (m_random.chance(0.25)) {
                const int product = m_random.pick(extraProducts);
                const int boxes = m_random.between(2, 12);
                for (int b = 0; b < boxes; ++b) {
                    const double weight = round1(m_random.between(10.0, 30.0));
                    shipLot(product, company.nextBox++, weight, weight, DestMercadoInterno, 0, QString());
                }
            }

            double total = 0;
            // std::map walks items in product-key order. The total uses unrounded quantities,
            // while the row stores round1 of each quantity.
            for (const auto &[product, item] : items) {
                m_orderItem->row().bind(1, item.id).bind(2, order).bind(3, product).bind(4, round1(item.quantity))
                    .bind(5, item.price);
                m_orderItem->insert();
                total += item.quantity * item.price;
            }
            // The order is dated one to four days before shipping and delivered on the shipping
            // day.
            auto &row = m_order->row().bind(1, order).bind(2, company.nextOrderNumber++).bind(3, company.code)
                .bind(4, m_random.pick(m_customers)).bind(5, dateText(day - m_random.between(1, 4)))
                .bind(6, dateText(day));
            manifest ? row.bind(7, manifest) : row.bindNull(7);
            m_order->insert();

            // Invoices are issued ten minutes after the order's last lot, capped at the end of the
            // day.
            const int issued = std::min(second + 600, 86399);
            // For about 3% of orders, a "C" invoice with the same total is issued five minutes
            // before the "N" one, using up an extra invoice number.
            if (m_random.chance(0.03)) {
                m_invoice->row().bind(1, m_nextInvoice++).bind(2, company.code).bind(3, company.nextInvoiceNumber++)
                    .bind(4, "1").bind(5, dateTimeText(day, issued - 300)).bind(6, order).bind(7, "C")
                    .bind(8, round2(total));
                m_invoice->insert();
            }
            m_invoice->row().bind(1, m_nextInvoice++).bind(2, company.code).bind(3, company.nextInvoiceNumber++)
                .bind(4, "1").bind(5, dateTimeText(day, issued)).bind(6, order).bind(7, "N").bind(8, round2(total));
            m_invoice->insert();
            // A gap of 10 to 30 minutes before the next order on the truck.
            second += m_random.between(600, 1800);
        }
    }
}

} // namespace r14::plantdb::Internal
