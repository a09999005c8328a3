/*
 * Sets up the application object and sends any exception that escapes an event handler, or work
 * run through guarded, to reportException. It rethrows the stored exception to sort it: the silent
 * abort ends quietly, a standard exception shows its text, anything else a fixed line. Before the
 * box it emits commandFailed, so listeners learn a command stopped part way.
 */
#include "app/platform/KelvoxApplication.h"

#include "app/headless/FontStandIns.h"
#include "app/platform/Prompter.h"
#include "core/messages/Messages.h"

#include <exception>

KelvoxApplication::KelvoxApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Kelvox"));
    setOrganizationName(QStringLiteral("Harrowgate"));
    setApplicationVersion(QStringLiteral(KELVOX_VERSION));
    FontStandIns::Install();
}

bool KelvoxApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
        // The event counts as not handled; the event loop goes on.
        return false;
    }
}

void KelvoxApplication::guarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
        reportException(std::current_exception());
    }
}

void KelvoxApplication::reportException(std::exception_ptr error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const kelvox::SilentAbort &) {
        return;
    } catch (const std::exception &e) {
        // Lines stay lines; no other control character of a file name or a
        // file's text reaches the box as it is.
        const QString what = QString::fromUtf8(e.what());
        // Control characters other than newline, and DEL, become \x and two upper-case hex digits:
        // a tab shows as \x09, an escape as \x1B.
        for (const QChar c : what) {
            if ((c.unicode() < 0x20 && c != QLatin1Char('\n')) || c.unicode() == 0x7F)
                text += QStringLiteral("\\x") +
                        QString::number(c.unicode(), 16).toUpper().rightJustified(2, QLatin1Char('0'));
            else
                text += c;
        }
    } catch (...) {
        text = QStringLiteral("Unknown exception.");
    }
    // With no application of this class, qobject_cast gives null and no signal is sent.
    if (auto *app = qobject_cast<KelvoxApplication *>(QCoreApplication::instance()))
        Q_EMIT app->commandFailed();
    Prompter::instance().ask(activeWindow(), QMessageBox::Critical, applicationName(), text, QMessageBox::Ok,
                             QMessageBox::Ok);
}
