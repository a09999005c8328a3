/*
 * Checks that a work file whose folder and name are full of shell syntax reaches a small
 * shell-script opener as one argument with nothing in it run, and that the case, settings and RTF
 * work files the main window writes come out owner-only under a permissive umask. The first test
 * calls LaunchWordProcessor directly with the script as opener. The second drives the main window
 * through MainFixture, with TestPrompter answering its save and form-selection dialogs.
 */
#include "MainFixture.h"
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/case/OpenCase.h"
#include "app/output/RtfOpener.h"
#include "app/output/SendToWordProcessor.h"
#include "app/output/TfrmSelectedForms.h"
#include "app/platform/KelvoxApplication.h"
#include "core/files/Settings.h"
#include "core/output/PrtSend.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_Security final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostileFileNameReachesTheProgramAsOneArgument();
    void caseSettingsAndWorkFileAreOwnerOnly();
};

namespace {

const QString kHostile = QStringLiteral("a b;touch pwned1 $(touch pwned2) `touch pwned3` & | > < 'q' \"r\" \\ *");

mode_t ModeOf(const QString &path)
{
    struct stat info {};
    // Keeps only the permission bits, so a file written 0600 compares equal to mode_t(0600). A
    // failed stat returns 07777, which can never match, so a missing file fails the check instead
    // of passing it.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 07777;
}

} // namespace

// The real desktop starts the RTF opener on a work file whose folder and name
// are full of shell syntax: the program gets them as one argument, and nothing
// in them runs.
void tst_Security::hostileFileNameReachesTheProgramAsOneArgument()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("arguments"));
    const QString program = dir.filePath(QStringLiteral("opener"));
    {
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes each argument followed by a NUL byte into a side file and only then
        // renames it to out. That way out appears complete in one step, and the polling below
        // never reads a partial list.
        script.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"" + QFile::encodeName(out) +
                     "\"\n");
    }
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString folder = dir.filePath(kHostile);
    QVERIFY(QDir().mkpath(folder));
    const QString workFile = kHostile + QStringLiteral(".RTF");
    const QString cwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    LaunchWordProcessor(workFile, folder, false, TfrmSelectedForms::Host::Other,
                        RtfOpener{QStringLiteral("Test opener"), program});
    // The opener is started without waiting for it, so this polls for up to 20 seconds for the
    // renamed file.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
    QDir::setCurrent(cwd);

    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QList<QByteArray> arguments = file.readAll().split('\0');
    // Every argument ends in a NUL, so the split leaves one empty trailing element. Removing it
    // leaves exactly the argument list.
    QCOMPARE(arguments.takeLast(), QByteArray());
    // Exactly two arguments are expected: the --writer switch and the work file's absolute path,
    // built from the folder and the name as one unbroken string.
    QCOMPARE(arguments, (QList<QByteArray>{"--writer", QFile::encodeName(QDir(folder).absoluteFilePath(workFile))}));
    for (const char *name : {"pwned1", "pwned2", "pwned3"}) {
        QVERIFY2(!QFile::exists(dir.filePath(QLatin1String(name))), name);
        QVERIFY2(!QFile::exists(QDir(cwd).filePath(QLatin1String(name))), name);
    }
}

// With a permissive umask, what the window writes is still for its owner only.
void tst_Security::caseSettingsAndWorkFileAreOwnerOnly()
{
    // Umask 022 alone would leave new files at 0644, so the 0600 checked below can only come from
    // the code setting owner-only modes itself.
    const mode_t previous = ::umask(022);
    TestPrompter prompter;
    TestDesktop desktop;
    QString caseFile;
    QString settingsFile;
    QString workFile;
    {
        MainFixture fixture;
        TfrmMain &window = fixture.show();
        fixture.typeAndLeave(fixture.control<QLineEdit>(QStringLiteral("edtPetitioner1")), QStringLiteral("Jane Roe"));

        caseFile = QDir(fixture.home()).filePath(QStringLiteral("confidential.kvx"));
        prompter.fileNames.push_back(caseFile);
        window.actions().SaveAs->trigger();

        prompter.dialogs.push_back([](QDialog &d) {
            auto &dialog = static_cast<TfrmSelectedForms &>(d);
            dialog.formBox(kelvox::FindForm("GenInfo"))->setChecked(true);
            dialog.accept();
            return dialog.result();
        });
        window.actions().Print->trigger();
        workFile = QDir(window.state().SettingsFolder).filePath(QStringLiteral("send_temp.RTF"));
        settingsFile = QDir(window.state().SettingsFolder).filePath(QString::fromUtf8(kelvox::kSettingsFileName));
        // Deleting the settings file makes closing the window create it afresh, so its mode
        // reflects how it is created rather than what an earlier step left.
        QFile::remove(settingsFile);
        window.openCase().setChanged(false);
        window.close();
        QVERIFY(window.isHidden());

        QCOMPARE(prompter.unexpected, 0);
        for (const QString &path : {caseFile, workFile, settingsFile}) {
            QVERIFY2(QFile::exists(path), qPrintable(path));
            QCOMPARE(ModeOf(path), mode_t(0600));
        }
    }
    ::umask(previous);
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    tst_Security test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Security.moc"
