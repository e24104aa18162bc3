// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/data/Pipeline.h"

#include "report/ReportError.h"

namespace r14::report {

// Resolves a report's field names against its data source and reads the current row's values,
// opening the source the first time it is needed. Every failure, whether a missing source, a
// source that stays closed or an unknown field, is thrown as a ReportError.
DataSource &Pipeline::ensureOpen()
{
    if (!m_source)
        throw ReportError(QStringLiteral("Pipeline sem fonte de dados"));
    if (!m_source->isOpen()) {
        // The opener takes the place of the source's own open. It is not called in addition to it.
        if (m_opener)
            m_opener();
        else
            m_source->open();
    }
    // Checked again because neither route is relied on to leave the source open.
    if (!m_source->isOpen())
        throw ReportError(QStringLiteral("Não foi possível abrir a fonte de dados do relatório"));
    return *m_source;
}

int Pipeline::requireField(const QString &field)
{
    DataSource &source = ensureOpen();
    const int index = source.fieldIndex(field);
    if (index < 0)
        throw ReportError(QStringLiteral("O campo %1 não existe nos dados do relatório").arg(field));
    return index;
}

QString Pipeline::text(const QString &field)
{
    const int index = requireField(field);
    // The field name is checked first, so a wrong name throws even before printing starts. A row
    // outside the source, such as -1, gives empty text.
    if (m_row < 0 || m_row >= m_source->rowCount())
        return QString();
    return m_source->displayText(m_row, index);
}

double Pipeline::number(const QString &field)
{
    const int index = requireField(field);
    // Outside the rows a number reads as 0, like a null value.
    if (m_row < 0 || m_row >= m_source->rowCount())
        return 0;
    return m_source->number(m_row, index);
}

} // namespace r14::report
