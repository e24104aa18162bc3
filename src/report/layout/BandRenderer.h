// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/layout/BandLayout.h"
#include "report/layout/Bindings.h"

#include <QHash>

#include <memory>

namespace r14::report {

class Band;
class TextMeasure;

// Lays out one printing of a band: positions every visible object (shifts, stretching
// texts, regions, sub-reports, rectangles that follow their band), then writes the
// display items in the order the objects are listed. Reads data, writes no page.
class BandRenderer
{
public:
    BandRenderer(Document &document, TextMeasure &measure, const Bindings &bindings);
    ~BandRenderer();

    // `row` is the row of the band's own report data (-1: none).
    void render(const Band &band, int row, BandLayout &out);
    // The height the band would print with, without producing items.
    Um measureHeight(const Band &band, int row);

private:
    struct Node;
    struct Placed;
    struct Plan;

    Plan &plan(const Band &band);
    Um layout(Plan &plan, int row, BandLayout *out);
    void resolve(Plan &plan, int index, int row);
    void resolveText(Plan &plan, int index, int row);
    void emit(Plan &plan, int index, BandLayout &out);
    void layoutChild(const class Report &child, BandLayout &out);
    quint16 styleOf(Node &node);

    Document &m_document;
    TextMeasure &m_measure;
    const Bindings &m_bindings;
    QHash<const Band *, std::shared_ptr<Plan>> m_plans;
};

} // namespace r14::report
