// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#pragma once

#include <QListView>

namespace r14::report {

class ReportViewer;

// Small pictures of the pages beside the viewer; a click shows that page. Pictures
// are drawn when they scroll into sight, so long reports cost nothing up front.
class PageThumbnails : public QListView
{
    Q_OBJECT

public:
    explicit PageThumbnails(QWidget *parent = nullptr);
    void setViewer(ReportViewer *viewer);

private:
    class Model;
    Model *m_model;
    ReportViewer *m_viewer = nullptr;
};

} // namespace r14::report
