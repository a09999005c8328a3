#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// The real program in a process of its own, driven through its test hook
// (kelvox_hooked), with HOME at the folder the test names.
class HookedProgram final {
public:
    explicit HookedProgram(const QString &home);
    ~HookedProgram();
    HookedProgram(const HookedProgram &) = delete;
    HookedProgram &operator=(const HookedProgram &) = delete;

    bool started();
    void send(const QString &line);
    // Everything printed up to and including the first line that starts with
    // head; empty when none came in time or the program ended.
    QByteArray until(const QByteArray &head, int timeoutMs = 20000);
    // The case as the program holds it, from the hook's dump.
    QByteArray dump(QString &file, bool &changed);
    // The window's caption.
    QString title();
    // SIGKILL: nothing of the program runs any more.
    void kill();
    bool finished(int &code);
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QByteArray m_output;
};
