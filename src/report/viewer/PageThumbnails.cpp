// SPDX-License-Identifier: LicenseRef-R14-Proprietary
#include "report/viewer/PageThumbnails.h"

#include "report/layout/Document.h"
#include "report/paint/PagePainter.h"
#include "report/viewer/ReportViewer.h"

#include <QAbstractListModel>
#include <QCache>
#include <QPainter>
#include <QPixmap>

namespace r14::report {

namespace {
constexpr int kThumbWidth = 90;
}

// Rows follow the viewer's page count as generation adds pages. Pictures are drawn on request and
// kept in a cache of up to 200, keyed by row.
class PageThumbnails::Model : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setViewer(ReportViewer *viewer) { m_viewer = viewer; }

    void refresh()
    {
        const int count = m_viewer ? m_viewer->pageCount() : 0;
        const auto document = m_viewer ? m_viewer->document() : nullptr;
        // A new document, or fewer pages than rows, resets the whole model; otherwise new pages
        // are appended as rows.
        if (document.get() != m_document || count < m_rows) {
            beginResetModel();
            m_document = document.get();
            m_rows = count;
            m_pictures.clear();
            endResetModel();
            return;
        }
        if (count > m_rows) {
            beginInsertRows(QModelIndex(), m_rows, count - 1);
            m_rows = count;
            endInsertRows();
        }
        // Pictures drawn before completion are dropped once, when the document is first seen
        // complete. m_complete is then reset from the document on every refresh.
        if (document && document->isComplete() && !m_complete) {
            // The page count printed on the pages is known now.
            m_pictures.clear();
            m_complete = true;
            Q_EMIT dataChanged(index(0), index(m_rows - 1));
        }
        m_complete = document && document->isComplete();
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rows; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role != Qt::DecorationRole || !m_viewer || !m_viewer->document())
            return QVariant();
        if (QPixmap *cached = m_pictures.object(index.row()))
            return *cached;
        const auto document = m_viewer->document();
        // Pixels per micrometre that make the page 90 pixels wide. The height keeps the paper's
        // ratio, so 210 by 297 mm gives 90 by 127.
        const double s = double(kThumbWidth) / document->pageSetup.paperWidth;
        auto *picture = new QPixmap(kThumbWidth, qRound(document->pageSetup.paperHeight * s));
        picture->fill(Qt::white);
        QPainter painter(picture);
        PagePainter(*document).paint(painter, index.row(), s);
        painter.end();
        // The copy is taken before insert because the cache owns the picture from then on and may
        // delete it at once.
        const QPixmap copy = *picture;
        m_pictures.insert(index.row(), picture);
        return copy;
    }

private:
    ReportViewer *m_viewer = nullptr;
    const Document *m_document = nullptr;
    int m_rows = 0;
    bool m_complete = false;
    // Mutable because it is filled by data, which is const.
    mutable QCache<int, QPixmap> m_pictures{200};
};

PageThumbnails::PageThumbnails(QWidget *parent)
    : QListView(parent)
    , m_model(new Model(this))
{
    setModel(m_model);
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    // The icon cell is sized for 210 by 297 paper, giving 90 by 127 pixels.
    setIconSize(QSize(kThumbWidth, kThumbWidth * 297 / 210));
    setSpacing(6);
    setFixedWidth(kThumbWidth + 40);
    setFocusPolicy(Qt::NoFocus);
}

void PageThumbnails::setViewer(ReportViewer *viewer)
{
    m_viewer = viewer;
    m_model->setViewer(viewer);
    connect(viewer, &ReportViewer::pagesChanged, this, [this] { m_model->refresh(); });
    // Keeps the selection on the viewer's current page; the check avoids selecting and scrolling
    // again when it is already there. A click opens the clicked page, with rows 0-based and pages
    // 1-based.
    connect(viewer, &ReportViewer::pageChanged, this, [this] {
        const QModelIndex current = m_model->index(m_viewer->absolutePageNo() - 1);
        if (current.isValid() && currentIndex() != current) {
            setCurrentIndex(current);
            scrollTo(current);
        }
    });
    connect(this, &QListView::clicked, this, [this](const QModelIndex &index) { m_viewer->gotoPage(index.row() + 1); });
}

} // namespace r14::report
