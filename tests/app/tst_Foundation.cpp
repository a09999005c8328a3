/*
 * Checks two things about the application's base. First, a fresh main window shown through
 * MainFixture carries the untitled caption and the demo program name. Second, an error message
 * sent through QtMessageSink opens the error dialog with its texts, size and caption, and only the
 * Ok button closes it. The dialog test installs the sink for the whole process and puts the
 * previous one back afterwards.
 */
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/platform/KelvoxApplication.h"
#include "app/platform/QtMessageSink.h"
#include "app/platform/TfrmErrorDlg.h"
#include "app/shell/TfrmMain.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

class tst_Foundation final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mainWindowStartsUntitled();
    void errorMessageShowsTheDialogUntilOk();
};

void tst_Foundation::mainWindowStartsUntitled()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Qt replaces "[*]" with the modified mark only while the window is modified.
    QCOMPARE(window.windowTitle(), QStringLiteral("Untitled.kvx[*] \u2014 Kelvox"));
    QCOMPARE(window.answers().ProgramName, std::string("Kelvox Demo"));
    QVERIFY(window.close());
}

void tst_Foundation::errorMessageShowsTheDialogUntilOk()
{
    TestPrompter prompter;
    QtMessageSink sink;
    // SetMessageSink returns the sink it replaces. That sink is restored right after the message,
    // so later tests are not affected.
    kelvox::MessageSink *previous = kelvox::SetMessageSink(&sink);

    QString first, second, caption;
    QSize size;
    bool hasCloseBox = true;
    // This runs when a dialog is to be shown and returns -1 for any class other than the error
    // dialog. For the error dialog it calls exec for real.
    prompter.dialogs.push_back([&](QDialog &dialog) {
        auto *errorDialog = qobject_cast<TfrmErrorDlg *>(&dialog);
        if (!errorDialog)
            return -1;
        // A zero-delay timer fires once the dialog's own event loop is running, so the texts are
        // read and the keys and clicks arrive while the dialog is on the screen.
        QTimer::singleShot(0, &dialog, [&] {
            first = errorDialog->firstText();
            second = errorDialog->secondText();
            caption = dialog.windowTitle();
            size = dialog.size();
            hasCloseBox = dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint);
            QTest::keyClick(&dialog, Qt::Key_Escape); // ignored: only Ok closes it
            auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cbtnOk"));
            QVERIFY(ok);
            QCOMPARE(ok->text(), QStringLiteral("Ok"));
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        return dialog.exec();
    });

    // This call returns only after Ok has closed the dialog, so every value read inside the timer
    // is available below.
    kelvox::ErrorMessage(21192, "abc");
    kelvox::SetMessageSink(previous);

    QCOMPARE(prompter.unexpected, 0);
    // One beep and one dialog for the single message.
    QCOMPARE(prompter.beeps, 1);
    QCOMPARE(prompter.dialogClasses, QStringList{QStringLiteral("TfrmErrorDlg")});
    QCOMPARE(caption, QStringLiteral("Error/Warning/Notice Dialog"));
    QCOMPARE(size, QSize(537, 336));
    QVERIFY(!hasCloseBox);
    // The first text begins with a fixed prefix and ends with the message argument after ": ".
    QVERIFY(first.startsWith(QStringLiteral("2119-Str2Float_0.")));
    QVERIFY(first.endsWith(QStringLiteral(": abc")));
    QVERIFY(second.startsWith(QStringLiteral("You can probably click OK")));
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    tst_Foundation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Foundation.moc"
