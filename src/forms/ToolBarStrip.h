// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QToolButton;
class QWidget;

namespace r14::forms {

// The white strip at the top of the library's windows: a 5-pixel top margin, the tool
// bar (30 high) and a bottom line, 37 pixels in all. Buttons go into `buttons`, which
// ends with a stretch.
struct ToolBarStrip
{
    QFrame *panel;    // Panel_ToolBar
    QFrame *top;      // Panel_TopToolBar
    QFrame *toolBar;  // named by the caller
    QFrame *bevel;    // Bevel_Panel
    QHBoxLayout *buttons;
};

ToolBarStrip buildToolBarStrip(QWidget *window, const QString &toolBarName);

QFrame *whitePanel(QWidget *parent, const QString &name);

// A flat tool bar button, 65 x 26, with its caption in bold navy.
QToolButton *toolBarButton(QWidget *parent, const QString &name, const QString &caption,
                           const QString &hint = QString());

} // namespace r14::forms
