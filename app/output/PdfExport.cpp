/*
 * Wraps the PDF converter for the GUI. ConvertWithProgress runs one conversion behind a
 * cancellable progress dialog and reports failures. ExportPdf and PreviewForms both go through it:
 * ExportPdf after asking for a file name, and PreviewForms into a temporary folder whose PDF it
 * then shows. PreviewForms passes its buttons on to the send and export callbacks it is given.
 * PdfSuggestion works out where the save chooser starts.
 */
#include "app/output/PdfExport.h"

#include "app/headless/ConversionFolder.h"
#include "app/output/TfrmPrintPreview.h"
#include "app/platform/Prompter.h"
#include "core/files/RecentFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace {
const QString kExportTitle = QStringLiteral("Export PDF");
const QString kPreviewTitle = QStringLiteral("Print Preview");
} // namespace

bool OfficeFoundOrSaySo(QWidget *parent)
{
    if (!PdfConverter::FindOffice().isEmpty())
        return true;
    Prompter::instance().ask(parent, QMessageBox::Warning, kExportTitle, PdfConverter::NoOfficeText(), QMessageBox::Ok,
                             QMessageBox::Ok);
    return false;
}

PdfConverter::Result ConvertWithProgress(QWidget *parent, const QString &document, const QString &pdfPath,
                                         const QString &title, const QString &doing)
{
    // With a range of 0 to 0 the bar only shows that work is going on, with no percentage; minimum
    // duration 0 plus show() puts it up at once.
    QProgressDialog progress(doing, QStringLiteral("Cancel"), 0, 0, parent);
    progress.setObjectName(QStringLiteral("dlgPdfProgress"));
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.show();

    PdfConverter converter;
    // The converter polls this callback while it works. processEvents keeps the dialog painted and
    // its Cancel button live, and returning true asks the converter to stop.
    const PdfConverter::Result result = converter.Convert(document, pdfPath, [&progress] {
        QCoreApplication::processEvents();
        return progress.wasCanceled();
    });
    progress.hide();
    // Only NoOffice and Failed get a message; any other result, a cancel among them, returns
    // silently.
    if (result == PdfConverter::Result::NoOffice || result == PdfConverter::Result::Failed)
        Prompter::instance().ask(parent, QMessageBox::Warning, title, converter.ErrorText(), QMessageBox::Ok,
                                 QMessageBox::Ok);
    return result;
}

bool ExportPdf(QWidget *parent, const QString &workFile, const QString &suggestion,
               const std::function<void(const QString &)> &written)
{
    if (!OfficeFoundOrSaySo(parent))
        return false;
    QString chosen = Prompter::instance().saveFileName(parent, QStringLiteral("Export PDF"), suggestion,
                                                       QStringLiteral("PDF Files (*.pdf)"));
    if (chosen.isEmpty())
        return false;
    // A name typed without an extension gets one, so "report" becomes "report.pdf", while
    // "report.txt" is kept as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".pdf");
    if (ConvertWithProgress(parent, workFile, chosen, kExportTitle, QStringLiteral("Exporting PDF\u2026")) !=
        PdfConverter::Result::Done)
        return false;
    if (written)
        written(chosen);
    return true;
}

void PreviewForms(QWidget *parent, const QString &workFile, const std::function<void()> &send,
                  const std::function<bool(QWidget *)> &exportPdf)
{
    ConversionFolder folder;
    if (!folder.isValid()) {
        Prompter::instance().ask(
            parent, QMessageBox::Warning, kPreviewTitle,
            QStringLiteral("No temporary folder for the preview: %1").arg(folder.dir().errorString()), QMessageBox::Ok,
            QMessageBox::Ok);
        return;
    }
    const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
    if (ConvertWithProgress(parent, workFile, pdf, kPreviewTitle, QStringLiteral("Preparing the preview\u2026")) !=
        PdfConverter::Result::Done)
        return;

    TfrmPrintPreview preview(pdf, parent);
    // The lambdas capture by reference. This works only because execDialog blocks until the
    // preview closes. A button closes the preview only after its work succeeds, so a declined
    // export leaves it open.
    QObject::connect(&preview, &TfrmPrintPreview::sendRequested, &preview, [&] {
        send();
        preview.accept();
    });
    QObject::connect(&preview, &TfrmPrintPreview::exportRequested, &preview, [&] {
        if (exportPdf(&preview))
            preview.accept();
    });
    Prompter::instance().execDialog(preview);
}

QString PdfSuggestion(const QString &caseFile, const QString &clientFileFolder, const std::string &caseName)
{
    // completeBaseName drops only the last suffix: "/cases/a.b.case" gives "/cases/a.b.pdf".
    if (!kelvox::IsUntitled(caseFile.toStdString())) {
        const QFileInfo file(caseFile);
        return file.dir().filePath(file.completeBaseName() + QStringLiteral(".pdf"));
    }
    QString base = QFileInfo(QString::fromStdString(kelvox::SuggestedClientFileName(caseName))).completeBaseName();
    // An untitled case whose name gives a blank base falls back to "Untitled.pdf" in the client
    // file folder.
    if (base.trimmed().isEmpty())
        base = QStringLiteral("Untitled");
    return QDir(clientFileFolder).filePath(base + QStringLiteral(".pdf"));
}
