/*
 * Loads each page screen found in the program's PSF folder into a main window sized 1366 by 768
 * and checks its layout with general answers already in the store. The data function turns every
 * page*.psf file name into a page type row. The test function builds a fresh fixture per row,
 * fills the store before showing the window, and requests the page. It then gathers the laid-out
 * controls of the page panel and checks them one by one and pair by pair in panel coordinates. Any
 * prompt or collected message during loading fails the row before the layout checks run.
 */
#include "MainFixture.h"
#include "TestPrompter.h"
#include "app/headless/FontStandIns.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/ControlKinds.h"
#include "app/screens/PageScreen.h"
#include "core/messages/CollectingSink.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

// The screens shipped with the program, loaded into the real window with a
// filled case: every control inside the page, none on top of another, no
// caption cut off. With KELVOX_SHOTS_DIR set, each page is also saved as a
// picture there.
class tst_MainRealScreens final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void shippedScreensLoadCleanly_data();
    void shippedScreensLoadCleanly();
};

namespace {

// Writes each listed text into page type 0, copy 0, at its index, so the page is measured with
// filled values. Indexes not listed, such as 20 to 25 and 42 to 58, stay unset.
void FillCase(kelvox::TAnswer &store)
{
    const std::pair<int, const char *> general[] = {
        {0, "Franklin"},
        {1, "Emily Rose Carter"},
        {2, "Hon. Margaret A. Whitfield"},
        {3, "Emily Rose Harmon"},
        {4, "2026 AD 00417"},
        {5, "Daniel James Harmon"},
        {6, "38"},
        {7, "Laura Beth Harmon"},
        {8, "36"},
        {9, "1427 Maple Ridge Drive"},
        {10, "Columbus"},
        {11, "Franklin"},
        {12, "Ohio"},
        {13, "43215"},
        {14, "(614) 555-0142"},
        {15, "Married"},
        {16, "6/14/2014"},
        {17, "Dayton, Ohio"},
        {18, "Emily Rose Carter"},
        {19, "Emily Rose Harmon"},
        {26, "3/2/2019"},
        {27, "Columbus, Ohio"},
        {28, "Susan K. Albright"},
        {29, "250 East Broad Street, Suite 900"},
        {30, "Columbus"},
        {31, "Ohio"},
        {32, "43215"},
        {33, "(614) 555-0199"},
        {34, "0071234"},
        {35, "Michael Carter"},
        {36, "Father"},
        {37, "1/9/1990"},
        {38, "88 Elm Street"},
        {39, "Springfield"},
        {40, "Ohio"},
        {41, "45502"},
        {59, "12 years"},
    };
    for (const auto &[index, text] : general)
        store.Set(0, 0, index, text);
}

// Only these seven control kinds take part in the layout checks. Any other kind, callouts
// included, falls to the default and is left out.
bool Bound(const QWidget *w)
{
    switch (ControlKinds::KindOf(w)) {
    case ControlKinds::Label:
    case ControlKinds::Edit:
    case ControlKinds::Memo:
    case ControlKinds::CheckBox:
    case ControlKinds::RadioButton:
    case ControlKinds::ComboBox:
    case ControlKinds::Button: return true;
    default: return false;
    }
}

// Walks up from w itself, so w is caught when it is a callout too. The walk stops at panel, so a
// callout above the panel is never seen. If panel is not an ancestor, the walk runs on to the
// top-level widget.
bool InsideCallout(const QWidget *w, const QWidget *panel)
{
    for (const QWidget *p = w; p && p != panel; p = p->parentWidget()) {
        if (ControlKinds::KindOf(p) == ControlKinds::Callout)
            return true;
    }
    return false;
}

} // namespace

void tst_MainRealScreens::initTestCase()
{
    // Runs once before the first row, so every row measures its captions with whatever this
    // installs.
    FontStandIns::Install();
}

void tst_MainRealScreens::shippedScreensLoadCleanly_data()
{
    QTest::addColumn<int>("pageType");
    // KELVOX_PROGRAM_DIR must expand to a string literal, since it is pasted onto another literal
    // inside QStringLiteral.
    const QDir screens(QStringLiteral(KELVOX_PROGRAM_DIR "/PSF"));
    const QStringList files = screens.entryList({QStringLiteral("page*.psf")}, QDir::Files, QDir::Name);
    // Skipping inside the data function skips the whole test function, not a single row.
    if (files.isEmpty())
        QSKIP("no screens are shipped yet");
    for (const QString &file : files) {
        // Drops the four characters of "page" and of ".psf". For example, "page12.psf" has size
        // 10, so mid(4, 2) gives "12" and the row type is 12. A name with no number between them
        // gives 0. Rows come in name order, so page10 comes before page2.
        const int type = file.mid(4, file.size() - 8).toInt();
        if (type == 14)
            continue; // shown as copy 1 of the listing
        QTest::newRow(qPrintable(file)) << type;
    }
}

void tst_MainRealScreens::shippedScreensLoadCleanly()
{
    QFETCH(int, pageType);
    kelvox::CollectingSink sink;
    TestPrompter prompter;
    // A fresh fixture per row keeps answers and widgets from one page out of the next.
    MainFixture fixture(QSizeF(1366, 768));
    TfrmMain &window = fixture.create(QStringLiteral(KELVOX_PROGRAM_DIR "/PSF"));
    FillCase(window.answers());
    fixture.show();
    // A request tag is page type times 100 plus copy, so type 12 becomes 1200, which is copy 0.
    window.RequestPage(pageType * 100);
    // The page must really become current, and neither a question nor a message may come up while
    // it loads.
    QCOMPARE(window.state().CurrentPageType, pageType);
    QCOMPARE(prompter.questions.size(), 0);
    QVERIFY2(sink.Codes().empty(), "a message was raised while the page loaded");

    QWidget *panel = window.pagePanel();
    const QRect page(QPoint(0, 0), panel->size());
    QList<QWidget *> controls;
    // findChildren searches recursively, so controls nested in frames or groups are included.
    // isVisibleTo(panel) judges visibility relative to the panel, not to the screen.
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (Bound(w) && w->isVisibleTo(panel) && !InsideCallout(w, panel))
            controls.append(w);
    }
    QVERIFY(!controls.isEmpty());
    // Maps each control into panel coordinates, so nested controls can be compared with the page
    // and with each other.
    const auto where = [panel](const QWidget *w) { return QRect(w->mapTo(panel, QPoint(0, 0)), w->size()); };
    for (QWidget *w : controls) {
        // The whole rectangle must lie inside the panel; a control that sticks out by one pixel
        // fails.
        QVERIFY2(page.contains(where(w)), qPrintable(w->objectName() + QStringLiteral(" lies outside the page")));
        auto *label = qobject_cast<QLabel *>(w);
        auto *button = qobject_cast<QAbstractButton *>(w);
        // Only captions that cannot wrap are width-checked: labels without word wrap, check boxes
        // and radio buttons. Edits, memos, combos and push buttons are not.
        const bool oneLine = (label && !label->wordWrap()) || qobject_cast<QCheckBox *>(w) ||
                             ControlKinds::KindOf(w) == ControlKinds::RadioButton;
        // Buttons with empty text are skipped. The check allows one pixel of slack: a hint of 101
        // passes a width of 100, while 102 fails.
        if (oneLine && !(button && button->text().isEmpty()))
            QVERIFY2(
                w->sizeHint().width() <= w->width() + 1,
                qPrintable(w->objectName() +
                           QStringLiteral(" is cut off: needs %1, has %2").arg(w->sizeHint().width()).arg(w->width())));
    }
    // Compares every unordered pair once. A pair where one control contains the other, such as a
    // group and its child, is skipped because their rectangles overlap by nature.
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls[i];
            QWidget *b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            QVERIFY2(!where(a).intersects(where(b)),
                     qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
        }
    }

    const QByteArray shots = qgetenv("KELVOX_SHOTS_DIR");
    if (!shots.isEmpty()) {
        // The wait only happens when shots are asked for, so ordinary runs do not pay it.
        QTest::qWait(2200); // the fade-in
        // Saves the whole window, not just the panel, as page<type>.png in the given folder.
        window.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("page%1.png").arg(pageType)));
    }
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    TestPrompter unexpectedQuestions;
    tst_MainRealScreens test;
    // qExec runs initTestCase first and then every data row; the command-line arguments can narrow
    // which functions or rows run.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MainRealScreens.moc"
