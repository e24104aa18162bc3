// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/layout/BandLayout.h"
#include "report/layout/Bindings.h"

#include <memory>
#include <vector>

namespace r14::report {

class Band;
class BandRenderer;
class DataSource;
class Pipeline;
class Report;
class TextMeasure;

// Walks a report's data through its groups and bands and appends finished pages to
// a Document. It works in steps so that a viewer can show the first pages while the
// rest is laid out; every page it appends is final except for the page count.
//
//   Generator g(report);
//   g.start();                 // opens the data, checks the fields, runs the report's before-print
//   while (g.step()) {}        // or g.run()
//   auto doc = g.document();
class Generator
{
public:
    explicit Generator(Report &report);
    ~Generator();
    Generator(const Generator &) = delete;
    Generator &operator=(const Generator &) = delete;

    // The date-time printed by date-time system variables; now when not set.
    void setPrintTime(const QDateTime &time) { m_bindings.printTime = time; }

    // Throws ReportError for a field or group the data or definition does not have.
    void start();
    // Lays out up to `rows` more data rows (and the end of the report once they are
    // done); returns false when the report is finished.
    bool step(int rows = 200);
    void run();

    bool isFinished() const { return m_phase == Phase::Done; }
    int rowsDone() const { return m_row; }
    int rowCount() const { return m_rowCount; }
    std::shared_ptr<Document> document() const { return m_document; }

private:
    enum class Phase { Idle, Rows, Done };

    void bind();
    void bindReport(const Report &report);
    void bindChild(const Report &child);
    void processRow(int row);
    void finish();
    int breakLevel(int row) const;
    Um groupHeight(int group, int row, Um limit);

    void printBand(const Band *band, int row);
    void printGroupHeader(int group, int row);
    void place(const BandLayout &layout);
    void placeSegment(const BandLayout &layout, Um from, Um to);
    void startPage();
    void finishPage();
    void newPage();
    Um available() const { return m_bodyBottom - m_cursor; }
    Um freshBodyHeight(int openGroups);

    Report &m_report;
    std::shared_ptr<Document> m_document;
    std::unique_ptr<TextMeasure> m_measure;
    Bindings m_bindings;
    std::unique_ptr<BandRenderer> m_renderer;
    Pipeline *m_pipeline = nullptr;
    DataSource *m_source = nullptr;
    std::vector<int> m_breakFields;
    std::vector<CalcBinding> m_calcs;

    Phase m_phase = Phase::Idle;
    int m_row = 0;
    int m_rowCount = 0;
    int m_lastRow = -1;
    int m_open = 0;

    int m_pageIndex = -1;
    Um m_cursor = 0;
    Um m_bodyTop = 0;
    Um m_bodyBottom = 0;
    bool m_bodyHasContent = false;
    BandLayout m_scratch;
    BandLayout m_pageScratch; // page header, footer and reprinted headers, placed while m_scratch waits
};

} // namespace r14::report
