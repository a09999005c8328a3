/*
 * Exercises the form-selection dialog and the print path around it. It covers TfrmSelectedForms on
 * its own (captions, tabs, notes, force and mark boxes, the nothing-ticked check),
 * SendToWordProcessor from the dialog through recalculation to the RTF work file,
 * LaunchWordProcessor's choice of program and its failure message, and RtfOpener's choice of what
 * can show the forms. TestPrompter is given a queue of handlers, each receiving the next dialog
 * and returning its result, and it records the questions it is asked. TestDesktop records files
 * opened and programs started, and can be told to fail. CollectingSink gathers the reported
 * message codes.
 */
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/output/RtfOpener.h"
#include "app/output/SendToWordProcessor.h"
#include "app/output/TfrmSelectedForms.h"
#include "app/platform/Desktop.h"
#include "app/platform/KelvoxApplication.h"
#include "core/answers/Answers.h"
#include "core/messages/CollectingSink.h"
#include "core/output/TextMeasurer.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Reports a width of zero for any text, so the written RTF does not depend on the font metrics of
// the machine running the tests.
class ZeroMeasurer final : public kelvox::TextMeasurer {
public:
    double TextWidth(const std::string &, const std::string &, double) const override { return 0; }
};

// On the indicator: a box's middle may lie beyond its text, where a click does nothing.
void ClickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Holds the PAGEn.RTF and PAGEn.DAT fixtures; most calls pass it as the first two folders of the
// folder triple.
const QString kRtfDir = QStringLiteral(KELVOX_TEST_DATA_DIR "/rtf");

} // namespace

class tst_SelectedForms final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogDependsOnWord_data();
    void dialogDependsOnWord();
    void boxesFollowTheFormTable();
    void checkAllFromTheContextMenuAndShortcut();
    void cancellingNeitherRecalculatesNorWrites();
    void confirmingWritesTheWorkFileAndLaunches_data();
    void confirmingWritesTheWorkFileAndLaunches();
    void nothingTickedWritesNothing();
    void launchFailureShowsMessage1155();
    void unreadableTemplateStopsBeforeTheWorkFile();
    void markBoxFollowsTheDefaultButtonUntilChanged();
    void selectAllClearAndNothingTicked();
    void whatShowsTheForms_data();
    void whatShowsTheForms();
    void dialogOffersPreviewWhenNothingCanShowTheForms();
    void noLockOutlivesALaunch();
    void screenshot();
};

using Host = TfrmSelectedForms::Host;

// Each row gives the detection inputs (Word found, Word forced, host) and what the dialog should
// show. noteStart is the opening of the note, which names WordPad on Windows, TextEdit on a Mac
// and the passed writer name elsewhere.
void tst_SelectedForms::dialogDependsOnWord_data()
{
    QTest::addColumn<bool>("wordFound");
    QTest::addColumn<bool>("forceWord");
    QTest::addColumn<int>("host");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("noteStart"); // empty: no note
    QTest::addColumn<bool>("forceBoxShown");
    QTest::addColumn<bool>("forceBoxTicked");

    QTest::newRow("word found") << true << false << int(Host::Windows) << "Preview and Print"
                                << "Preview/Print"
                                << "" << false << false;
    QTest::newRow("word found and forced") << true << true << int(Host::Windows) << "Preview and Print"
                                           << "Preview/Print"
                                           << "" << false << false;
    // Forcing Word that was not found shows and ticks the force box and warns that Word must be
    // owned. When Word was found, the box stays hidden even if forced.
    QTest::newRow("word forced, not found") << false << true << int(Host::Other) << "Preview and Print"
                                            << "Preview/Print"
                                            << "Previewing is done via MS Word. You must own" << true << true;
    QTest::newRow("wordpad") << false << false << int(Host::Windows) << "Preview Selected Forms"
                             << "Print/Preview"
                             << "Printing and previewing are done via WordPad. Set WordPad's" << true << false;
    QTest::newRow("textedit") << false << false << int(Host::Mac) << "Preview Selected Forms"
                              << "Print/Preview"
                              << "Printing and previewing are done via TextEdit." << true << false;
    QTest::newRow("other desktop") << false << false << int(Host::Other) << "Preview Selected Forms"
                                   << "Print/Preview"
                                   << "Printing and previewing are done via Some Writer," << true << false;
}

void tst_SelectedForms::dialogDependsOnWord()
{
    QFETCH(bool, wordFound);
    QFETCH(bool, forceWord);
    QFETCH(int, host);
    QFETCH(QString, title);
    QFETCH(QString, okText);
    QFETCH(QString, noteStart);
    QFETCH(bool, forceBoxShown);
    QFETCH(bool, forceBoxTicked);

    // The arguments are whether Word was found, whether it is forced, the host, and the writer
    // name the note uses on other desktops.
    TfrmSelectedForms dialog(wordFound, forceWord, Host(host), QStringLiteral("Some Writer"));
    QCOMPARE(dialog.windowTitle(), title);
    QCOMPARE(dialog.findChild<QPushButton *>("cbtnOk")->text(), okText);
    QCOMPARE(dialog.findChild<QPushButton *>("cbtnClose")->text(), QStringLiteral("Close"));
    auto *tabs = dialog.findChild<QTabWidget *>("tabForms");
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Minors"));
    auto *important = dialog.findChild<QLabel *>("lblImportantNote");
    auto *note = dialog.findChild<QLabel *>("lblNote");
    QCOMPARE(!important->isHidden(), !noteStart.isEmpty());
    QCOMPARE(!note->isHidden(), !noteStart.isEmpty());
    QCOMPARE(important->text(), QStringLiteral("Important Note:"));
    if (!noteStart.isEmpty())
        QVERIFY2(note->text().startsWith(noteStart), qPrintable(note->text()));
    auto *force = dialog.findChild<QCheckBox *>("cbxForceWord");
    QCOMPARE(!force->isHidden(), forceBoxShown);
    QCOMPARE(force->isChecked(), forceBoxTicked);
    // Every form box starts unticked, whatever the inputs.
    for (int form = 0; form < kelvox::kFormCount; ++form)
        QVERIFY(!dialog.formBox(form)->isChecked());

    dialog.accept();
    // forceWord() reports a tick only when the box was shown. In the word-found-and-forced row the
    // flag went in true, but the hidden box makes it come out false.
    QCOMPARE(dialog.forceWord(), forceBoxShown && forceBoxTicked);
}

void tst_SelectedForms::boxesFollowTheFormTable()
{
    TfrmSelectedForms dialog(false, false, Host::Other, QStringLiteral("x"));
    // Maps each table tab to the object name of its page; any tab other than Minors or Adults goes
    // to the miscellaneous page.
    const auto pageOf = [](kelvox::FormTab tab) {
        return tab == kelvox::FormTab::Minors   ? QStringLiteral("tabMinors")
               : tab == kelvox::FormTab::Adults ? QStringLiteral("tabAdults")
                                                : QStringLiteral("tabMiscellaneous");
    };
    int boxes = 0;
    for (int form = 0; form < kelvox::kFormCount; ++form) {
        // FormTable is indexed by form number, so box n must match entry n's caption and page.
        const kelvox::FormEntry &entry = kelvox::FormTable()[static_cast<size_t>(form)];
        QCheckBox *box = dialog.formBox(form);
        QVERIFY2(box, entry.BoxName);
        QCOMPARE(box->text(), QString::fromUtf8(entry.Caption));
        QCOMPARE(box->parentWidget()->objectName(), pageOf(entry.Tab));
        ++boxes;
    }
    // The force box and the mark box are the only other ones.
    QCOMPARE(dialog.findChildren<QCheckBox *>().size(), boxes + 2);
    QCOMPARE(dialog.findChild<QCheckBox *>("cbxMarkOverrides")->text(), QStringLiteral("Mark overridden answers"));
}

void tst_SelectedForms::checkAllFromTheContextMenuAndShortcut()
{
    TfrmSelectedForms dialog(false, false, Host::Other, QStringLiteral("x"));
    auto *tabs = dialog.findChild<QTabWidget *>("tabForms");
    // ActionsContextMenu makes the tab widget's own actions its right-click menu, so the single
    // action is both the menu entry and the Ctrl+A shortcut.
    QCOMPARE(tabs->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(tabs->actions().size(), 1);
    QAction *checkAll = tabs->actions().first();
    QCOMPARE(checkAll->text(), QStringLiteral("Test - Check All"));
    QCOMPARE(checkAll->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Ctrl+A on the dialog reaches the action's shortcut. It ticks every form box but leaves the
    // force box alone.
    QTest::keyClick(&dialog, Qt::Key_A, Qt::ControlModifier);
    for (int form = 0; form < kelvox::kFormCount; ++form)
        QVERIFY(dialog.formBox(form)->isChecked());
    QVERIFY(!dialog.findChild<QCheckBox *>("cbxForceWord")->isChecked());
}

void tst_SelectedForms::cancellingNeitherRecalculatesNorWrites()
{
    TestPrompter prompter;
    TestDesktop desktop;
    QTemporaryDir settings;
    kelvox::TAnswer answers;
    ZeroMeasurer measurer;
    bool forceWord = true;
    int recalcs = 0;
    // Ticks everything, then posts the Close click with a zero-delay timer, which fires only once
    // exec's event loop is running.
    prompter.dialogs.push_back([](QDialog &d) {
        static_cast<TfrmSelectedForms &>(d).CheckAll();
        QTimer::singleShot(0, &d, [&d] { QTest::mouseClick(d.findChild<QPushButton *>("cbtnClose"), Qt::LeftButton); });
        return d.exec();
    });
    // The folder triple ends with the settings folder, where the work file would go. forceWord is
    // passed by reference, and the last argument is the recalculation callback, counted here.
    const QString file = SendToWordProcessor(nullptr, answers, measurer, {kRtfDir, kRtfDir, settings.path()}, false,
                                             forceWord, [&] { ++recalcs; });
    // Close counts as cancelling even with every form ticked: no file name comes back, and the
    // caller's true forceWord is left as it was.
    QVERIFY(file.isEmpty());
    QCOMPARE(recalcs, 0);
    QVERIFY(forceWord);
    QVERIFY(QDir(settings.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(desktop.opened.isEmpty() && desktop.programs.isEmpty());
}

// tickForce is what the handler leaves in the force box, and forceAfter is what forceWord must
// hold afterwards. program is the executable expected to start, or empty when the file goes
// through the desktop's opener.
void tst_SelectedForms::confirmingWritesTheWorkFileAndLaunches_data()
{
    QTest::addColumn<bool>("wordFound");
    QTest::addColumn<bool>("tickForce");
    QTest::addColumn<bool>("forceAfter");
    QTest::addColumn<QString>("program"); // empty: opened through the desktop

    QTest::newRow("desktop program") << false << false << false << "";
    QTest::newRow("word forced") << false << true << true << "WINWORD.EXE";
    // With Word found the force box is hidden, so ticking it does not count and the flag is
    // cleared. WINWORD.EXE is still started because Word was found.
    QTest::newRow("word found clears force") << true << true << false << "WINWORD.EXE";
}

void tst_SelectedForms::confirmingWritesTheWorkFileAndLaunches()
{
    QFETCH(bool, wordFound);
    QFETCH(bool, tickForce);
    QFETCH(bool, forceAfter);
    QFETCH(QString, program);

    TestPrompter prompter;
    TestDesktop desktop;
    kelvox::CollectingSink sink;
    QTemporaryDir settings;
    kelvox::TAnswer answers;
    answers.Set(3, 0, 3,
                "Ren\xC3\xA9"
                "e {Doe}");
    answers.NoOf18_9 = 2;
    answers.Set(12, 1, 150, "second listing page");
    ZeroMeasurer measurer;
    // Starting forceWord opposite to tickForce proves the result comes from the dialog. In the
    // first row it starts true, the shown box starts ticked, the handler unticks it, and forceWord
    // ends false.
    bool forceWord = !tickForce;
    int recalcs = 0;
    prompter.dialogs.push_back([&](QDialog &d) {
        auto &dialog = static_cast<TfrmSelectedForms &>(d);
        QTimer::singleShot(0, &d, [&] {
            ClickBox(dialog.formBox(kelvox::FindForm("18.1")));
            ClickBox(dialog.formBox(kelvox::FindForm("18.9")));
            auto *force = dialog.findChild<QCheckBox *>("cbxForceWord");
            if (!force->isHidden() && force->isChecked() != tickForce)
                ClickBox(force);
            force->setChecked(tickForce); // a hidden box still does not count
            QTest::mouseClick(dialog.findChild<QPushButton *>("cbtnOk"), Qt::LeftButton);
        });
        return d.exec();
    });
    // The account's closing page has no fixture template: copy one in.
    QTemporaryDir templates;
    for (const char *name : {"PAGE3.RTF", "PAGE3.DAT", "PAGE12.RTF", "PAGE12.DAT", "PAGE14.RTF", "PAGE14.DAT"})
        QVERIFY(QFile::copy(kRtfDir + "/" + name, templates.filePath(QString::fromLatin1(name))));
    QVERIFY(QFile::copy(kRtfDir + "/PAGE3.RTF", templates.filePath("PAGE13.RTF")));
    QVERIFY(QFile::copy(kRtfDir + "/PAGE3.DAT", templates.filePath("PAGE13.DAT")));

    const QString file =
        SendToWordProcessor(nullptr, answers, measurer, {templates.path(), templates.path(), settings.path()},
                            wordFound, forceWord, [&] { ++recalcs; });
    QCOMPARE(prompter.unexpected, 0);
    // Confirming recalculates exactly once before writing.
    QCOMPARE(recalcs, 1);
    QCOMPARE(forceWord, forceAfter);
    // The work file always has the fixed name send_temp.RTF in the settings folder.
    QCOMPARE(file, QDir(settings.path()).filePath("send_temp.RTF"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QCOMPARE(written.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFileDevice::Permissions());
    // The answer sits between the colour switches \cf2 and \cf0, and the line ends in CRLF.
    QVERIFY(bytes.contains("Name: \\cf2 Ren\\u233?e \\{Doe\\}\\cf0 \\par\r\n"));
    QVERIFY2(bytes.contains("ACCOUNT CONTINUED second listing page"), bytes.constData());
    QCOMPARE(bytes.count("\\page "), 3);
    // Every newline belongs to a CRLF pair and no blank line appears, so no bare LF was written.
    QVERIFY(!bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"));
    // Every byte is 7-bit ASCII, so non-ASCII text can only reach the file as RTF escapes.
    QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    QVERIFY(sink.Codes().empty());

    // With no program expected, the route depends on this machine. If RtfOpener::find() yields a
    // program, it is started with the file as its last argument; otherwise the desktop opens the
    // file.
    if (program.isEmpty()) {
        const RtfOpener opener = RtfOpener::find();
        if (opener.program.isEmpty()) {
            QCOMPARE(desktop.opened, QStringList{file});
        } else {
            QCOMPARE(desktop.programs, QStringList{opener.program});
            QCOMPARE(desktop.argumentLists.value(0).last(), file);
        }
    } else {
        QCOMPARE(desktop.programs, QStringList{program});
        QCOMPARE(desktop.argumentLists.value(0), QStringList{file});
        QVERIFY(desktop.opened.isEmpty());
    }
}

void tst_SelectedForms::nothingTickedWritesNothing()
{
    TestPrompter prompter;
    TestDesktop desktop;
    QTemporaryDir settings;
    kelvox::TAnswer answers;
    ZeroMeasurer measurer;
    bool forceWord = false;
    int recalcs = 0;
    prompter.dialogs.push_back([](QDialog &d) {
        d.accept();
        return d.result();
    });
    QVERIFY(SendToWordProcessor(nullptr, answers, measurer, {kRtfDir, kRtfDir, settings.path()}, false, forceWord, [&] {
                ++recalcs;
            }).isEmpty());
    // Confirming with nothing ticked still runs the recalculation once, unlike Close, but no work
    // file is written and nothing is launched.
    QCOMPARE(recalcs, 1);
    QVERIFY(QDir(settings.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(desktop.opened.isEmpty() && desktop.programs.isEmpty());
}

void tst_SelectedForms::launchFailureShowsMessage1155()
{
    TestDesktop desktop;
    // Every launch below fails, so each of the four calls must report message 11550, whichever way
    // it starts the file.
    desktop.succeed = false;
    kelvox::CollectingSink sink;
    const RtfOpener opener{QStringLiteral("Writer"), QStringLiteral("/usr/bin/writer")};
    // The four calls cover each launch route. An opener with a program runs it with --writer and
    // the path. An empty opener asks the desktop to open the path. A Windows host without forced
    // Word runs WORDPAD.EXE. Forced Word on a Mac runs WINWORD.EXE.
    LaunchWordProcessor("/tmp/send_temp.RTF", "/tmp", false, Host::Other, opener);
    LaunchWordProcessor("/tmp/send_temp.RTF", "/tmp", false, Host::Other, RtfOpener{});
    LaunchWordProcessor("send_temp.RTF", "/tmp", false, Host::Windows, opener);
    LaunchWordProcessor("send_temp.RTF", "/tmp", true, Host::Mac, opener);
    QCOMPARE(sink.Codes(), (std::vector<std::uint16_t>{11550, 11550, 11550, 11550}));
    QCOMPARE(desktop.programs, (QStringList{"/usr/bin/writer", "WORDPAD.EXE", "WINWORD.EXE"}));
    QCOMPARE(desktop.argumentLists.value(0), (QStringList{"--writer", "/tmp/send_temp.RTF"}));
    QCOMPARE(desktop.opened, QStringList{"/tmp/send_temp.RTF"});
    desktop.succeed = true;
    sink.Clear();
    // Once launches succeed again, the desktop route reports nothing.
    LaunchWordProcessor("/tmp/send_temp.RTF", "/tmp", false, Host::Other, RtfOpener{});
    QVERIFY(sink.Codes().empty());
}

void tst_SelectedForms::unreadableTemplateStopsBeforeTheWorkFile()
{
    TestPrompter prompter;
    TestDesktop desktop;
    QTemporaryDir settings;
    QTemporaryDir empty;
    kelvox::TAnswer answers;
    ZeroMeasurer measurer;
    bool forceWord = false;
    prompter.dialogs.push_back([](QDialog &d) {
        static_cast<TfrmSelectedForms &>(d).CheckAll();
        d.accept();
        return d.result();
    });
    // An empty template folder makes SendToWordProcessor throw std::runtime_error. The checks
    // after it show this happens before the work file is created or anything is launched.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, SendToWordProcessor(nullptr, answers, measurer,
                                                                     {empty.path(), empty.path(), settings.path()},
                                                                     false, forceWord, [] {}));
    QVERIFY(QDir(settings.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(desktop.opened.isEmpty() && desktop.programs.isEmpty());
}

// Left alone, the mark box shows what the default button makes; once the
// user changes it, it holds for every button.
void tst_SelectedForms::markBoxFollowsTheDefaultButtonUntilChanged()
{
    using Action = TfrmSelectedForms::Action;
    TfrmSelectedForms dialog(false, false, Host::Other, QStringLiteral("x"));
    auto *marks = dialog.findChild<QCheckBox *>("cbxMarkOverrides");
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Untouched, the box starts ticked, clears when Export PDF becomes the default, and ticks
    // again for Preview. markOverrides then answers per action and is false only for Export PDF.
    QVERIFY(marks->isChecked());
    dialog.setDefaultAction(Action::ExportPdf);
    QVERIFY(!marks->isChecked());
    dialog.setDefaultAction(Action::Preview);
    QVERIFY(marks->isChecked());
    QVERIFY(dialog.markOverrides(Action::Send) && dialog.markOverrides(Action::Preview));
    QVERIFY(!dialog.markOverrides(Action::ExportPdf));

    // After a user click, the box's state applies to every action, and later default changes no
    // longer move it, as the switch to Send shows.
    ClickBox(marks);
    QVERIFY(!marks->isChecked());
    for (Action a : {Action::Send, Action::Preview, Action::ExportPdf})
        QVERIFY(!dialog.markOverrides(a));
    dialog.setDefaultAction(Action::Send);
    QVERIFY(!marks->isChecked());
    ClickBox(marks);
    for (Action a : {Action::Send, Action::Preview, Action::ExportPdf})
        QVERIFY(dialog.markOverrides(a));
}

// Every confirming button, with nothing ticked, says so and keeps the dialog.
void tst_SelectedForms::selectAllClearAndNothingTicked()
{
    TestPrompter prompter;
    TfrmSelectedForms dialog(false, false, Host::Other, QStringLiteral("LibreOffice Writer"));
    int checks = 0;
    // The hook counts its calls. The nothing-ticked check must turn every button down before the
    // hook is ever reached.
    dialog.setBeforeConfirm([&](TfrmSelectedForms::Action, const kelvox::FormSelection &) {
        ++checks;
        return TfrmSelectedForms::Verdict::Stay;
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton *>("cbtnSelectAll")->click();
    const kelvox::FormSelection all = dialog.selection();
    QVERIFY(std::all_of(all.begin(), all.end(), [](bool t) { return t; }));
    dialog.findChild<QPushButton *>("cbtnClear")->click();
    QCOMPARE(dialog.selection(), kelvox::FormSelection{});

    // Each confirming button is paired with the title of the question it raises when nothing is
    // ticked.
    const QList<std::pair<QString, QString>> buttons{
        {"cbtnOk", "Print"}, {"cbtnPreview", "Print Preview"}, {"cbtnExportPdf", "Export PDF"}};
    for (const auto &[button, title] : buttons) {
        dialog.findChild<QPushButton *>(button)->click();
        QVERIFY(dialog.isVisible());
        // Reading the last question only when one exists turns a missing question into a title
        // mismatch rather than an access past the end.
        QCOMPARE(prompter.questions.size() > 0 ? prompter.questions.back().title : QString(), title);
    }
    // Return goes through the default button and raises a fourth question.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompter.questions.size(), 4);
    QCOMPARE(prompter.questions.front().text,
             QStringLiteral("No form is ticked. Tick the forms you want, or press Close."));
    QCOMPARE(checks, 0);

    // With one form ticked, the button passes the check and reaches the hook once, raising no new
    // question.
    ClickBox(dialog.formBox(kelvox::FindForm("18.3")));
    dialog.findChild<QPushButton *>("cbtnExportPdf")->click();
    QCOMPARE(checks, 1);
    QCOMPARE(prompter.questions.size(), 4);
}

void tst_SelectedForms::whatShowsTheForms_data()
{
    // soffice picks the files the test creates: a soffice file, plus libvclplug_genlo.so beside it
    // for "windows". chosen is the user's pick, display says whether a display exists, and says is
    // a fragment expected in cannotShow.
    QTest::addColumn<QString>("soffice"); // "windows": with a front end; "headless": without
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("registered");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("runsSoffice");
    QTest::addColumn<QString>("says"); // part of why nothing can show them; empty: something can

    QTest::newRow("writer with windows") << "windows"
                                         << ""
                                         << "" << true << "LibreOffice Writer" << true << "";
    // A chosen program wins over a registered one and over soffice, which is then not run.
    QTest::newRow("the user's choice first") << "windows"
                                             << "AbiWord"
                                             << "LibreOffice Writer" << true << "AbiWord" << false << "";
    // A soffice without a front end gives way to a registered program.
    QTest::newRow("headless writer, another registered") << "headless"
                                                         << ""
                                                         << "AbiWord" << true << "AbiWord" << false << "";
    // With only a headless soffice, soffice is still run, but cannotShow explains the missing
    // front end.
    QTest::newRow("headless writer only") << "headless"
                                          << ""
                                          << "" << true << "LibreOffice Writer" << true << "has no desktop front end";
    QTest::newRow("nothing") << ""
                             << ""
                             << "" << true << "LibreOffice Writer" << false << "is not installed";
    // Without a display, soffice is run under the LibreOffice Writer name even over a chosen
    // program, and cannotShow still explains why nothing can show the forms.
    QTest::newRow("no display") << "windows"
                                << "AbiWord"
                                << "" << false << "LibreOffice Writer" << true << "without a display";
}

void tst_SelectedForms::whatShowsTheForms()
{
    QFETCH(QString, soffice);
    QFETCH(QString, chosen);
    QFETCH(QString, registered);
    QFETCH(bool, display);
    QFETCH(QString, name);
    QFETCH(bool, runsSoffice);
    QFETCH(QString, says);

    QTemporaryDir office;
    QString program;
    if (!soffice.isEmpty()) {
        program = office.filePath(QStringLiteral("soffice"));
        // Empty, non-executable files are enough for decide to count soffice and its front end as
        // present.
        QFile(program).open(QIODevice::WriteOnly);
        if (soffice == QLatin1String("windows"))
            QFile(office.filePath(QStringLiteral("libvclplug_genlo.so"))).open(QIODevice::WriteOnly);
    }
    const RtfOpener opener = RtfOpener::decide(program, chosen, registered, display);
    QCOMPARE(opener.name, name);
    QCOMPARE(opener.program, runsSoffice ? program : QString());
    QCOMPARE(opener.cannotShow.isEmpty(), says.isEmpty());
    // contains() with an empty fragment is always true, so in rows where something can show the
    // forms the check above does the work.
    QVERIFY2(opener.cannotShow.contains(says), qPrintable(opener.cannotShow));
    // The not-installed explanation also gives the apt command that installs Writer.
    if (says.contains(QLatin1String("install")))
        QVERIFY(opener.cannotShow.contains(QLatin1String("sudo apt install libreoffice-writer")));
}

void tst_SelectedForms::dialogOffersPreviewWhenNothingCanShowTheForms()
{
    const QString why = QStringLiteral("No word processor can show the forms: nothing here.");
    // The last argument is the reason nothing can show the forms. Passing it disables OK and makes
    // Preview the default, even though Send is asked for below.
    TfrmSelectedForms dialog(false, false, Host::Other, QStringLiteral("LibreOffice Writer"), nullptr, why);
    dialog.setDefaultAction(TfrmSelectedForms::Action::Send);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.findChild<QLabel *>("lblNote")->text(), why);
    QVERIFY(dialog.findChild<QLabel *>("lblNote")->isVisible());
    QVERIFY(!dialog.findChild<QPushButton *>("cbtnOk")->isEnabled());
    QVERIFY(dialog.findChild<QPushButton *>("cbtnPreview")->isDefault());
    QVERIFY(dialog.findChild<QPushButton *>("cbtnExportPdf")->isEnabled());
    ClickBox(dialog.formBox(0));
    // Return with one form ticked accepts through the default button, so the recorded action is
    // Preview.
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.action(), TfrmSelectedForms::Action::Preview);
}

// A LibreOffice that ended without removing its lock of the work file would
// make the next one ask whether the document is in use.
void tst_SelectedForms::noLockOutlivesALaunch()
{
    TestDesktop desktop;
    kelvox::CollectingSink sink;
    QTemporaryDir settings;
    const QString work = settings.filePath(QStringLiteral("send_temp.RTF"));
    const QString lock = settings.filePath(QStringLiteral(".~lock.send_temp.RTF#"));
    QCOMPARE(RtfOpener::lockFileOf(work), lock);
    const RtfOpener writer{QStringLiteral("LibreOffice Writer"), QStringLiteral("/usr/bin/soffice")};
    // A stale lock is created before each launch and must be gone afterwards, whether the launch
    // succeeds or fails.
    for (bool succeed : {true, false}) {
        QFile(lock).open(QIODevice::WriteOnly);
        desktop.succeed = succeed;
        LaunchWordProcessor(work, settings.path(), false, Host::Other, writer);
        QVERIFY(!QFile::exists(lock));
    }
    // Only the failed launch reports 11550, and its text names the opener.
    QCOMPARE(sink.Codes(), std::vector<std::uint16_t>{11550});
    QVERIFY(sink.Messages().back().CallerText.find("LibreOffice Writer could not be started") != std::string::npos);
}

// Not a check: with KELVOX_SCREENSHOT_DIR set, saves the dialog as it opens.
void tst_SelectedForms::screenshot()
{
    const QString dir = qEnvironmentVariable("KELVOX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("KELVOX_SCREENSHOT_DIR not set");
    TfrmSelectedForms dialog(false, false, Host::Other, QStringLiteral("LibreOffice Writer"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(QDir(dir).filePath(QStringLiteral("print-dialog.png"))));
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    tst_SelectedForms test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SelectedForms.moc"
