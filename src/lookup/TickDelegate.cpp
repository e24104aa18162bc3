// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "lookup/TickDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace r14::lookup {

// Draws the tick column's cells and turns clicks and the space bar into check-state changes. paint
// first draws the item's ordinary background and selection, with the style's own check box and
// text removed. It then draws a style check box centred in the cell. editorEvent flips
// Qt::CheckStateRole through the model's setData, so the model decides whether the change takes
// effect, and the box is repainted from the model's state.
void TickDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // The cell's background and selection without its own check box.
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // With the text removed, a value in the display role never shows beside the box.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    QStyleOptionButton box;
    // Only the enabled flag is carried over from the cell. The box shows On only for Qt::Checked,
    // so a partially checked value draws as Off.
    box.state = option.state & QStyle::State_Enabled;
    box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                        : QStyle::State_Off;
    // The style supplies only the indicator's size. The rect is rebuilt at the origin and centred
    // on the cell, so the box sits in the middle whatever the column width.
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    box.rect = QRect(QPoint(), indicator.size());
    box.rect.moveCenter(option.rect.center());
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

bool TickDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Cells the model does not mark user-checkable get false, meaning the event is not consumed
    // and default handling goes on.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A left release anywhere inside the cell toggles, not only one on the indicator itself.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return false; // the double click has its own meaning: tick and accept
    } else if (event->type() == QEvent::KeyPress) {
        toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
    }
    if (!toggle)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The event counts as consumed only when the model accepted the new state.
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

} // namespace r14::lookup
