// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

class QPrinter;
class QWidget;

namespace r14::report {

class Document;
class Report;

// Prints a finished document: the printer's page range (1-based, 0 for all) and its
// copies. Throws ReportError when the printer cannot be used.
void printDocument(const Document &document, QPrinter &printer);

// Generates the report afresh and prints it; when the report asks for the print
// dialog, it is shown first (with the page count known). Returns false when the user
// cancels the dialog.
bool printReport(Report &report, QPrinter &printer, QWidget *dialogParent = nullptr);

} // namespace r14::report
