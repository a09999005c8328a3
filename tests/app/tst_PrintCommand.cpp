/*
 * Drives the main window's Print action headlessly and checks what it stores, writes and launches.
 * Each test builds a TestPrompter and a TestDesktop before the MainFixture, then queues a dialog
 * handler in prompter.dialogs before triggering Print, so the forms dialog is answered inside the
 * trigger call. The handlers cast the dialog they receive to TfrmSelectedForms, tick forms by
 * FindForm index, and accept it or click a named button. The results are then read back from the
 * stored answers, the RTF work file in the settings folder, the Force Word state and menu check,
 * and the per-case form choices that PrintChoices reads from printforms.ini.
 */
#include "MainFixture.h"
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/output/PrintChoices.h"
#include "app/output/TfrmSelectedForms.h"
#include "app/platform/KelvoxApplication.h"
#include "core/output/PrtSend.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class tst_PrintCommand final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printStoresThePageAndSendsTheChosenForms();
    void forcingWordShowsOnTheMenu();
    void dialogRemembersTheFormsOfEachCase();
};

namespace {

// Ticks the named forms (and the Force Word box when asked) and confirms.
std::function<int(QDialog &)> Confirm(QStringList forms, bool forceWord = false)
{
    // forms and forceWord are captured by value, so the handler stays valid after Confirm returns
    // and while it waits in the prompter's queue.
    return [forms, forceWord](QDialog &d) {
        // The cast assumes the prompter passes the forms dialog; the first test also checks that
        // TfrmSelectedForms was the only dialog class shown.
        auto &dialog = static_cast<TfrmSelectedForms &>(d);
        for (const QString &form : forms)
            dialog.formBox(kelvox::FindForm(form.toStdString()))->setChecked(true);
        // The box is set either way, so passing false unticks it; the second Print in
        // forcingWordShowsOnTheMenu relies on this to turn Force Word off.
        dialog.findChild<QCheckBox *>(QStringLiteral("cbxForceWord"))->setChecked(forceWord);
        dialog.accept();
        // Returning result() hands the prompter the Accepted code that exec() would have returned.
        return dialog.result();
    };
}

} // namespace

void tst_PrintCommand::printStoresThePageAndSendsTheChosenForms()
{
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Typed but not yet left: printing stores the page on the screen first.
    auto *petitioner = fixture.control<QLineEdit>(QStringLiteral("edtPetitioner1"));
    QVERIFY(petitioner);
    petitioner->setFocus();
    // The field keeps focus throughout, so the name exists only on screen and Print itself must
    // store it before printing.
    QTest::keyClicks(petitioner, QStringLiteral("Ren"));
    // The accented letters go in through insert; the field is still not left.
    petitioner->insert(QStringLiteral("ée Ødegård"));

    prompter.dialogs.push_back(Confirm({QStringLiteral("GenInfo")}));
    window.actions().Print->trigger();
    QCOMPARE(prompter.unexpected, 0);
    QCOMPARE(prompter.dialogClasses, QStringList{QStringLiteral("TfrmSelectedForms")});
    // Index 5 of page type 0, copy 0, is the petitioner answer that edtPetitioner1 feeds.
    QCOMPARE(window.answers().Get(0, 0, 5), std::string("Renée Ødegård"));

    const QString workFile = QDir(window.state().SettingsFolder).filePath(QStringLiteral("send_temp.RTF"));
    QFile file(workFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // The work file is send_temp.RTF in the settings folder; the worksheet heading shows that the
    // GenInfo form was rendered.
    QVERIFY(rtf.contains("GENERAL INFORMATION WORKSHEET"));
    QVERIFY(rtf.contains("Ren\\u233?e \\u216?deg\\u229?rd"));
    // With only one form chosen, no page break separates forms.
    QVERIFY(!rtf.contains("\\page "));
    // Exactly one hand-off happens, whether as a launched program or as a document opened by the
    // desktop.
    QCOMPARE(desktop.programs.size() + desktop.opened.size(), 1);
}

void tst_PrintCommand::forcingWordShowsOnTheMenu()
{
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // WordFound starts false, so the WINWORD.EXE launch below follows from the ticked Force Word
    // box.
    QVERIFY(!window.state().WordFound);

    prompter.dialogs.push_back(Confirm({QStringLiteral("18.1")}, true));
    window.actions().Print->trigger();
    // The dialog's box sets both the state flag and the checked state of the ForceWord menu
    // action.
    QVERIFY(window.state().ForceWord);
    QVERIFY(window.actions().ForceWord->isChecked());
    QCOMPARE(desktop.programs, QStringList{QStringLiteral("WINWORD.EXE")});

    prompter.dialogs.push_back(Confirm({QStringLiteral("18.1")}, false));
    window.actions().Print->trigger();
    QVERIFY(!window.state().ForceWord);
    QVERIFY(!window.actions().ForceWord->isChecked());
    QCOMPARE(prompter.unexpected, 0);
}

// Each case starts the dialog with its own last ticks, also in a later run;
// the store names no case file.
void tst_PrintCommand::dialogRemembersTheFormsOfEachCase()
{
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // shown collects, in order, the selection each dialog opened with, before the handler changes
    // it.
    QList<kelvox::FormSelection> shown;
    const auto tickAndClose = [&](QStringList forms, const char *button) {
        return [&shown, forms, button](QDialog &d) {
            auto &dialog = static_cast<TfrmSelectedForms &>(d);
            shown << dialog.selection();
            // Clear is clicked first, so only the listed forms end up ticked whatever the dialog
            // started with.
            dialog.findChild<QPushButton *>(QStringLiteral("cbtnClear"))->click();
            for (const QString &form : forms)
                dialog.formBox(kelvox::FindForm(form.toStdString()))->setChecked(true);
            if (button) // past the case check
                dialog.findChild<QPushButton *>(QLatin1String(button))->click();
            else
                dialog.accept();
            // A click on cbtnClose may leave a result other than Accepted; the prompter gets
            // whatever the dialog set.
            return dialog.result();
        };
    };
    // ticks builds the expected FormSelection by setting the FindForm index of each named form.
    const auto ticks = [](QStringList forms) {
        kelvox::FormSelection ticked{};
        for (const QString &form : forms)
            ticked[static_cast<size_t>(kelvox::FindForm(form.toStdString()))] = true;
        return ticked;
    };
    // The Smith file name holds an ampersand and an apostrophe; the store check below confirms
    // that no case name at all appears in printforms.ini.
    const QString smith = fixture.home() + QStringLiteral("/Smith & O'Brien.kvx");
    const QString jones = fixture.home() + QStringLiteral("/Jones.kvx");

    window.openCase().setFileName(smith);
    prompter.dialogs.push_back(tickAndClose({"18.1", "18.9", "HEA2757"}, nullptr));
    window.actions().Print->trigger();
    window.openCase().setFileName(jones);
    prompter.dialogs.push_back(tickAndClose({"18.3"}, "cbtnClose")); // closing keeps the ticks too
    window.actions().Print->trigger();
    prompter.dialogs.push_back(tickAndClose({"18.3"}, "cbtnClose"));
    window.actions().Print->trigger();
    window.openCase().setFileName(smith);
    prompter.dialogs.push_back(tickAndClose({}, "cbtnClose"));
    window.actions().Print->trigger();
    QCOMPARE(prompter.unexpected, 0);
    // In order: Smith's first dialog starts empty, Jones's first starts empty, Jones's second
    // starts with Jones's 18.3, and Smith's second starts with Smith's three forms rather than
    // Jones's last choice.
    QCOMPARE(shown, (QList<kelvox::FormSelection>{kelvox::FormSelection{}, kelvox::FormSelection{}, ticks({"18.3"}),
                                                  ticks({"18.1", "18.9", "HEA2757"})}));

    QFile store(QDir(window.state().SettingsFolder).filePath(QStringLiteral("printforms.ini")));
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray text = store.readAll();
    // On failure the message prints the store's whole text.
    QVERIFY2(!text.contains("Smith") && !text.contains("Jones"), text.constData());

    // A later run reads them back.
    const PrintChoices later;
    // A new PrintChoices reads only from the settings folder: Jones gets 18.3 back, and Smith gets
    // an empty selection because its last dialog was closed with nothing ticked.
    QCOMPARE(later.of(window.state().SettingsFolder, jones), ticks({"18.3"}));
    QCOMPARE(later.of(window.state().SettingsFolder, smith), kelvox::FormSelection{});
}

int main(int argc, char **argv)
{
    // The KelvoxApplication must exist before qExec runs the slots, because the tests create
    // widgets.
    KelvoxApplication app(argc, argv);
    tst_PrintCommand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PrintCommand.moc"
