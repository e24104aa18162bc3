// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "report/data/DataSource.h"

#include <functional>

namespace r14::report {

// A report's named access to one data source, with the row being printed. When the
// source is closed at the moment the report first reads it, the pipeline opens it:
// through the opener when one is set (report code that binds parameters first),
// else through the source itself.
class Pipeline
{
public:
    Pipeline() = default;
    explicit Pipeline(DataSource *source)
        : m_source(source)
    {
    }

    DataSource *source() const { return m_source; }
    void setSource(DataSource *source) { m_source = source; }
    void setOpener(std::function<void()> opener) { m_opener = std::move(opener); }

    // Opens the source if it is closed; returns the source.
    DataSource &ensureOpen();

    // The row being printed; -1 before the first.
    int currentRow() const { return m_row; }
    void setCurrentRow(int row) { m_row = row; }
    // The value of a field in the current row, for print-time handlers.
    QString text(const QString &field);
    double number(const QString &field);

private:
    int requireField(const QString &field);

    DataSource *m_source = nullptr;
    std::function<void()> m_opener;
    int m_row = -1;
};

} // namespace r14::report
