// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include "trace/TDeDadosParaJSON.h"

#include <QString>

#include <memory>
#include <vector>

namespace r14::trace {

// An unsorted list of column names, each with its row object. Duplicates are allowed
// and the list owns its objects.
class FieldMapList
{
public:
    FieldMapList() = default;
    FieldMapList(const FieldMapList &) = delete;
    FieldMapList &operator=(const FieldMapList &) = delete;

    void add(const QString &column, const QString &jsonField, TJSONTipoCampo type);

    int count() const { return int(m_items.size()); }
    // The item text: the column name in the result set.
    const QString &strings(int index) const { return m_items[size_t(index)].column; }
    TDeDadosParaJSON *objects(int index) const { return m_items[size_t(index)].row.get(); }
    // First item with this column name, compared without case as the service's field
    // sets were always looked up; -1 when there is none.
    int indexOf(const QString &column) const;

private:
    struct Item
    {
        QString column;
        std::unique_ptr<TDeDadosParaJSON> row;
    };
    std::vector<Item> m_items;
};

} // namespace r14::trace
