/*
 * Shows the local HTML help pages in a text browser and keeps the buttons and title in step with
 * it. The constructor wires the browser's signals so that every change of page or history reruns
 * updateButtons. Clicked links go through follow, which keeps existing local files in this window
 * and hands anything else to the installed Desktop. showPage is the one way a page is loaded, used
 * by Contents and by follow; Back and Forward use the browser's own history, from the buttons and
 * from the platform's keys.
 */
#include "app/output/TfrmHelp.h"

#include "app/platform/Desktop.h"
#include "app/platform/FitToScreen.h"

#include "ui_TfrmHelp.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>

TfrmHelp::TfrmHelp(const QString &contents, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmHelp), m_contents(QUrl::fromLocalFile(contents))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMinMaxButtonsHint);
    connect(ui->txtHelp, &QTextBrowser::anchorClicked, this, &TfrmHelp::follow);
    connect(ui->txtHelp, &QTextBrowser::sourceChanged, this, [this] { updateButtons(); });
    connect(ui->txtHelp, &QTextBrowser::historyChanged, this, [this] { updateButtons(); });
    connect(ui->cbtnContents, &QPushButton::clicked, this, [this] { showPage(m_contents); });
    connect(ui->cbtnBack, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::backward);
    connect(ui->cbtnForward, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::forward);
    connect(ui->cbtnOutside, &QPushButton::clicked, this, [this] { Desktop::instance().openUrl(currentPage()); });
    connect(ui->cbtnClose, &QPushButton::clicked, this, &TfrmHelp::close);
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, ui->txtHelp, &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, ui->txtHelp, &QTextBrowser::forward);
    // Run once by hand because no signal has fired yet, so Back and Forward start disabled and the
    // fallback title is set.
    updateButtons();
}

TfrmHelp::~TfrmHelp() = default;

void TfrmHelp::showEvent(QShowEvent *event)
{
    FitToScreen(*this);
    QDialog::showEvent(event);
}

void TfrmHelp::showPage(const QUrl &page)
{
    ui->txtHelp->setSource(page, QTextDocument::HtmlResource);
}

QUrl TfrmHelp::currentPage() const
{
    return ui->txtHelp->source();
}

QTextBrowser *TfrmHelp::browser() const
{
    return ui->txtHelp;
}

void TfrmHelp::follow(const QUrl &link)
{
    // Links resolve against the page shown: a link other.html#x on the page help/a.html becomes
    // help/other.html#x, which stays here only if that file exists; a missing file or a web
    // address goes to the desktop.
    const QUrl target = currentPage().resolved(link);
    if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile())
        showPage(target);
    else
        Desktop::instance().openUrl(target);
}

void TfrmHelp::updateButtons()
{
    ui->cbtnBack->setEnabled(ui->txtHelp->isBackwardAvailable());
    ui->cbtnForward->setEnabled(ui->txtHelp->isForwardAvailable());
    // An untitled page shows the fixed title.
    setWindowTitle(ui->txtHelp->documentTitle().isEmpty() ? QStringLiteral("Kelvox Help")
                                                          : ui->txtHelp->documentTitle());
}
