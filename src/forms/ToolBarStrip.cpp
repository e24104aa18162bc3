// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "forms/ToolBarStrip.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace r14::forms {

// This is a borderless frame painted white through its palette's Window role. autoFillBackground
// is needed, or that colour is never drawn.
QFrame *whitePanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

ToolBarStrip buildToolBarStrip(QWidget *window, const QString &toolBarName)
{
    ToolBarStrip strip{};
    strip.panel = whitePanel(window, QStringLiteral("Panel_ToolBar"));
    // The heights add up to 5 + 30 + 2 = 37, so the stretch between the tool bar and the bevel
    // gets no space.
    strip.panel->setFixedHeight(37);
    strip.top = whitePanel(strip.panel, QStringLiteral("Panel_TopToolBar"));
    strip.top->setFixedHeight(5);
    strip.toolBar = whitePanel(strip.panel, toolBarName);
    strip.toolBar->setFixedHeight(30);
    strip.bevel = new QFrame(strip.panel);
    strip.bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    strip.bevel->setFrameShape(QFrame::HLine);
    strip.bevel->setFrameShadow(QFrame::Sunken);
    strip.bevel->setFixedHeight(2);

    // The layout belongs to panel. The order top, tool bar, stretch, bevel keeps the bevel line at
    // the bottom.
    auto *rows = new QVBoxLayout(strip.panel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(strip.top);
    rows->addWidget(strip.toolBar);
    rows->addStretch();
    rows->addWidget(strip.bevel);

    strip.buttons = new QHBoxLayout(strip.toolBar);
    strip.buttons->setContentsMargins(0, 0, 0, 0);
    strip.buttons->setSpacing(0);
    // The button row holds only a stretch. Widgets added with addWidget land after it, at the
    // right; widgets inserted before it line up at the left.
    strip.buttons->addStretch();
    return strip;
}

QToolButton *toolBarButton(QWidget *parent, const QString &name, const QString &caption,
                           const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(65, 26);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    QPalette palette = button->palette();
    // Only the Active and Inactive groups get navy. Disabled keeps the style's colour, so a
    // disabled button still looks disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, QColor(0, 0, 128)); // navy
    button->setPalette(palette);
    return button;
}

} // namespace r14::forms
