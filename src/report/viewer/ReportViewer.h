// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QAbstractScrollArea>
#include <QPixmap>

#include <memory>

class QTimer;

namespace r14::report {

class Document;
class Generator;
class Report;

// The report's viewer: generates the report a slice at a time on the user-interface
// thread, shows the current page (at any zoom, with dead space around it) as soon as
// it is laid out, and prints the report again on request.
class ReportViewer : public QAbstractScrollArea
{
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    void setReport(Report *report);
    Report *report() const { return m_report; }
    std::shared_ptr<const Document> document() const { return m_document; }

    // Starts generating the pages; the first one shows when ready. Errors of the
    // report reach the error box.
    void generate();
    bool isBusy() const { return m_generator != nullptr; }
    // Prints the report afresh on the default printer (unless busy generating).
    void print();

    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(m_page - 1); }
    void nextPage() { gotoPage(m_page + 1); }
    void lastPage();
    // 1-based; kept within the pages there are.
    void gotoPage(int page);
    int absolutePageNo() const { return m_page; }
    int pageCount() const;

    ZoomSetting zoomSetting() const { return m_zoomSetting; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return m_zoomPercentage; }
    void setZoomPercentage(int percentage);
    // Screen pixels per micrometre as shown now.
    double scale() const;

    QString statusText() const { return m_status; }
    int deadSpace() const { return 30; }
    int clientHeight() const;

Q_SIGNALS:
    void pageChanged();
    void statusChanged();
    // More pages are available (or the report is complete).
    void pagesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void generateSlice();
    void stopGenerating();
    void setStatus(const QString &text);
    void updateScrollBars();
    QSize pageSizePixels() const;

    Report *m_report = nullptr;
    std::unique_ptr<Generator> m_generator;
    std::shared_ptr<const Document> m_document;
    QTimer *m_timer;
    int m_page = 1;
    ZoomSetting m_zoomSetting = ZoomSetting::PageWidth;
    int m_zoomPercentage = 100;
    QString m_status;
    QPixmap m_cache;
    int m_cachePage = -1;
    double m_cacheScale = 0;
    bool m_cacheComplete = false;
};

} // namespace r14::report
