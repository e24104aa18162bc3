// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QStyledItemDelegate>

namespace r14::lookup {

// The tick column of the multi-selection grid: a check box in the middle of the cell
// that a click anywhere in the cell, or the space bar, toggles.
class TickDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

} // namespace r14::lookup
