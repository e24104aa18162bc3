// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolButton;

namespace Ui {
class TCF_Preview7;
}

namespace r14::report {
class Report;
class ReportViewer;
class PageThumbnails;
} // namespace r14::report

namespace r14::forms {

class TNumEdit;

// The window in which a finished report is shown page by page: tool bar with exit
// and print, page navigation with the page field, zoom list, pop-up menu with its
// short-cuts, page thumbnails and a status line. The report is generated once per
// showing, when the page field first gets the focus; keys typed in the page field
// also scroll and turn the pages.
class TCF_Preview7 : public QDialog
{
    Q_OBJECT

public:
    explicit TCF_Preview7(QWidget *parent = nullptr);
    ~TCF_Preview7() override;

    // Binds the report to the viewer and shows the window modally, maximised; returns
    // when the window is closed. The caller releases the window afterwards.
    void Execute(report::Report &Report);
    // Binds without showing (tests, callers with their own event loop).
    void setReport(report::Report &Report);

    report::ReportViewer *ppViewer1;
    report::PageThumbnails *Thumbnails;
    QLabel *L_Status;
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    TNumEdit *NumEdit1;
    QComboBox *AdrockComboBox1;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *Sair1;
    // True once the report was generated into the viewer during this showing.
    bool Executed = false;

public Q_SLOTS:
    void FormShow();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(QKeyEvent *Key);
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void B_ImprimeClick();
    void B_SairClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupGlyphs();
    void setupMenu();
    void goToTypedPage();
    void scrollKeys(QKeyEvent *key);

    std::unique_ptr<Ui::TCF_Preview7> m_ui;
};

} // namespace r14::forms
