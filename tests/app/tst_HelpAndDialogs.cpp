/*
 * Covers the zoom dialog and the scaling of page controls, the about box, and the help commands.
 * For the manual, it checks the warnings raised when the file cannot be opened, the hand-off to
 * the desktop, and the program's own viewer. For help, it checks the in-program window with its
 * links, history, outside opening and per-page topics. It also checks the shipped help files and
 * the built manual. TestPrompter and TestDesktop record questions, dialogs and desktop opens
 * instead of showing or launching them. Several tests read files from KELVOX_PROGRAM_DIR, and two
 * skip unless KELVOX_MANUAL_BUILT is defined.
 */
#include "MainFixture.h"
#include "TestDesktop.h"
#include "TestPrompter.h"
#include "app/output/HelpCommands.h"
#include "app/output/TfrmAboutDlg.h"
#include "app/output/TfrmHelp.h"
#include "app/output/TfrmPrintPreview.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/PageScaler.h"
#include "app/shell/MainActions.h"
#include "app/shell/TfrmWindowScale.h"
#include "core/forms/FormCatalogue.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <memory>

class tst_HelpAndDialogs final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zoomDialogShowsItsValue();
    void zoomDialogOkAndCancel();
    void pageControlsScaleAndComeBack();
    void aboutBox();
    void manualFailures_data();
    void manualFailures();
    void manualOpensThroughTheDesktop();
    void helpOpensInsideTheProgram();
    void everyPageHasAHelpTopic();
    void manualOpensInTheProgramsViewer();
    void shippedHelpPagesLinkToPagesThatExist();
    void manualIsBuiltIntoTheProgramFolder();
};

void tst_HelpAndDialogs::zoomDialogShowsItsValue()
{
    // The dialog takes a scale factor, while its slider works in percent from 50 to 200. For
    // example, 1.0 shows "100%", and End gives "200%" with a value of 2.0.
    TfrmWindowScale dialog(1.0);
    QCOMPARE(dialog.valueLabel(), QStringLiteral("100%"));
    QCOMPARE(dialog.value(), 1.0);
    QCOMPARE(dialog.trackBar()->minimum(), 50);
    QCOMPARE(dialog.trackBar()->maximum(), 200);

    dialog.trackBar()->setFocus();
    // Home and End move the slider to its limits, and the label follows the slider.
    QTest::keyClick(dialog.trackBar(), Qt::Key_Home);
    QCOMPARE(dialog.valueLabel(), QStringLiteral("50%"));
    QTest::keyClick(dialog.trackBar(), Qt::Key_End);
    QCOMPARE(dialog.valueLabel(), QStringLiteral("200%"));
    QCOMPARE(dialog.value(), 2.0);

    TfrmWindowScale half(0.5);
    QCOMPARE(half.valueLabel(), QStringLiteral("50%"));
    // The labels are gathered from the first dialog: the instruction text and the two end marks.
    const auto texts = [&] {
        QStringList out;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            out << label->text();
        return out;
    }();
    QVERIFY(texts.contains(QStringLiteral(
        "Drag the sliding cursor toward 50% to shrink form, toward 200% to enlarge. Try to stay near 100%.")));
    QVERIFY(texts.contains(QStringLiteral("50%")));
    QVERIFY(texts.contains(QStringLiteral("200%")));
}

void tst_HelpAndDialogs::zoomDialogOkAndCancel()
{
    // Ok must give Accepted and Cancel must give Rejected. The value of 0.75 stays either way, so
    // the dialog does not undo it on Cancel.
    for (const char *button : {"cbtnOk", "cbtnCancel"}) {
        TfrmWindowScale dialog(1.0);
        dialog.show();
        dialog.setValue(0.75);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        QCOMPARE(dialog.result(),
                 QLatin1String(button) == QLatin1String("cbtnOk") ? QDialog::Accepted : QDialog::Rejected);
        QCOMPARE(dialog.value(), 0.75);
    }
}

void tst_HelpAndDialogs::pageControlsScaleAndComeBack()
{
    QWidget panel;
    panel.resize(800, 1000);
    auto *frame = new QWidget(&panel);
    frame->setGeometry(10, 20, 400, 300);
    QFont font = frame->font();
    font.setPointSizeF(10);
    frame->setFont(font);
    auto *label = new QLabel(QStringLiteral("Name"), frame);
    label->setGeometry(5, 6, 101, 24);

    // Geometry and fonts are multiplied by the factor and halves drop. For example, the label at
    // (5, 6, 101, 24) becomes (2, 3, 50, 12), and the 10-point font becomes 5.
    ScalePageControls(&panel, 0.5);
    QCOMPARE(frame->geometry(), QRect(5, 10, 200, 150));
    QCOMPARE(label->geometry(), QRect(2, 3, 50, 12));
    QCOMPARE(frame->font().pointSizeF(), 5.0);
    QCOMPARE(label->font().pointSizeF(), 5.0);

    // A factor of 0 collapses every size to zero, yet the next call restores the exact originals.
    // So each factor is applied to the original geometry and font, not to the current ones.
    ScalePageControls(&panel, 0.0);
    QCOMPARE(frame->size(), QSize(0, 0));
    QCOMPARE(label->size(), QSize(0, 0));

    ScalePageControls(&panel, 1.0);
    QCOMPARE(frame->geometry(), QRect(10, 20, 400, 300));
    QCOMPARE(label->geometry(), QRect(5, 6, 101, 24));
    QCOMPARE(label->font().pointSizeF(), 10.0);

    ScalePageControls(&panel, 2.0);
    // Doubling the originals gives (10, 12, 202, 48) and 20 points, even though the previous step
    // was 1.0.
    QCOMPARE(label->geometry(), QRect(10, 12, 202, 48));
    QCOMPARE(label->font().pointSizeF(), 20.0);
}

void tst_HelpAndDialogs::aboutBox()
{
    TfrmAboutDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kelvox Version 4.12"));
    QCOMPARE(dialog.size(), QSize(500, 400));
    const auto *name = dialog.findChild<QLabel *>(QStringLiteral("lblProductName"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Brindlemoor"));
    QVERIFY(name->font().bold());
    QCOMPARE(name->font().pointSize(), 36);
    const auto *picture = dialog.findChild<QLabel *>(QStringLiteral("imgProduct"));
    QVERIFY(picture);
    QVERIFY(!picture->pixmap().isNull());

    TestPrompter prompter;
    QString shownClass;
    // Records which dialog class About shows and accepts it without showing it.
    prompter.dialogs.push_back([&](QDialog &shown) {
        shownClass = QString::fromLatin1(shown.metaObject()->className());
        return int(QDialog::Accepted);
    });
    QWidget parent;
    HelpCommands(&parent).About();
    QCOMPARE(shownClass, QStringLiteral("TfrmAboutDlg"));
    QCOMPARE(prompter.unexpected, 0);
}

// There are four ways the manual can fail to open: no file, a folder that does not exist, a file
// the desktop cannot open, and a directory that bears the manual's name. Each must raise one
// warning with that row's text.
void tst_HelpAndDialogs::manualFailures_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("desktopResult");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing") << "none" << true << "The specified file was not found.";
    QTest::newRow("folder missing") << "nofolder" << true << "The specified path was not found.";
    QTest::newRow("no viewer") << "pdf" << false
                               << "There is no application associated with the given filename extension.";
    QTest::newRow("a folder named kelvox.pdf") << "dir" << true << "The specified file was not found.";
}

void tst_HelpAndDialogs::manualFailures()
{
    QFETCH(QString, setup);
    QFETCH(bool, desktopResult);
    QFETCH(QString, text);

    QTemporaryDir program;
    QString folder = program.path();
    if (setup == QLatin1String("nofolder"))
        folder += QStringLiteral("/gone");
    if (setup == QLatin1String("pdf")) {
        QFile pdf(program.filePath(QStringLiteral("kelvox.pdf")));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n");
    }
    if (setup == QLatin1String("dir"))
        QVERIFY(QDir(folder).mkdir(QStringLiteral("kelvox.pdf")));

    TestPrompter prompter;
    TestDesktop desktop;
    desktop.succeed = desktopResult;
    // The one warning is answered No.
    prompter.answers.push_back(QMessageBox::No);
    QWidget parent;
    HelpCommands(&parent).Manual(folder);

    QCOMPARE(prompter.questions.size(), 1);
    QCOMPARE(prompter.questions.front().icon, QMessageBox::Warning);
    QCOMPARE(prompter.questions.front().text, text);
    QCOMPARE(prompter.questions.front().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The desktop is tried only in the row where a real file exists. In the other rows the command
    // stops before reaching it.
    QCOMPARE(desktop.opened.size(), desktopResult ? 0 : 1);
}

void tst_HelpAndDialogs::manualOpensThroughTheDesktop()
{
    QTemporaryDir program;
    QFile pdf(program.filePath(QStringLiteral("kelvox.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.close();

    TestPrompter prompter;
    TestDesktop desktop;
    QWidget parent;
    // Without a trailing separator: the folder is joined with one.
    HelpCommands(&parent).Manual(program.path());
    QCOMPARE(prompter.questions.size(), 0);
    // The file exists, so it is handed to the desktop once and no question is asked.
    QCOMPARE(desktop.opened, QStringList{program.filePath(QStringLiteral("kelvox.pdf"))});
}

// Contents, links between the pages, back and forward, in the program's own
// window; the desktop only for a link that leaves the help and for "Open in
// Browser". F1 shows the help of the page on the screen.
void tst_HelpAndDialogs::helpOpensInsideTheProgram()
{
    TestPrompter prompter;
    TestDesktop desktop;
    // The fixture is given a screen size and the program folder, so help pages come from the
    // shipped help tree.
    MainFixture fixture(QSizeF(1366, 768), QStringLiteral(KELVOX_PROGRAM_DIR));
    TfrmMain &window = fixture.show();
    const QDir help(QStringLiteral(KELVOX_PROGRAM_DIR "/help/kelvox"));
    // The path is made canonical so that "../" steps and links in the path do not affect the
    // comparison.
    const auto shownFile = [](TfrmHelp *w) { return QFileInfo(w->currentPage().toLocalFile()).canonicalFilePath(); };

    // F1 on the first page opens forms.htm at "geninfo".
    QTest::keyClick(&window, Qt::Key_F1);
    auto *helpWindow = window.findChild<TfrmHelp *>();
    QVERIFY(helpWindow);
    QTRY_VERIFY(helpWindow->isVisible());
    QCOMPARE(shownFile(helpWindow), help.canonicalPath() + QStringLiteral("/forms.htm"));
    QCOMPARE(helpWindow->currentPage().fragment(), QStringLiteral("geninfo"));
    QVERIFY(helpWindow->browser()->toPlainText().contains(QStringLiteral("General Information")));

    // The contents command reuses the one help window and shows default.htm.
    window.actions().TableOfContents->trigger();
    QCOMPARE(window.findChildren<TfrmHelp *>().size(), 1);
    QCOMPARE(shownFile(helpWindow), help.canonicalPath() + QStringLiteral("/default.htm"));
    QCOMPARE(helpWindow->windowTitle(), QStringLiteral("Kelvox Help"));
    const auto button = [&](const char *name) { return helpWindow->findChild<QPushButton *>(QLatin1String(name)); };

    // Emitting anchorClicked stands in for clicking a link. The relative URL resolves against the
    // current page's folder.
    Q_EMIT helpWindow->browser()->anchorClicked(QUrl(QStringLiteral("tutorial/tutorial.htm")));
    QCOMPARE(shownFile(helpWindow), help.canonicalPath() + QStringLiteral("/tutorial/tutorial.htm"));
    QVERIFY(button("cbtnBack")->isEnabled());
    // Forward stays disabled after a new page until Back has been used.
    QVERIFY(!button("cbtnForward")->isEnabled());
    button("cbtnBack")->click();
    QCOMPARE(shownFile(helpWindow), help.canonicalPath() + QStringLiteral("/default.htm"));
    button("cbtnForward")->click();
    QCOMPARE(shownFile(helpWindow), help.canonicalPath() + QStringLiteral("/tutorial/tutorial.htm"));
    // Resolved from the tutorial folder, "../default.htm#override" comes back to default.htm at
    // the "override" anchor.
    Q_EMIT helpWindow->browser()->anchorClicked(QUrl(QStringLiteral("../default.htm#override")));
    QCOMPARE(helpWindow->currentPage().fragment(), QStringLiteral("override"));
    button("cbtnContents")->click();
    QCOMPARE(shownFile(helpWindow), help.canonicalPath() + QStringLiteral("/default.htm"));
    QVERIFY(desktop.opened.isEmpty());

    // A link outside the help goes to the desktop as its first open.
    Q_EMIT helpWindow->browser()->anchorClicked(QUrl(QStringLiteral("https://codes.ohio.gov/ohio-revised-code")));
    QCOMPARE(desktop.opened.size(), 1);
    // The outside button opens the page shown in the help window, default.htm, as the second
    // desktop entry.
    button("cbtnOutside")->click();
    QCOMPARE(QFileInfo(desktop.opened.value(1)).canonicalFilePath(),
             help.canonicalPath() + QStringLiteral("/default.htm"));

    // RequestPage(400) makes page type 4 current, and page help for it lands on forms.htm at
    // "f18_2".
    window.RequestPage(400);
    QCOMPARE(window.state().CurrentPageType, 4);
    window.actions().PageHelp->trigger();
    QCOMPARE(shownFile(helpWindow), help.canonicalPath() + QStringLiteral("/forms.htm"));
    QCOMPARE(helpWindow->currentPage().fragment(), QStringLiteral("f18_2"));
    // No dialog or question was needed along the whole path.
    QCOMPARE(prompter.unexpected + int(prompter.questions.size()), 0);
}

void tst_HelpAndDialogs::everyPageHasAHelpTopic()
{
    const QDir help(QStringLiteral(KELVOX_PROGRAM_DIR "/help/kelvox"));
    // Runs from -1 through kPageTypes, inclusive. Each topic's file must open, and a topic with an
    // anchor must find id="anchor" in that file. For example, "forms.htm#f18_3" splits into
    // "forms.htm" and "f18_3".
    for (int pageType = -1; pageType <= kelvox::kPageTypes; ++pageType) {
        const QString topic = QString::fromLatin1(kelvox::HelpTopic(pageType));
        const QString page = topic.section(u'#', 0, 0);
        const QString place = topic.section(u'#', 1);
        QFile file(help.filePath(page));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(topic));
        if (!place.isEmpty())
            QVERIFY2(file.readAll().contains(QStringLiteral("id=\"%1\"").arg(place).toUtf8()), qPrintable(topic));
    }
    QCOMPARE(QString::fromLatin1(kelvox::HelpTopic(6)), QStringLiteral("forms.htm#f18_3"));
    QCOMPARE(QString::fromLatin1(kelvox::HelpTopic(kelvox::kPageTypes)), QStringLiteral("default.htm"));
}

// The manual in the preview's viewer, without Send and Export; it opens once.
void tst_HelpAndDialogs::manualOpensInTheProgramsViewer()
{
#ifndef KELVOX_MANUAL_BUILT
    QSKIP("LibreOffice was not found at configure time; the manual is not built");
#endif
    TestPrompter prompter;
    TestDesktop desktop;
    QWidget parent;
    HelpCommands help(&parent);
    help.Manual(QStringLiteral(KELVOX_PROGRAM_DIR));
    // manualWindow returns the open viewer. A second Manual call brings back the same viewer and
    // does not make a new one.
    TfrmPrintPreview *viewer = help.manualWindow();
    QVERIFY(viewer);
    QTRY_VERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Kelvox Manual"));
    QVERIFY(viewer->pageCount() > 3);
    QVERIFY(viewer->findChild<QPushButton *>(QStringLiteral("btnSend"))->isHidden());
    QVERIFY(viewer->findChild<QPushButton *>(QStringLiteral("btnExportPdf"))->isHidden());
    QVERIFY(desktop.opened.isEmpty());
    help.Manual(QStringLiteral(KELVOX_PROGRAM_DIR));
    QCOMPARE(help.manualWindow(), viewer);

    // The outside button hands the manual's file in the program folder to the desktop.
    viewer->findChild<QPushButton *>(QStringLiteral("btnOutside"))->click();
    QCOMPARE(desktop.opened, QStringList{QStringLiteral(KELVOX_PROGRAM_DIR "/kelvox.pdf")});
    viewer->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    // Polled, because the pointer need not clear at the moment of the click.
    QTRY_VERIFY(!help.manualWindow());
    QCOMPARE(prompter.questions.size(), 0);
}

void tst_HelpAndDialogs::shippedHelpPagesLinkToPagesThatExist()
{
    const QDir help(QStringLiteral(KELVOX_PROGRAM_DIR "/help/kelvox"));
    const QStringList pages{QStringLiteral("default.htm"), QStringLiteral("forms.htm"),
                            QStringLiteral("tutorial/tutorial.htm")};
    // Captures an href or src value up to the first '#' or quote. For example,
    // href="forms.htm#f18_2" yields "forms.htm", which is then looked for relative to the linking
    // page's own folder.
    const QRegularExpression link(QStringLiteral(R"((?:href|src)="([^"#]+)[^"]*")"));
    for (const QString &page : pages) {
        QFile file(help.filePath(page));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString html = QString::fromUtf8(file.readAll());
        QVERIFY(html.contains(QStringLiteral("</html>")));
        const QDir pageFolder = QFileInfo(file.fileName()).dir();
        auto matches = link.globalMatch(html);
        int links = 0;
        while (matches.hasNext()) {
            const QString target = matches.next().captured(1);
            QVERIFY2(QFileInfo::exists(pageFolder.filePath(target)),
                     qPrintable(page + QStringLiteral(" -> ") + target));
            ++links;
        }
        // Every listed page must end in "</html>" and carry at least one link.
        QVERIFY2(links > 0, qPrintable(page));
    }
}

void tst_HelpAndDialogs::manualIsBuiltIntoTheProgramFolder()
{
#ifndef KELVOX_MANUAL_BUILT
    QSKIP("LibreOffice was not found at configure time; the manual is not built");
#endif
    QFile pdf(QStringLiteral(KELVOX_PROGRAM_DIR "/kelvox.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The built manual must start with the PDF signature and be larger than 10000 bytes.
    QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    QVERIFY(pdf.size() > 10000);
}

int main(int argc, char *argv[])
{
    KelvoxApplication app(argc, argv);
    tst_HelpAndDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HelpAndDialogs.moc"
