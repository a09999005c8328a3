/*
 * Opens the program's HTML help, its PDF manual and the About box. Help pages share one TfrmHelp
 * window and the manual uses one TfrmPrintPreview. Each window is made on first use, deletes
 * itself when closed and is raised when asked for again. A file that cannot be found or opened
 * gives a launch result code, which showFailure turns into a warning.
 */
#include "app/output/HelpCommands.h"

#include "app/output/TfrmAboutDlg.h"
#include "app/output/TfrmHelp.h"
#include "app/output/TfrmPrintPreview.h"
#include "app/platform/Desktop.h"
#include "app/platform/Prompter.h"
#include "core/forms/FormCatalogue.h"
#include "core/misc/Misc.h"
#include "core/output/LaunchResults.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

QString InProgramFolder(const QString &programFolder, const QString &relative)
{
    return QString::fromStdString(kelvox::AddPathSeparator(programFolder.toStdString())) + relative;
}

void Raise(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TfrmHelp *HelpCommands::helpWindow() const
{
    return m_help.data();
}

TfrmPrintPreview *HelpCommands::manualWindow() const
{
    return m_manual.data();
}

void HelpCommands::showHelp(const QString &programFolder, const QString &page)
{
    const QString folder = InProgramFolder(programFolder, QStringLiteral("help/kelvox/"));
    // A page may carry an anchor. For "tutorial/tutorial.htm#top" the file is
    // tutorial/tutorial.htm and the fragment is top. With no '#', indexOf gives -1 and left(-1)
    // keeps the whole page.
    const qsizetype hash = page.indexOf(u'#');
    const QString file = folder + page.left(hash);
    if (!QFileInfo(file).isFile()) {
        // A missing help folder is reported as path-not-found, and a missing page in an existing
        // folder as file-not-found.
        showFailure(QFileInfo::exists(folder) ? kelvox::kLaunchFileNotFound : kelvox::kLaunchPathNotFound);
        return;
    }
    if (!m_help) {
        // Made once with default.htm as its home. WA_DeleteOnClose deletes it when it is closed,
        // after which m_help reads null, so the next call makes a new window.
        m_help = new TfrmHelp(folder + QStringLiteral("default.htm"), m_parent);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    m_help->showPage(url);
    Raise(m_help);
}

void HelpCommands::TableOfContents(const QString &programFolder)
{
    showHelp(programFolder, QStringLiteral("default.htm"));
}

void HelpCommands::Tutorial(const QString &programFolder)
{
    showHelp(programFolder, QStringLiteral("tutorial/tutorial.htm"));
}

void HelpCommands::PageHelp(const QString &programFolder, int pageType)
{
    showHelp(programFolder, QString::fromLatin1(kelvox::HelpTopic(pageType)));
}

// Checks the folder, then the file, then readability, then asks the desktop to open it. It returns
// the first failing launch code, else kLaunchSucceeded.
int HelpCommands::OpenDocument(const QString &path)
{
    const QFileInfo file(path);
    if (!file.absoluteDir().exists())
        return kelvox::kLaunchPathNotFound;
    if (!file.exists() || file.isDir())
        return kelvox::kLaunchFileNotFound;
    if (!file.isReadable())
        return kelvox::kLaunchAccessDenied;
    if (!Desktop::instance().openUrl(QUrl::fromLocalFile(file.absoluteFilePath())))
        return kelvox::kLaunchNoAssociation;
    return kelvox::kLaunchSucceeded;
}

void HelpCommands::showFailure(int result) const
{
    const QString text = QString::fromStdString(kelvox::LaunchFailureText(result));
    // Codes above 32 count as success and show nothing; so does any code that has no text.
    if (result > 32 || text.isEmpty())
        return;
    Prompter::instance().ask(m_parent, QMessageBox::Warning, QStringLiteral("Warning"), text,
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

void HelpCommands::Manual(const QString &programFolder)
{
    // A manual that is already open is only raised.
    if (m_manual) {
        Raise(m_manual);
        return;
    }
    const QString path = InProgramFolder(programFolder, QStringLiteral("kelvox.pdf"));
    const QFileInfo file(path);
    // A missing or unreadable manual is still handed to OpenDocument, which gives the code that
    // names the failure.
    if (!file.isFile() || !file.isReadable()) {
        showFailure(OpenDocument(path));
        return;
    }
    auto *viewer = new TfrmPrintPreview(path, m_parent);
    if (!viewer->isLoaded()) {
        // Not a PDF this viewer reads: perhaps the desktop's viewer does.
        delete viewer;
        showFailure(OpenDocument(path));
        return;
    }
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->showAsDocument(QStringLiteral("Kelvox Manual"));
    // The viewer's request to open the file outside passes the same path to the desktop; the
    // connection ends when the viewer is deleted.
    QObject::connect(viewer, &TfrmPrintPreview::outsideRequested, viewer,
                     [path] { Desktop::instance().openUrl(QUrl::fromLocalFile(path)); });
    m_manual = viewer;
    Raise(viewer);
}

void HelpCommands::About() const
{
    TfrmAboutDlg dialog(m_parent);
    Prompter::instance().execDialog(dialog);
}
