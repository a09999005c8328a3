/*
 * Starts kelvox_hooked as a child process and talks to it line by line. send writes a command, and
 * until gathers stdout into m_output and returns everything up to the end of the wanted line.
 * Whatever follows that line stays in m_output for the next call. dump and title parse the hook's
 * replies through until.
 */
#include "HookedProgram.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>

HookedProgram::HookedProgram(const QString &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // The offscreen platform lets the window run with no display, and HOME points the program at
    // the test's folder.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(KELVOX_PROGRAM_DIR "/kelvox_hooked"), {});
}

HookedProgram::~HookedProgram()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool HookedProgram::started()
{
    return m_process.waitForStarted(10000);
}

void HookedProgram::send(const QString &line)
{
    m_process.write(line.toUtf8() + '\n');
}

QByteArray HookedProgram::until(const QByteArray &head, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // A head counts only at the start of a line. Found after a newline, at is that newline's
        // index, so the line end is searched from at + 2. For "x\nPONG\n", at is 1, the end is 6,
        // and the whole 7 bytes are returned.
        const int at = m_output.startsWith(head) ? 0 : m_output.indexOf("\n" + head);
        if (at >= 0) {
            const int end = m_output.indexOf('\n', at + 1 + (at > 0 ? 1 : 0));
            if (end >= 0) {
                const QByteArray out = m_output.left(end + 1);
                m_output.remove(0, end + 1);
                return out;
            }
        }
        // Polls in 200 ms steps until the timeout passes or the process has ended.
        if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning)
            return {};
        m_process.waitForReadyRead(200);
        m_output += m_process.readAllStandardOutput();
    }
}

QByteArray HookedProgram::dump(QString &file, bool &changed)
{
    send(QStringLiteral("dump"));
    const QByteArray out = until("END");
    const int fileAt = out.indexOf("FILE ");
    const int changedAt = out.indexOf("\nCHANGED ", fileAt);
    if (fileAt < 0 || changedAt < 0)
        return {};
    // For "FILE a.kvx\nCHANGED 1\n<bytes>END\n", skipping the 5 bytes of "FILE " and the 9 bytes
    // of "\nCHANGED " gives "a.kvx" and "1". The body then stops 4 bytes short of the end to drop
    // "END\n".
    file = QString::fromUtf8(out.mid(fileAt + 5, changedAt - fileAt - 5));
    changed = out.mid(changedAt + 9, 1) == "1";
    const int body = out.indexOf('\n', changedAt + 1) + 1;
    return out.mid(body, out.size() - body - 4);
}

QString HookedProgram::title()
{
    send(QStringLiteral("title"));
    const QByteArray out = until("TITLE ");
    // lastIndexOf is used because until may also return lines that came before; trimmed drops the
    // newline.
    const int at = out.lastIndexOf("TITLE ");
    return at < 0 ? QString() : QString::fromUtf8(out.mid(at + 6)).trimmed();
}

void HookedProgram::kill()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool HookedProgram::finished(int &code)
{
    if (!m_process.waitForFinished(20000))
        return false;
    // A crash or kill reports -1 instead of an exit code.
    code = m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    return true;
}
