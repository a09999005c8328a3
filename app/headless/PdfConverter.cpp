#include "app/headless/PdfConverter.h"

#include "app/headless/ConversionFolder.h"
#include "core/files/FileError.h"
#include "core/files/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/prctl.h>
#endif

namespace {
constexpr int kTimeoutMs = 180000;
constexpr int kPollMs = 100;

// LibreOffice's start script hands over to helpers of its own, so the whole
// process group is stopped, not only the program started.
void Stop(QProcess &process)
{
#if defined(Q_OS_UNIX)
    if (process.processId() > 0)
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
#endif
    process.kill();
    process.waitForFinished();
}

#if defined(Q_OS_UNIX)
// LibreOffice must not outlive the program that started it: a program that is
// killed leaves no converter writing the case into a temporary folder. The
// started process leads a process group of its own, and a watchdog in that
// group waits on a pipe that only this program holds open: when this program
// ends, however it ends, the pipe closes and the watchdog stops the group.
class GroupWatch final {
public:
    GroupWatch()
    {
        if (::pipe2(m_pipe, O_CLOEXEC) != 0)
            m_pipe[0] = m_pipe[1] = -1;
    }
    ~GroupWatch() { Close(); }
    GroupWatch(const GroupWatch &) = delete;
    GroupWatch &operator=(const GroupWatch &) = delete;

    // Runs in the started process, between fork and exec: only calls that
    // are safe there.
    void InChild() const
    {
        ::setpgid(0, 0);
#if defined(Q_OS_LINUX)
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (m_pipe[0] < 0)
            return;
        ::close(m_pipe[1]);
        const pid_t watchdog = ::fork();
        if (watchdog != 0)
            return;
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != m_pipe[0])
                ::close(fd);
        char byte;
        while (::read(m_pipe[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::kill(-::getpgrp(), SIGKILL);
        ::_exit(0);
    }
    // After the start: only this program keeps the pipe's writing end.
    void Started()
    {
        if (m_pipe[0] >= 0)
            ::close(m_pipe[0]);
        m_pipe[0] = -1;
    }
    void Close()
    {
        for (int &fd : m_pipe) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }

private:
    int m_pipe[2];
};
#endif

} // namespace

QString PdfConverter::FindOffice()
{
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString PdfConverter::NoOfficeText()
{
    return QStringLiteral("LibreOffice is not installed, and a PDF cannot be made without it. "
                          "Install LibreOffice Writer (on Debian or Ubuntu: sudo apt install "
                          "libreoffice-writer) and try again.");
}

PdfConverter::Result PdfConverter::Convert(const QString &documentPath, const QString &pdfPath,
                                           const std::function<bool()> &cancelled, kelvox::HardLinks links)
{
    m_error.clear();
    const QString office = FindOffice();
    if (office.isEmpty()) {
        m_error = NoOfficeText();
        return Result::NoOffice;
    }
    if (!QFileInfo(documentPath).isFile()) {
        m_error = QStringLiteral("The document %1 does not exist.").arg(documentPath);
        return Result::Failed;
    }
    ConversionFolder folder;
    QTemporaryDir &work = folder.dir();
    if (!work.isValid()) {
        m_error = QStringLiteral("No temporary folder for the conversion: %1").arg(work.errorString());
        return Result::Failed;
    }
    const QString outDir = work.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
#if defined(Q_OS_UNIX)
    GroupWatch watch;
    process.setChildProcessModifier([&watch] { watch.InChild(); });
#endif
    process.start(office, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                           QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString(),
                           QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir,
                           QFileInfo(documentPath).absoluteFilePath()});
    const bool started = process.waitForStarted();
#if defined(Q_OS_UNIX)
    watch.Started();
#endif
    if (!started) {
        m_error = QStringLiteral("LibreOffice (%1) could not be started: %2").arg(office, process.errorString());
        return Result::Failed;
    }
    for (int waited = 0; !process.waitForFinished(kPollMs); waited += kPollMs) {
        if (process.state() == QProcess::NotRunning)
            break;
        if ((cancelled && cancelled()) || waited >= kTimeoutMs) {
            Stop(process);
            if (waited >= kTimeoutMs) {
                m_error =
                    QStringLiteral("LibreOffice did not finish the PDF within %1 seconds.").arg(kTimeoutMs / 1000);
                return Result::Failed;
            }
            return Result::Cancelled;
        }
    }
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
#if defined(Q_OS_UNIX)
    // Helpers LibreOffice left running go with the watchdog.
    watch.Close();
#endif

    // LibreOffice reports success even when it could not read the document.
    QFile pdf(QDir(outDir).filePath(QFileInfo(documentPath).completeBaseName() + QStringLiteral(".pdf")));
    QByteArray bytes;
    if (pdf.open(QIODevice::ReadOnly))
        bytes = pdf.readAll();
    if (!bytes.startsWith("%PDF")) {
        m_error = QStringLiteral("LibreOffice did not make a PDF of %1.").arg(documentPath);
        if (!output.isEmpty())
            m_error += QStringLiteral("\n") + output;
        return Result::Failed;
    }
    try {
        kelvox::ReplaceFile(
            pdfPath.toStdString(), [&](std::ostream &out) { out.write(bytes.constData(), bytes.size()); }, links);
    } catch (const kelvox::FileError &e) {
        m_error = QString::fromStdString(e.what());
        return Result::Failed;
    }
    return Result::Done;
}
