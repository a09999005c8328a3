/*
 * Drives the PDF export, print and preview paths of the main window against LibreOffice and
 * poppler-utils, or against a shell script put first on PATH as soffice. Each slot builds its own
 * MainFixture, TestPrompter and TestDesktop; the prompter's queued dialog handlers, file names and
 * message answers are filled before an action is triggered and used in order as the action opens
 * dialogs, and it records questions, dialog classes and file-dialog filters and starts. The
 * desktop records programs launched and files opened. Written PDFs are read back through pdfinfo
 * and pdftotext, and the RTF handed to the converter through copies the script keeps aside.
 */
#include "MainFixture.h"
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/output/PdfExport.h"
#include "app/output/TfrmPrintPreview.h"
#include "app/output/TfrmSelectedForms.h"
#include "app/platform/KelvoxApplication.h"
#include "app/shell/StatusFeedback.h"
#include "core/output/PrtSend.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfView>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Each slot builds its own fixture and prompter; the slots that change PATH put it back before
// they finish.
class tst_PdfExport final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportAndPreviewShowTheSamePages();
    void withoutLibreOfficeTheUserIsToldWhatToInstall_data();
    void withoutLibreOfficeTheUserIsToldWhatToInstall();
    void cancelStopsLibreOfficeAndKeepsTheOldFile();
    void officeWithoutOutputIsAFailure();
    void suggestionFollowsTheCase_data();
    void suggestionFollowsTheCase();
    void overridesAreMarkedWhereTheUserReviews_data();
    void overridesAreMarkedWhereTheUserReviews();
};

namespace {

// Forms ticked in the export and preview runs; their page count sets the expected length of each
// PDF there.
const QStringList kThreeForms{QStringLiteral("GenInfo"), QStringLiteral("18.0"), QStringLiteral("18.1")};

// Marks each named form at the index FindForm returns, as the dialog ticks it, so SelectedPages
// can give the expected page count.
kelvox::FormSelection Ticked(const QStringList &forms)
{
    kelvox::FormSelection ticked{};
    for (const QString &form : forms)
        ticked[static_cast<size_t>(kelvox::FindForm(form.toStdString()))] = true;
    return ticked;
}

// Ticks the forms and confirms: with the named button, or with Enter (the
// default button) when none is named.
std::function<int(QDialog &)> Confirm(const QStringList &forms, const QString &button = QString())
{
    // Casts to TfrmSelectedForms, ticks each form's box, shows the dialog so the key press or
    // click reaches it, and returns its result as the dialog's answer.
    return [forms, button](QDialog &d) {
        auto &dialog = static_cast<TfrmSelectedForms &>(d);
        for (const QString &form : forms)
            dialog.formBox(kelvox::FindForm(form.toStdString()))->setChecked(true);
        dialog.show();
        if (button.isEmpty())
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            dialog.findChild<QPushButton *>(button)->click();
        return dialog.result();
    };
}

// The case check lists what the fixture case lacks; the user goes on.
std::function<int(QDialog &)> GoOnPastTheCheck()
{
    // Clicks cbtnGoOn on the case check and returns that dialog's result.
    return [](QDialog &d) {
        d.findChild<QPushButton *>(QStringLiteral("cbtnGoOn"))->click();
        return d.result();
    };
}

// Starts the program, waits up to 60000 ms and returns its standard output only; a program that
// cannot start gives an empty string.
QString Tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Looks for pdfinfo's "Pages:" line and skips those six characters: "Pages:          3" gives 3.
// With no such line, as when the tool is missing or the file is no PDF, the count is -1.
int PageCount(const QString &pdf)
{
    const QString info = Tool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// simplified collapses whitespace and line breaks to single spaces, so titles that wrap across
// lines still match.
QString Text(const QString &pdf)
{
    return Tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
}

// An absent or unreadable file reads as an empty array.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Alive and not yet reaped counts as running; a zombie does not.
bool Running(qint64 pid)
{
    // The state letter follows ") " after the command name, and the last ')' is used since the
    // name may hold one: in "1234 (sleep) S", end is 11 and index 13 holds S. A pid with no stat
    // file reads empty and counts as not running.
    const QByteArray stat = Contents(QStringLiteral("/proc/%1/stat").arg(pid));
    const int end = stat.lastIndexOf(')');
    return end > 0 && stat.size() > end + 2 && stat.at(end + 2) != 'Z';
}

// A folder with a stand-in "soffice" that runs `script`, and a PATH of only it
// and the basic tools.
class FakeOffice final {
public:
    // Saves PATH, writes the script under a shebang with owner-only read, write and execute, then
    // points PATH at this folder and the system binaries so this script is the soffice found.
    explicit FakeOffice(const QByteArray &script) : m_path(qgetenv("PATH"))
    {
        QFile file(m_dir.filePath(QStringLiteral("soffice")));
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + script);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("PATH", (m_dir.path() + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());
        // A LibreOffice that opens windows, as scripts/setup installs it.
        QFile(m_dir.filePath(QStringLiteral("libvclplug_genlo.so"))).open(QIODevice::WriteOnly);
    }
    // Puts PATH back; the folder, a member, is removed after the body runs.
    ~FakeOffice() { qputenv("PATH", m_path); }
    // A path inside the folder that holds the script.
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};

// True only when all three programs are on PATH; the first slot is skipped otherwise.
bool HaveTools()
{
    for (const char *tool : {"soffice", "pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

} // namespace

void tst_PdfExport::exportAndPreviewShowTheSamePages()
{
    if (!HaveTools())
        QSKIP("needs LibreOffice and poppler-utils");
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    auto *petitioner = fixture.control<QLineEdit>(QStringLiteral("edtPetitioner1"));
    QVERIFY(petitioner);
    // The typed petitioner name gives the PDF text a value to look for.
    fixture.typeAndLeave(petitioner, QStringLiteral("Marguerite Quillfeather"));

    // File > Export PDF: Enter confirms with Export PDF; a name without an
    // extension gets ".pdf".
    QTemporaryDir out;
    // Queued in the order the action asks: form choice confirmed with Enter, the case check, then
    // a file name given without extension.
    prompter.dialogs.push_back(Confirm(kThreeForms));
    prompter.dialogs.push_back(GoOnPastTheCheck());
    prompter.fileNames.push_back(out.filePath(QStringLiteral("three forms")));
    window.actions().ExportPdf->trigger();
    QCOMPARE(prompter.unexpected, 0);
    QCOMPARE(prompter.questions.size(), 0);
    // The file dialog offers only PDF files and starts at Untitled.pdf for this unsaved case.
    QCOMPARE(prompter.fileDialogFilters, QStringList{QStringLiteral("PDF Files (*.pdf)")});
    QVERIFY2(prompter.fileDialogStarts.value(0).endsWith(QStringLiteral("/Untitled.pdf")),
             qPrintable(prompter.fileDialogStarts.value(0)));
    // Export launches no program and opens no file.
    QVERIFY(desktop.programs.isEmpty() && desktop.opened.isEmpty());

    const QString pdf = out.filePath(QStringLiteral("three forms.pdf"));
    QVERIFY(Contents(pdf).startsWith("%PDF"));
    const QString note = window.feedback().note();
    // The status note links to the written file.
    QVERIFY2(note.startsWith(QStringLiteral("PDF written to <a href=")) && note.contains(pdf), qPrintable(note));
    // The PDF is written with no read permission for group or others.
    QCOMPARE(QFile::permissions(pdf) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    const int pages = PageCount(pdf);
    // The page count must equal what SelectedPages gives for the three forms with this case's
    // answers.
    QCOMPARE(pages, static_cast<int>(kelvox::SelectedPages(Ticked(kThreeForms), window.answers()).size()));
    const QString text = Text(pdf);
    for (const char *expected : {"GENERAL INFORMATION WORKSHEET", "FORM 18.0 - PETITION FOR ADOPTION OF MINOR",
                                 "FORM 18.1 - JUDGMENT ENTRY SETTING HEARING", "Marguerite Quillfeather"})
        QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
    // 18.2 was not ticked, so it must not appear.
    QVERIFY(!text.contains(QStringLiteral("18.2")));

    // The print dialog's Preview: the same pages, navigation and zoom, and
    // Send from there launches the word processor once.
    int shown = -1;
    prompter.dialogs.push_back(Confirm(kThreeForms, QStringLiteral("cbtnPreview")));
    prompter.dialogs.push_back(GoOnPastTheCheck());
    // Each failed check in the preview returns its own negative number instead of the dialog's
    // result. currentPage counts from 0, so after Last then Prior it is shown minus 2.
    prompter.dialogs.push_back([&](QDialog &d) {
        auto &preview = static_cast<TfrmPrintPreview &>(d);
        preview.show();
        shown = preview.pageCount();
        auto *label = preview.findChild<QLabel *>(QStringLiteral("lblPage"));
        const auto button = [&](const char *name) { return preview.findChild<QPushButton *>(QLatin1String(name)); };
        if (label->text() != QStringLiteral("Page 1 of %1").arg(shown) || button("btnPrior")->isEnabled())
            return -1;
        button("btnLast")->click();
        if (label->text() != QStringLiteral("Page %1 of %1").arg(shown) || button("btnNext")->isEnabled())
            return -2;
        button("btnPrior")->click();
        if (preview.currentPage() != shown - 2)
            return -3;
        if (!QTest::qWaitForWindowActive(&preview))
            return -5;
        QList<int> keyed;
        // Expected pages: Home 0, PageUp stays 0, PageDown 1, End shown-1, PageDown stays there,
        // PageUp shown-2; for 5 pages that is 0, 0, 1, 4, 4, 3.
        for (Qt::Key key :
             {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageDown, Qt::Key_PageUp}) {
            QTest::keyClick(preview.findChild<QPdfView *>(), key);
            keyed << preview.currentPage();
        }
        if (keyed != QList<int>{0, 0, 1, shown - 1, shown - 1, shown - 2})
            return -6;
        const double fitted = preview.shownZoom();
        button("btnZoomIn")->click();
        // Zoom In must raise the zoom by more than a fifth over the fitted one.
        if (!(preview.shownZoom() > fitted * 1.2))
            return -4;
        button("btnFitWidth")->click();
        button("btnSend")->click();
        return preview.result();
    });
    // Print goes through form choice, case check and preview, whose Send writes send_temp.RTF in
    // the settings folder.
    const QString workFile = [&] {
        window.actions().Print->trigger();
        return QDir(window.state().SettingsFolder).filePath(QStringLiteral("send_temp.RTF"));
    }();
    QCOMPARE(prompter.unexpected, 0);
    // The first two recorded classes belong to the export run, so mid(2) holds only this run's
    // dialogs.
    QCOMPARE(prompter.dialogClasses.mid(2),
             (QStringList{QStringLiteral("TfrmSelectedForms"), QStringLiteral("TfrmCaseCheck"),
                          QStringLiteral("TfrmPrintPreview")}));
    QCOMPARE(shown, pages);
    // Send launches one program or opens one file, once.
    QCOMPARE(desktop.programs.size() + desktop.opened.size(), 1);
    QVERIFY(QFile::exists(workFile));

    // File > Print Preview, then Export PDF from the preview: the PDF it
    // writes has the pages shown, and the preview closes.
    const QString fromPreview = out.filePath(QStringLiteral("from preview.pdf"));
    // Third run, from Print Preview: the preview's own Export PDF button leads to the file name
    // queued below.
    prompter.dialogs.push_back(Confirm(kThreeForms));
    prompter.dialogs.push_back(GoOnPastTheCheck());
    prompter.dialogs.push_back([](QDialog &d) {
        d.show();
        d.findChild<QPushButton *>(QStringLiteral("btnExportPdf"))->click();
        return d.result();
    });
    prompter.fileNames.push_back(fromPreview);
    window.actions().PrintPreview->trigger();
    QCOMPARE(prompter.unexpected, 0);
    // mid(5) skips the five dialogs of the two earlier runs.
    QCOMPARE(prompter.dialogClasses.mid(5),
             (QStringList{QStringLiteral("TfrmSelectedForms"), QStringLiteral("TfrmCaseCheck"),
                          QStringLiteral("TfrmPrintPreview")}));
    QCOMPARE(PageCount(fromPreview), pages);
    // Still one launch: exporting from the preview launches nothing more.
    QCOMPARE(desktop.programs.size() + desktop.opened.size(), 1);
}

void tst_PdfExport::withoutLibreOfficeTheUserIsToldWhatToInstall_data()
{
    QTest::addColumn<QString>("menu");
    QTest::newRow("export") << QStringLiteral("mnuExportPdf");
    QTest::newRow("preview") << QStringLiteral("mnuPrintPreview");
}

void tst_PdfExport::withoutLibreOfficeTheUserIsToldWhatToInstall()
{
    QFETCH(QString, menu);
    // PATH points at an empty folder so soffice cannot be found, and is put back right after the
    // trigger, before any check can return from the slot.
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", empty.path().toLocal8Bit());
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Answers the message that tells the user what to install.
    prompter.answers.push_back(QMessageBox::Ok);
    prompter.dialogs.push_back(Confirm({QStringLiteral("18.1")}));
    prompter.dialogs.push_back(GoOnPastTheCheck());
    window.findChild<QAction *>(menu)->trigger();
    qputenv("PATH", path);

    QCOMPARE(prompter.unexpected, 0);
    // Only the form choice and case check open; no file dialog follows.
    QCOMPARE(prompter.dialogClasses,
             (QStringList{QStringLiteral("TfrmSelectedForms"), QStringLiteral("TfrmCaseCheck")}));
    QCOMPARE(prompter.questions.size(), 1);
    QVERIFY(prompter.questions[0].text.contains(QStringLiteral("LibreOffice is not installed")));
    QVERIFY(prompter.questions[0].text.contains(QStringLiteral("sudo apt install libreoffice-writer")));
    QVERIFY2(prompter.fileDialogTitles.isEmpty(), "no name is asked for a PDF that cannot be made");
    QVERIFY(desktop.programs.isEmpty() && desktop.opened.isEmpty());
}

void tst_PdfExport::cancelStopsLibreOfficeAndKeepsTheOldFile()
{
    // Like LibreOffice's start script, the stand-in leaves a helper running.
    const QTemporaryDir scratch;
    const QString pids = scratch.filePath(QStringLiteral("pids"));
    // The script starts sleep 120 in the background, writes its own pid and the background pid to
    // the pids file with one space between them, and waits for it.
    FakeOffice office("sleep 120 &\necho \"$$ $!\" > '" + pids.toLocal8Bit() + "'\nwait\n");
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("case.pdf"));
    {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 the earlier export");
    }
    QTimer cancel;
    int progressSeen = 0;
    QString progressSays;
    // Every 50 ms, once the progress dialog is visible and both pids are written, the handler
    // records its title and label and clicks its button to cancel.
    connect(&cancel, &QTimer::timeout, this, [&] {
        auto *progress = window.findChild<QProgressDialog *>(QStringLiteral("dlgPdfProgress"));
        if (!progress || !progress->isVisible() || Contents(pids).count(' ') != 1)
            return;
        ++progressSeen;
        progressSays = progress->windowTitle() + QStringLiteral(": ") + progress->labelText();
        progress->findChild<QPushButton *>()->click();
    });
    cancel.start(50);
    // Print with cbtnExportPdf pressed takes the export path.
    prompter.dialogs.push_back(Confirm({QStringLiteral("GenInfo")}, QStringLiteral("cbtnExportPdf")));
    prompter.fileNames.push_back(pdf);
    QElapsedTimer clock;
    clock.start();
    window.actions().Print->trigger();
    cancel.stop();

    // The cancel must end the export well before the sleep's 120 seconds.
    QVERIFY(clock.elapsed() < 60000);
    // The progress dialog is seen and clicked exactly once.
    QCOMPARE(progressSeen, 1);
    QCOMPARE(progressSays, QStringLiteral("Export PDF: Exporting PDF\u2026"));
    QCOMPARE(prompter.unexpected, 0);
    QVERIFY2(prompter.questions.isEmpty(), "a cancel is no failure to report");
    // The earlier PDF stays as it was, and no other file, hidden ones included, is left beside it.
    QCOMPARE(Contents(pdf), QByteArray("%PDF-1.4 the earlier export"));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("case.pdf")});
    const QStringList started = QString::fromLatin1(Contents(pids)).simplified().split(QLatin1Char(' '));
    QCOMPARE(started.size(), 2);
    // Both the script's shell and its sleep must end within 3 seconds; an unreaped zombie counts
    // as ended.
    for (const QString &pid : started)
        QTRY_VERIFY2_WITH_TIMEOUT(!Running(pid.toLongLong()), qPrintable(pid + " still runs"), 3000);
}

void tst_PdfExport::officeWithoutOutputIsAFailure()
{
    // The script prints an error and exits 0 without writing any PDF; the user must still be told,
    // with that message, and the earlier file kept.
    FakeOffice office("echo 'Error: source file could not be loaded'\nexit 0\n");
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("case.pdf"));
    {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("%PDF-1.4 the earlier export");
    }
    // Answers the one failure message.
    prompter.answers.push_back(QMessageBox::Ok);
    prompter.dialogs.push_back(Confirm({QStringLiteral("GenInfo")}, QStringLiteral("cbtnExportPdf")));
    prompter.fileNames.push_back(pdf);
    window.actions().Print->trigger();

    QCOMPARE(prompter.questions.size(), 1);
    QVERIFY(prompter.questions[0].text.contains(QStringLiteral("did not make a PDF")));
    QVERIFY(prompter.questions[0].text.contains(QStringLiteral("could not be loaded")));
    QCOMPARE(Contents(pdf), QByteArray("%PDF-1.4 the earlier export"));
}

void tst_PdfExport::overridesAreMarkedWhereTheUserReviews_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("button");    // empty: Enter
    QTest::addColumn<bool>("clickMarks");   // the user changes the mark box
    QTest::addColumn<bool>("boxShown");     // the box as the dialog opens
    // Each letter stands for one RTF the test finds, R when the overridden answer is red and B
    // when it is black.
    QTest::addColumn<QString>("documents"); // what was made, in order: R red, B black

    // Print without touching the box sends a red draft; clicking the box turns the marks off.
    QTest::newRow("print, sent") << "mnuPrint"
                                 << "" << false << true << "R";
    QTest::newRow("print, marks off") << "mnuPrint"
                                      << "" << true << true << "B";
    // Pressing export from the print dialog gives black even though the box opens ticked.
    QTest::newRow("print, export pressed") << "mnuPrint"
                                           << "cbtnExportPdf" << false << true << "B";
    // Export opens with the box unticked; clicking it makes the document red.
    QTest::newRow("export") << "mnuExportPdf"
                            << "" << false << false << "B";
    QTest::newRow("export, marks on") << "mnuExportPdf"
                                      << "" << true << false << "R";
    // Preview converts one document, red by default, then the export from it converts another,
    // black.
    QTest::newRow("preview, then export") << "mnuPrintPreview"
                                          << "" << false << true << "RB";
    QTest::newRow("preview, marks off, then export") << "mnuPrintPreview"
                                                     << "" << true << true << "BB";
}

// An overridden answer prints red in the word processor's draft and in the
// preview, black in an exported PDF, and as the mark box says once the user
// has changed it. The stand-in LibreOffice keeps every document it converts.
void tst_PdfExport::overridesAreMarkedWhereTheUserReviews()
{
    QFETCH(QString, menu);
    QFETCH(QString, button);
    QFETCH(bool, clickMarks);
    QFETCH(bool, boxShown);
    QFETCH(QString, documents);

    const QTemporaryDir kept;
    // The script takes its last argument as the document and the one after --outdir as the output
    // folder, copies the document into kept as n.rtf, where n counts the files already there
    // (0.rtf, then 1.rtf), and writes a minimal PDF named after the document without its
    // extension.
    FakeOffice office(
        "for a; do doc=\"$a\"; done\n"
        "prev=''; for a; do [ \"$prev\" = --outdir ] && out=\"$a\"; prev=\"$a\"; done\n"
        "n=$(ls '" +
        kept.path().toLocal8Bit() +
        "' | wc -l)\n"
        "cp \"$doc\" '" +
        kept.path().toLocal8Bit() +
        "'/$n.rtf\n"
        "base=$(basename \"$doc\"); mkdir -p \"$out\"; printf '%%PDF-1.4\\n' > \"$out/${base%.*}.pdf\"\n");
    TestPrompter prompter;
    TestDesktop desktop;
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    // Field 3 of page type 13, copy 0, holds typed text marked as overridden; its colour is what
    // the rows check.
    window.answers().Set(13, 0, 3, "Typed Over Attorney");
    window.answers().SetOvRide(13, 0, 3, true);

    // Starts opposite to the expected box state, so the check fails if the dialog handler never
    // runs.
    bool shownTicked = !boxShown;
    prompter.dialogs.push_back([&](QDialog &d) {
        auto &dialog = static_cast<TfrmSelectedForms &>(d);
        // Ticks 18.9, then records the mark box as the dialog opens, before any click.
        dialog.formBox(kelvox::FindForm("18.9"))->setChecked(true);
        dialog.show();
        auto *marks = dialog.findChild<QCheckBox *>(QStringLiteral("cbxMarkOverrides"));
        shownTicked = marks->isChecked();
        if (clickMarks)
            marks->click();
        if (button.isEmpty())
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            dialog.findChild<QPushButton *>(button)->click();
        return dialog.result();
    });
    prompter.dialogs.push_back(GoOnPastTheCheck());
    // Preview adds a dialog that exports from the preview.
    if (menu == QStringLiteral("mnuPrintPreview"))
        prompter.dialogs.push_back([](QDialog &d) {
            d.show();
            d.findChild<QPushButton *>(QStringLiteral("btnExportPdf"))->click();
            return d.result();
        });
    QTemporaryDir out;
    prompter.fileNames.push_back(out.filePath(QStringLiteral("filed.pdf")));
    window.findChild<QAction *>(menu)->trigger();
    QCOMPARE(prompter.unexpected, 0);
    QCOMPARE(shownTicked, boxShown);

    // The sent draft comes first when anything was launched, then the converted RTFs in the order
    // the script numbered them.
    QStringList made;
    if (!desktop.programs.isEmpty() || !desktop.opened.isEmpty())
        made << QDir(window.state().SettingsFolder).filePath(QStringLiteral("send_temp.RTF"));
    for (int n = 0; QFile::exists(QDir(kept.path()).filePath(QStringLiteral("%1.rtf").arg(n))); ++n)
        made << QDir(kept.path()).filePath(QStringLiteral("%1.rtf").arg(n));
    QString colours;
    for (const QString &file : made) {
        const QByteArray rtf = Contents(file);
        QVERIFY2(rtf.contains("Typed Over Attorney"), qPrintable(file));
        // "\cf1 " right before the text counts as red, anything else as black; the joined letters
        // must equal the row's documents.
        colours += rtf.contains("\\cf1 Typed Over Attorney") ? QLatin1Char('R') : QLatin1Char('B');
    }
    QCOMPARE(colours, documents);
}

void tst_PdfExport::suggestionFollowsTheCase_data()
{
    QTest::addColumn<QString>("caseFile");
    QTest::addColumn<QString>("caseName");
    QTest::addColumn<QString>("suggestion");
    // A saved case suggests its own file name with .pdf, whatever the case name.
    QTest::newRow("saved case") << "/cases/Smith Adoption.kvx"
                                << "Other"
                                << "/cases/Smith Adoption.pdf";
    // Dots inside the name are kept; only the extension is replaced.
    QTest::newRow("dots in the name") << "/cases/In re J.R. Smith.kvx"
                                      << ""
                                      << "/cases/In re J.R. Smith.pdf";
    // An untitled case, matched regardless of letter case, suggests its case name in the given
    // folder, a slash becoming a dash; with no name it suggests Untitled.pdf.
    QTest::newRow("untitled, named") << "Untitled.kvx"
                                     << "Baby Doe"
                                     << "/files/Baby Doe.pdf";
    QTest::newRow("untitled, slash in the name") << "UNTITLED.KVX"
                                                 << "Doe/Roe"
                                                 << "/files/Doe-Roe.pdf";
    QTest::newRow("untitled, no name") << "Untitled.kvx"
                                       << ""
                                       << "/files/Untitled.pdf";
}

void tst_PdfExport::suggestionFollowsTheCase()
{
    QFETCH(QString, caseFile);
    QFETCH(QString, caseName);
    QFETCH(QString, suggestion);
    // PdfSuggestion takes the case file, the default folder and the case name.
    QCOMPARE(PdfSuggestion(caseFile, QStringLiteral("/files"), caseName.toStdString()), suggestion);
}

int main(int argc, char **argv)
{
    // The application object is made before the test object, whose slots qExec runs.
    KelvoxApplication app(argc, argv);
    tst_PdfExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PdfExport.moc"
