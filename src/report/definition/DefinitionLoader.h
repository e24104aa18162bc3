// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace r14::report {

class Report;

// Reads a report definition in the engine's JSON format (docs/report-format.md).
// Throws ReportError naming the place (line and column, or the object) that is wrong.
std::unique_ptr<Report> loadReport(const QByteArray &json, const QString &sourceName = QString());
// From a file or a Qt resource (":/...").
std::unique_ptr<Report> loadReportFile(const QString &path);

} // namespace r14::report
