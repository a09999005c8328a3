/*
 * Lets a separate test process drive the program over stdin and stdout. A socket notifier on stdin
 * calls readable, which splits the incoming bytes into lines. Lines starting with answer or file
 * go to a reply queue, and all other lines go to a command queue whose commands then run in order.
 * As the installed prompter, each question or file chooser prints one line and takes its reply
 * from the reply queue, reading stdin further (blocking) until one arrives.
 */
#include "TestHook.h"

#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/shell/TfrmMain.h"
#include "core/files/ClientFile.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <sstream>

#include <unistd.h>

TestHook::TestHook()
    : m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this)), m_previous(Prompter::install(this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &TestHook::readable);
}

TestHook::~TestHook()
{
    Prompter::install(m_previous);
}

void TestHook::print(const QString &line)
{
    // The newline ends the line that HookedProgram::until looks for, and the flush is needed
    // because stdout into a pipe is fully buffered.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

bool TestHook::readInput()
{
    char chunk[4096];
    ssize_t n = 0;
    // A read interrupted by a signal is retried, while 0 (end of input) or another error returns
    // false and leaves the buffer as it was.
    do {
        n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n <= 0)
        return false;
    m_buffer.append(chunk, static_cast<std::size_t>(n));
    // Only complete lines are taken, so bytes after the last newline stay in m_buffer until the
    // rest arrives. Blank lines are dropped, and replies sent ahead of their question wait in
    // m_replies.
    std::size_t end = 0;
    while ((end = m_buffer.find('\n')) != std::string::npos) {
        const QString line = QString::fromUtf8(m_buffer.data(), static_cast<int>(end)).trimmed();
        m_buffer.erase(0, end + 1);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("answer ")) || line.startsWith(QLatin1String("file ")))
            m_replies.push_back(line);
        else
            m_commands.push_back(line);
    }
    return true;
}

void TestHook::readable()
{
    // At end of input the notifier is switched off, because a descriptor at end of file would keep
    // firing it. Commands already queued still run.
    if (!readInput())
        m_notifier->setEnabled(false);
    runCommands();
}

void TestHook::runCommands()
{
    // If a command spins an event loop and readable or the queued call from takeReply lands here
    // again, the nested call returns at once. The outer loop picks up the new commands, so they
    // still run in order.
    if (m_running)
        return;
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    while (!m_commands.empty()) {
        const QString line = m_commands.front();
        m_commands.pop_front();
        // A command that fails ends as in the event loop: in the general
        // error report, and the next command still runs.
        KelvoxApplication::guarded([&] { run(line); });
    }
}

void TestHook::run(const QString &line)
{
    // For "type edt000 Stark", word is "type" and rest is "edt000 Stark". type then splits rest
    // into the name and the text, and any further spaces stay in the text.
    const QString word = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    if (word == QLatin1String("ping")) {
        print(QStringLiteral("PONG"));
    } else if (!m_window) {
        print(QStringLiteral("NO-WINDOW"));
    } else if (word == QLatin1String("type")) {
        type(rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1));
    } else if (word == QLatin1String("tab")) {
        m_window->pageAccess().commitField();
    } else if (word == QLatin1String("trigger")) {
        if (auto *item = m_window->findChild<QAction *>(rest))
            item->trigger();
        else
            print(QStringLiteral("NO-ACTION ") + rest);
    } else if (word == QLatin1String("title")) {
        print(QStringLiteral("TITLE ") + m_window->windowTitle());
    } else if (word == QLatin1String("dump")) {
        dump();
    } else if (word == QLatin1String("quit")) {
        m_window->close();
    } else {
        print(QStringLiteral("UNKNOWN ") + line);
    }
}

QString TestHook::takeReply(const QString &word)
{
    // The trailing space keeps one word from matching a longer one. For example, "file /tmp/a.kvx"
    // gives "/tmp/a.kvx".
    const QString head = word + QLatin1Char(' ');
    for (;;) {
        for (auto it = m_replies.begin(); it != m_replies.end(); ++it) {
            if (it->startsWith(head)) {
                const QString reply = it->mid(head.size());
                m_replies.erase(it);
                // Commands read with the reply wait for no notifier: their bytes are gone.
                if (!m_commands.empty())
                    QMetaObject::invokeMethod(this, &TestHook::runCommands, Qt::QueuedConnection);
                return reply;
            }
        }
        // End of input gives an empty reply, so ask falls back to the default button and a chooser
        // returns an empty name.
        if (!readInput())
            return {};
    }
}

void TestHook::type(const QString &name, const QString &text)
{
    QWidget *control = m_window->pagePanel()->findChild<QWidget *>(name);
    if (!control) {
        print(QStringLiteral("NO-CONTROL ") + name);
        return;
    }
    // Focus and a full selection come first, so the typed text replaces the old value.
    control->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->selectAll();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->selectAll();
    for (const QChar ch : text) {
        // ASCII letters and digits become their Qt key, so 's' becomes 'S', which is Qt::Key_S.
        // Other characters go as Key_unknown and travel only in the event's text.
        const int key = ch.isLetterOrNumber() && ch.unicode() < 128 ? ch.toUpper().unicode() : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(control, &release);
    }
}

void TestHook::dump()
{
    OpenCase &theCase = m_window->openCase();
    print(QStringLiteral("FILE ") + theCase.fileName());
    print(QStringLiteral("CHANGED ") + (theCase.changed() ? QStringLiteral("1") : QStringLiteral("0")));
    std::ostringstream out;
    // With no answers, nothing is written between CHANGED and END.
    if (theCase.hasAnswers())
        kelvox::WriteClientFile(out, theCase.answers(), theCase.worksheet());
    const std::string bytes = out.str();
    // Written directly rather than through print, so the client file bytes pass unchanged with no
    // newline added.
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    print(QStringLiteral("END"));
}

QMessageBox::StandardButton TestHook::ask(QWidget *, QMessageBox::Icon, const QString &, const QString &text,
                                          QMessageBox::StandardButtons, QMessageBox::StandardButton defaultButton)
{
    // Line breaks become a literal \n so the whole question stays on one output line.
    print(QStringLiteral("ASK ") + QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")));
    const QString reply = takeReply(QStringLiteral("answer")).toLower();
    // The reply is lowercased, so "answer YES" also works, and any other word returns
    // defaultButton.
    if (reply == QLatin1String("yes"))
        return QMessageBox::Yes;
    if (reply == QLatin1String("no"))
        return QMessageBox::No;
    if (reply == QLatin1String("cancel"))
        return QMessageBox::Cancel;
    if (reply == QLatin1String("ok"))
        return QMessageBox::Ok;
    return defaultButton;
}

QString TestHook::openFileName(QWidget *, const QString &title, const QString &, const QString &)
{
    print(QStringLiteral("CHOOSE ") + title);
    return takeReply(QStringLiteral("file"));
}

QString TestHook::saveFileName(QWidget *, const QString &title, const QString &, const QString &)
{
    print(QStringLiteral("CHOOSE ") + title);
    return takeReply(QStringLiteral("file"));
}

QString TestHook::existingFolder(QWidget *, const QString &title, const QString &)
{
    print(QStringLiteral("CHOOSE ") + title);
    return takeReply(QStringLiteral("file"));
}

int TestHook::execDialog(QDialog &dialog)
{
    print(QStringLiteral("DIALOG ") + QString::fromLatin1(dialog.metaObject()->className()));
    // No dialog is shown: only its class name is printed, and it counts as rejected.
    return QDialog::Rejected;
}

void TestHook::beep()
{
    print(QStringLiteral("BEEP"));
}
