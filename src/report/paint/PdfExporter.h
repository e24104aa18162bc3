// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

class QIODevice;

namespace r14::report {

class Document;

// Writes a finished document as PDF: its paper size, fonts embedded as subsets, text
// selectable. Throws ReportError when the file cannot be written; nothing is left
// half-written under the name given.
void exportPdf(const Document &document, const QString &path);
void exportPdf(const Document &document, QIODevice *device);

} // namespace r14::report
