/*
 * Shows a PDF one page at a time in a QPdfView and tracks the current page itself in m_page. Every
 * move goes through goToPage, which clamps, jumps the view and refreshes the label and buttons, so
 * callers and keys may pass any number. Zoom starts fitted to the view; a zoom step first turns
 * the fitting mode's implied factor into a number through shownZoom, then switches to a custom
 * factor, so the step continues from what the user sees. Send, Export and Open-outside only emit
 * signals for the caller to act on.
 */
#include "app/output/TfrmPrintPreview.h"

#include "app/platform/FitToScreen.h"

#include "ui_TfrmPrintPreview.h"

#include <QKeySequence>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QShortcut>

#include <algorithm>

namespace {
// Each zoom click multiplies or divides the shown factor by this; the result is held within
// kMinZoom and kMaxZoom.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25;
constexpr double kMaxZoom = 4.0;
} // namespace

TfrmPrintPreview::TfrmPrintPreview(const QString &pdfPath, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmPrintPreview), m_document(new QPdfDocument(this))
{
    ui->setupUi(this);
    // A failed load shows in the document's status, not as an exception; isLoaded reads it.
    m_document->load(pdfPath);
    ui->pdfView->setDocument(m_document);
    ui->pdfView->setPageMode(QPdfView::PageMode::SinglePage);
    ui->pdfView->setZoomMode(QPdfView::ZoomMode::FitInView);

    connect(ui->btnFirst, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(ui->btnPrior, &QPushButton::clicked, this, [this] { goToPage(m_page - 1); });
    connect(ui->btnNext, &QPushButton::clicked, this, [this] { goToPage(m_page + 1); });
    connect(ui->btnLast, &QPushButton::clicked, this, [this] { goToPage(pageCount() - 1); });
    connect(ui->btnZoomIn, &QPushButton::clicked, this, [this] { zoomBy(kZoomStep); });
    connect(ui->btnZoomOut, &QPushButton::clicked, this, [this] { zoomBy(1 / kZoomStep); });
    connect(ui->btnFitWidth, &QPushButton::clicked, this,
            [this] { ui->pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    connect(ui->btnSend, &QPushButton::clicked, this, &TfrmPrintPreview::sendRequested);
    connect(ui->btnExportPdf, &QPushButton::clicked, this, &TfrmPrintPreview::exportRequested);
    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmPrintPreview::reject);
    connect(ui->btnOutside, &QPushButton::clicked, this, &TfrmPrintPreview::outsideRequested);
    // Each key gets a QShortcut owned by the dialog; target is called when the key is pressed, so
    // it reads m_page and the page count at that moment.
    const auto pageKey = [this](QKeySequence key, auto target) {
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this, target] { goToPage(target(this)); });
    };
    pageKey(QKeySequence(Qt::Key_PageUp), [](TfrmPrintPreview *p) { return p->m_page - 1; });
    pageKey(QKeySequence(Qt::Key_PageDown), [](TfrmPrintPreview *p) { return p->m_page + 1; });
    pageKey(QKeySequence(Qt::Key_Home), [](TfrmPrintPreview *) { return 0; });
    pageKey(QKeySequence(Qt::Key_End), [](TfrmPrintPreview *p) { return p->pageCount() - 1; });
    // Sets m_page, the label and the buttons even for an empty document.
    goToPage(0);
}

TfrmPrintPreview::~TfrmPrintPreview() = default;

void TfrmPrintPreview::showEvent(QShowEvent *event)
{
    FitToScreen(*this);
    QDialog::showEvent(event);
}

bool TfrmPrintPreview::isLoaded() const
{
    // A file that loads but has no pages does not count as loaded.
    return m_document->status() == QPdfDocument::Status::Ready && pageCount() > 0;
}

void TfrmPrintPreview::showAsDocument(const QString &title)
{
    setWindowTitle(title);
    ui->btnSend->hide();
    ui->btnExportPdf->hide();
    ui->btnOutside->show();
}

int TfrmPrintPreview::pageCount() const
{
    return m_document->pageCount();
}

void TfrmPrintPreview::goToPage(int page)
{
    // The upper bound is kept at 0 or more, so with no pages every target becomes 0 and std::clamp
    // never gets a low above its high. With 5 pages, 7 gives 4 and -1 gives 0.
    m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    ui->pdfView->pageNavigator()->jump(m_page, QPointF(), ui->pdfView->zoomFactor());
    updateControls();
}

double TfrmPrintPreview::shownZoom() const
{
    const QPdfView *view = ui->pdfView;
    // Custom mode holds its own factor, and with no pages there is no page size to fit to.
    if (view->zoomMode() == QPdfView::ZoomMode::Custom || pageCount() == 0)
        return view->zoomFactor();
    // The fitting modes keep their factor to themselves.
    const QSizeF points = m_document->pagePointSize(m_page);
    const QMargins margins = view->documentMargins();
    // PDF sizes are in points, 72 per inch. A page 612 points wide at 96 DPI is 816 pixels; a
    // viewport 836 wide with 10-pixel side margins gives 816 / 816 = 1.0.
    const double pixelsPerPoint = view->logicalDpiX() / 72.0;
    const double width =
        (view->viewport()->width() - margins.left() - margins.right()) / (points.width() * pixelsPerPoint);
    if (view->zoomMode() == QPdfView::ZoomMode::FitToWidth)
        return width;
    const double height =
        (view->viewport()->height() - margins.top() - margins.bottom()) / (points.height() * pixelsPerPoint);
    // Fitting the whole page must fit both ways, so the smaller ratio wins.
    return std::min(width, height);
}

void TfrmPrintPreview::zoomBy(double factor)
{
    const double zoom = std::clamp(shownZoom() * factor, kMinZoom, kMaxZoom);
    // The view is put in Custom mode so that the factor, not a fitting mode, sets the size.
    ui->pdfView->setZoomMode(QPdfView::ZoomMode::Custom);
    ui->pdfView->setZoomFactor(zoom);
}

void TfrmPrintPreview::updateControls()
{
    const int count = pageCount();
    // With no pages the label reads Page 0 of 0 rather than Page 1 of 0.
    ui->lblPage->setText(QStringLiteral("Page %1 of %2").arg(count == 0 ? 0 : m_page + 1).arg(count));
    ui->btnFirst->setEnabled(m_page > 0);
    ui->btnPrior->setEnabled(m_page > 0);
    // Enabled only while a later page exists: with 3 pages and m_page 2, 2 + 1 < 3 is false.
    ui->btnNext->setEnabled(m_page + 1 < count);
    ui->btnLast->setEnabled(m_page + 1 < count);
}
