// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "trace/FieldMapList.h"

namespace r14::trace {

void FieldMapList::add(const QString &column, const QString &jsonField, TJSONTipoCampo type)
{
    // Appends even when the column is already present; the name is kept both as item text and in
    // the row object.
    m_items.push_back({column, std::make_unique<TDeDadosParaJSON>(column, jsonField, type)});
}

int FieldMapList::indexOf(const QString &column) const
{
    // Linear scan from the front, so among duplicates only the first is ever returned.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].column.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

} // namespace r14::trace
