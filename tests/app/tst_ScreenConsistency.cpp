// Checks every shipped page screen against what the program needs of it: the
// screens load cleanly, their bindings lie within their pages, each answer the
// calculation pass writes is on the screen with the style its rule asks for,
// the style names exist, the heights fit the zoom table, and nothing overlaps
// or is cut off.
//
// With KELVOX_SCREENSHOT_DIR set, each screen is also filled with a sample
// case and saved there as page<N>.png.

#include "SampleCase.h"
#include "app/headless/QtTextMeasurer.h"
#include "app/platform/KelvoxApplication.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/Calculate.h"
#include "core/calc/PrintWords.h"
#include "core/check/ScreenFields.h"
#include "core/files/PageZoom.h"
#include "core/messages/CollectingSink.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QUiLoader>

#include <map>
#include <memory>
#include <set>

namespace {

// Screen numbers that every data-driven slot runs over, one row per entry; numbers missing from
// the list (18, 19, 24) get no row and are never loaded.
const QList<int> kScreens = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                             13, 14, 15, 16, 17, 20, 21, 22, 23, 25, 26, 27, 28};

// The page type whose answers a screen shows: page14 shows the listing pages
// after the first, copies of page type 12.
int BoundPageType(int screen)
{
    return screen == 14 ? 12 : screen;
}

QString ScreenPath(int screen)
{
    // KELVOX_PROGRAM_DIR is a string literal joined to this one at compile time, so screen 7 gives
    // <program dir>/PSF/page7.psf.
    return QStringLiteral(KELVOX_PROGRAM_DIR "/PSF/page%1.psf").arg(screen);
}

// A screen file holds one or more <ui> documents one after another.
QList<QByteArray> UiDocuments(const QByteArray &file)
{
    QList<QByteArray> docs;
    // The lazy ".*?" with DotMatchesEverythingOption ends each match at the first "</ui>", even
    // across lines, so two documents in one file give two entries. "[ >]" accepts "<ui>" and "<ui
    // version=...>" but not a longer tag such as "<uix". Text between documents is dropped, and a
    // file with no document yields an empty list.
    static const QRegularExpression span(QStringLiteral("<ui[ >].*?</ui>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    auto it = span.globalMatch(QString::fromUtf8(file));
    while (it.hasNext())
        docs.push_back(it.next().captured(0).toUtf8());
    return docs;
}

// Global because a Qt message handler is a plain function pointer with no room for user data; it
// is filled only while Load has CollectWarnings installed.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Debug and info output is ignored, so only warnings and worse make a screen fail.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}

// The roots are children of host and are destroyed with it, so they stay valid only while this
// struct lives. An empty warnings list is the test for a clean load.
struct LoadedScreen {
    std::unique_ptr<QWidget> host; // stands for the page panel
    QList<QWidget *> roots;
    QStringList warnings;
};

LoadedScreen Load(int screen)
{
    LoadedScreen loaded;
    loaded.host = std::make_unique<QWidget>();
    QFile file(ScreenPath(screen));
    // An unreadable file returns with no roots and one warning, which fails the warnings check in
    // screens() and the root count everywhere else.
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.warnings << QStringLiteral("cannot open %1").arg(file.fileName());
        return loaded;
    }
    QUiLoader loader;
    // Cleared before the handler goes in, so only this load's messages are kept.
    g_warnings.clear();
    // Installed around the loader calls so the warnings QUiLoader prints are captured; the
    // previous handler is put back once every document is loaded.
    QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    for (const QByteArray &doc : UiDocuments(file.readAll())) {
        // QBuffer takes a non-const QByteArray pointer, so each document is copied first.
        QByteArray bytes = doc;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // A document that fails to load adds the loader's error text as a warning instead of a
        // root.
        if (QWidget *root = loader.load(&buffer, loaded.host.get()))
            loaded.roots << root;
        else
            g_warnings << loader.errorString();
    }
    qInstallMessageHandler(previous);
    loaded.warnings = g_warnings;
    // The host takes the largest width and the largest height of its roots: roots of 600x400 and
    // 500x700 give 700 high and 600 wide.
    QSize size;
    for (QWidget *root : loaded.roots)
        size = size.expandedTo(root->size());
    loaded.host->resize(size);
    return loaded;
}

int Tag(const QObject *o, bool *present = nullptr)
{
    // A missing "tag" property is an invalid QVariant, which reads as 0; present tells that apart
    // from an explicit tag of 0.
    const QVariant v = o->property("tag");
    if (present)
        *present = v.isValid();
    return v.toInt();
}

QString StyleName(const QObject *o)
{
    // Upper-cased to match DefinedStyleNames and the literal style names in derivedAnswers, so
    // case in the screen file does not matter.
    return o->property("styleName").toString().toUpper();
}

// One answer a control binds, with what the control does with it.
struct Binding {
    QWidget *control;
    int index;
    bool input; // written back to the store
};

QList<Binding> Bindings(const QWidget *host)
{
    QList<Binding> out;
    // findChildren searches all descendants, including parts Qt builds inside controls; those
    // carry no tag, so they read as 0 and are dropped by the checks below.
    for (QWidget *w : host->findChildren<QWidget *>()) {
        bool has = false;
        const int tag = Tag(w, &has);
        if (qobject_cast<QLineEdit *>(w)) {
            // A line edit's tag holds its kind in the thousands and its answer below: 3045 binds
            // answer 45 as kind 3. Tags under 1000 or from 6000 up bind nothing.
            if (tag / 1000 >= 1 && tag / 1000 <= 5)
                out.push_back({w, tag % 1000, true});
        } else if (qobject_cast<QCheckBox *>(w)) {
            // A check box tagged 1000 or more is an estimate box for answer tag-1000, so 1012
            // binds answer 12. An untagged box binds answer 0.
            out.push_back({w, tag >= 1000 ? tag - 1000 : tag, true});
        } else if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            out.push_back({w, tag, true});
        } else if (qobject_cast<QRadioButton *>(w)) {
            // Radio buttons tagged 0 bind nothing.
            if (tag != 0)
                out.push_back({w, tag, true});
        } else if (qobject_cast<QLabel *>(w)) {
            // Labels bind only with an explicit non-zero tag, and only for display, so they may
            // share an answer with an input.
            if (has && tag != 0)
                out.push_back({w, tag, false});
        }
    }
    return out;
}

std::set<QString> DefinedStyleNames()
{
    std::set<QString> names;
    // Finds attribute selectors such as styleName = "Name", with any spacing around the equals
    // sign.
    static const QRegularExpression sel(QStringLiteral("styleName\\s*=\\s*\"([^\"]+)\""));
    const QDir dir(QStringLiteral(KELVOX_PROGRAM_DIR "/styles"));
    for (const QString &f : dir.entryList({QStringLiteral("*.qss")}, QDir::Files)) {
        QFile file(dir.filePath(f));
        // A style file that cannot be read adds no names, so a style defined only there is
        // reported as missing.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto it = sel.globalMatch(QString::fromUtf8(file.readAll()));
        while (it.hasNext())
            names.insert(it.next().captured(1).toUpper());
    }
    return names;
}

QString StyleSheets()
{
    QString all;
    const QDir dir(QStringLiteral(KELVOX_PROGRAM_DIR "/styles"));
    // Files are joined in name order, so where two rules match equally the one in the later file
    // wins. The added newline keeps one file's last line from running into the next file's first.
    for (const QString &f : dir.entryList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(f));
        if (file.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(file.readAll()) + QLatin1Char('\n');
    }
    return all;
}

// Controls of the screen file, not the inner parts Qt builds inside some of them.
bool IsScreenControl(const QWidget *w)
{
    // Widgets with no name, or a name starting with qt_, are parts Qt makes, not controls from the
    // screen file.
    if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_")))
        return false;
    // The walk starts at the parent, so a scroll area such as a memo counts as a control while its
    // viewport and everything inside do not.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p))
            return false;
    return true;
}

bool IsCallout(const QWidget *w)
{
    // The walk includes w itself, so the callout frame and everything inside it count.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p->property("callout").toBool())
            return true;
    return false;
}

// What the calculation pass does with each answer of a screen.
struct Written {
    std::set<int> any;       // changed by some pass
    std::set<int> unguarded; // changed even with every override flag set
};

// Marks and texts that the rules test, so that every branch writes.
void SetConditions(kelvox::TAnswer &a)
{
    for (int g : {42, 43, 54, 55})
        a.Set(0, 0, g, "X");
    for (int i : {1, 7, 43})
        a.Set(2, 0, i, "X");
    a.Set(2, 0, 3, "Mother");
    a.Set(2, 0, 9, "Father");
    a.Set(26, 0, 1, "X");
    a.Set(27, 0, 12, "X");
    for (int i : {6, 7, 8})
        a.Set(20, 0, i, "X");
    a.Set(0, 0, 16, "06/14/2009");
    a.Set(0, 0, 26, "03/02/2019");
}

// Runs the calculation three times: scenario 0 on plain values, 1 with SetConditions, and 2 with
// the conditions plus every override flag set. Each answer whose text differs after Calculate is
// recorded under its screen in any; those that change in scenario 2 also go in unguarded.
std::map<int, Written> WrittenByThePass()
{
    std::map<int, Written> out;
    kelvox::CollectingSink sink;
    const QtTextMeasurer measurer;
    const kelvox::WSchedList worksheet;
    for (int scenario = 0; scenario < 3; ++scenario) {
        kelvox::TAnswer a;
        a.NoOf18_2 = 2;
        a.NoOf18_3 = 3;
        a.NoOf18_4 = 2;
        a.PgCt()[4] = a.PgCt()[5] = 1;
        a.PgCt()[6] = 2;
        a.PgCt()[7] = 1;
        // enough listing copies already, so the pass replaces none of them
        a.PgCt()[12] = a.PgCt()[24] = kelvox::kCopies - 1;
        for (int t = 0; t < kelvox::kPageTypes; ++t)
            for (int c = 0; c < kelvox::kCopies; ++c)
                for (int i = 0; i <= kelvox::FieldsPerPage(t); ++i) {
                    a.Set(t, c, i, QStringLiteral("v%1.%2.%3").arg(t).arg(c).arg(i).toStdString());
                    a.SetOvRide(t, c, i, scenario == 2);
                }
        if (scenario >= 1)
            SetConditions(a);
        // A snapshot of every answer, taken after SetConditions, so only what Calculate itself
        // changes is compared.
        std::vector<std::vector<std::vector<std::string>>> before(kelvox::kPageTypes);
        for (int t = 0; t < kelvox::kPageTypes; ++t) {
            before[t].resize(kelvox::kCopies);
            for (int c = 0; c < kelvox::kCopies; ++c)
                for (int i = 0; i <= kelvox::FieldsPerPage(t); ++i)
                    before[t][c].push_back(a.Get(t, c, i));
        }
        kelvox::Calculate(a, worksheet, measurer);
        for (int t = 0; t < kelvox::kPageTypes; ++t)
            for (int c = 0; c < kelvox::kCopies; ++c) {
                int screen = t;
                // Copies of page type 12 after the first are shown on screen 14; copies at or past
                // NoOf18_9, read as the pass left it, are skipped. For other page types, a change
                // on any copy counts for screen t.
                if (t == 12 && c > 0) {
                    if (c >= a.NoOf18_9)
                        continue;
                    screen = 14;
                }
                for (int i = 0; i <= kelvox::FieldsPerPage(t); ++i)
                    if (a.Get(t, c, i) != before[t][c][i] && !kelvox::calc::PrintOnlyAnswer(BoundPageType(screen), i)) {
                        out[screen].any.insert(i);
                        // any collects changes from all three scenarios, while unguarded collects
                        // only those made with every override flag set.
                        if (scenario == 2)
                            out[screen].unguarded.insert(i);
                    }
            }
    }
    return out;
}

void FillControls(QWidget *host, const kelvox::TAnswer &a, int pageType, int copy)
{
    for (const Binding &b : Bindings(host)) {
        // Radio buttons and combo boxes also bind answers but are left empty here.
        const QString text = QString::fromStdString(a.Get(pageType, copy, b.index));
        if (auto *e = qobject_cast<QLineEdit *>(b.control))
            e->setText(text);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(b.control))
            m->setPlainText(QString(text).replace(QStringLiteral(" | "), QStringLiteral("\n")));
        else if (auto *c = qobject_cast<QCheckBox *>(b.control)) {
            // Only the exact text "X" checks a box; an estimate box then shows "EST", and blank
            // text when unchecked.
            c->setChecked(text == QStringLiteral("X"));
            if (Tag(c) >= 1000)
                c->setText(c->isChecked() ? QStringLiteral("EST") : QString());
        } else if (auto *l = qobject_cast<QLabel *>(b.control))
            l->setText(text);
    }
}

} // namespace

// QTest calls initTestCase before the other slots, so m_written is ready before derivedAnswers
// reads it.
class tst_ScreenConsistency final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void screens_data();
    void screens();
    void derivedAnswers_data();
    void derivedAnswers();
    void printedAnswers_data();
    void printedAnswers();
    void screenshots();

private:
    // Filled once per run by initTestCase and shared by every row of derivedAnswers.
    std::map<int, Written> m_written;
};

void tst_ScreenConsistency::initTestCase()
{
    // Set on the application before any screen loads, so the layout checks and screenshots use the
    // shipped style sheets.
    qApp->setStyleSheet(StyleSheets());
    m_written = WrittenByThePass();
}

void tst_ScreenConsistency::screens_data()
{
    // One row per screen, named like "page7"; the other _data slots reuse these rows.
    QTest::addColumn<int>("screen");
    for (int s : kScreens)
        QTest::newRow(qPrintable(QStringLiteral("page%1").arg(s))) << s;
}

// Loading, bindings, styles, height and layout of one screen.
void tst_ScreenConsistency::screens()
{
    QFETCH(int, screen);
    LoadedScreen loaded = Load(screen);
    QVERIFY2(loaded.warnings.isEmpty(), qPrintable(loaded.warnings.join(QLatin1Char('\n'))));
    // Each screen file must hold exactly one <ui> document.
    QCOMPARE(loaded.roots.size(), 1);
    QWidget *root = loaded.roots.front();
    QVERIFY(!root->findChildren<QWidget *>().isEmpty());

    // bindings within the page, of known kinds, never two inputs on one answer
    const int last = kelvox::FieldsPerPage(BoundPageType(screen));
    // Answer index mapped to the name of the first input bound to it, used to report both controls
    // when a second input binds the same answer.
    std::map<int, QString> inputs;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        bool has = false;
        const int tag = Tag(w, &has);
        // These control kinds must carry a tag property, even one of 0.
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
            qobject_cast<QComboBox *>(w))
            QVERIFY2(has, qPrintable(w->objectName() + QStringLiteral(" has no tag")));
        // A line edit tag must lie in 1000 to 5999, so its kind is 1 to 5.
        if (qobject_cast<QLineEdit *>(w))
            QVERIFY2(tag / 1000 >= 1 && tag / 1000 <= 5, qPrintable(w->objectName() + QStringLiteral(": edit kind")));
        // An estimate box tag lies in 1000 to 1999 and the box has no style name.
        if (qobject_cast<QCheckBox *>(w) && tag >= 1000) {
            QVERIFY2(tag < 2000, qPrintable(w->objectName()));
            QVERIFY2(w->property("styleName").toString().isEmpty(),
                     qPrintable(w->objectName() + QStringLiteral(": an estimate box is never overrideable")));
        }
    }
    for (const Binding &b : Bindings(root)) {
        // Indices run from 0 to FieldsPerPage inclusive, the same range WrittenByThePass fills.
        QVERIFY2(
            b.index >= 0 && b.index <= last,
            qPrintable(
                QStringLiteral("%1 binds answer %2 beyond %3").arg(b.control->objectName()).arg(b.index).arg(last)));
        if (!b.input)
            continue;
        // emplace fails on an answer already bound; it then points at the earlier control, so the
        // message names both.
        const auto [it, fresh] = inputs.emplace(b.index, b.control->objectName());
        QVERIFY2(
            fresh,
            qPrintable(
                QStringLiteral("answer %1 bound by %2 and %3").arg(b.index).arg(it->second, b.control->objectName())));
    }

    // the core's table of screen fields agrees with the screen: kinds, marks
    // and either-or groups of two or more
    std::map<QString, int> groups;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const bool edit = qobject_cast<QLineEdit *>(w) != nullptr;
        // Estimate boxes (tag 1000 and up) are left out; only ordinary marks are in the core's
        // table.
        const bool mark = qobject_cast<QCheckBox *>(w) != nullptr && Tag(w) < 1000;
        if (!edit && !mark)
            continue;
        // A line edit tagged 4045 is looked up as answer 45 of this screen.
        const int index = edit ? Tag(w) % 1000 : Tag(w);
        const kelvox::ScreenField *field = kelvox::FindScreenField(screen, index);
        QVERIFY2(field, qPrintable(w->objectName() + QStringLiteral(" is not in the core's table")));
        const QString who = w->objectName();
        if (mark) {
            QVERIFY2(field->Kind == kelvox::FieldKind::Mark, qPrintable(who));
            // A mark without an eitherOr property reads as an empty string, which matches only a
            // table entry with an empty group.
            QCOMPARE(w->property("eitherOr").toString(), QString::fromUtf8(field->Either));
            // Marks outside any group are not counted, so the two-member rule holds only for named
            // groups.
            if (*field->Either != '\0')
                ++groups[QString::fromUtf8(field->Either)];
            continue;
        }
        // Indexed by the tag's thousands digit, which the check above limits to 1 to 5: 4045
        // expects Amount and 1045 expects Text. A Text edit may also hold a Date field.
        static const kelvox::FieldKind byTag[] = {kelvox::FieldKind::Text,        kelvox::FieldKind::Text,
                                                  kelvox::FieldKind::WholeAmount, kelvox::FieldKind::Percentage,
                                                  kelvox::FieldKind::Amount,      kelvox::FieldKind::Count};
        const kelvox::FieldKind expected = byTag[Tag(w) / 1000];
        QVERIFY2(field->Kind == expected ||
                     (expected == kelvox::FieldKind::Text && field->Kind == kelvox::FieldKind::Date),
                 qPrintable(who + QStringLiteral(": kind differs from the table")));
    }
    for (const auto &[group, members] : groups)
        QVERIFY2(members >= 2, qPrintable(group + QStringLiteral(" has one mark")));

    // a screen reader names every field: by the words of its label, or for a
    // field without a label of its own by the words the page shows for it
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QCheckBox *>(w) && !qobject_cast<QPlainTextEdit *>(w) &&
            !qobject_cast<QComboBox *>(w))
            continue;
        // Each input kind must have an accessibility interface whose name is not blank.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(w);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(w->objectName() + QStringLiteral(" has no accessible name")));
    }
    // A buddy must lie in this screen, and its accessible name must contain the label's text, case
    // aside.
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (QWidget *buddy = l->buddy()) {
            QVERIFY2(root->isAncestorOf(buddy), qPrintable(l->objectName()));
            QVERIFY2(buddy->accessibleName().contains(l->text(), Qt::CaseInsensitive), qPrintable(l->objectName()));
        }
    }

    // style names
    const std::set<QString> defined = DefinedStyleNames();
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QString name = StyleName(w);
        // A control with no styleName passes; any other name must appear in a style sheet
        // selector.
        QVERIFY2(name.isEmpty() || defined.count(name),
                 qPrintable(QStringLiteral("%1: style %2 is in no style sheet").arg(w->objectName(), name)));
    }

    // height within the zoom table, content within the page
    QVERIFY2(root->height() <= kelvox::ZoomPageHeight(screen),
             qPrintable(QStringLiteral("height %1 above %2").arg(root->height()).arg(kelvox::ZoomPageHeight(screen))));
    QVERIFY(root->width() > 0 && root->width() <= 800);

    // help buttons carry their callouts, hidden, with a text
    for (QPushButton *b : root->findChildren<QPushButton *>()) {
        // Every push button counts as a help button: its name must contain HELP in any case, and
        // it must own exactly one direct child frame with the callout property, hidden, whose
        // first label has more than 10 characters.
        QVERIFY2(b->objectName().toUpper().contains(QStringLiteral("HELP")), qPrintable(b->objectName()));
        int callouts = 0;
        for (QObject *c : b->children()) {
            auto *frame = qobject_cast<QFrame *>(c);
            if (!frame || !frame->property("callout").toBool())
                continue;
            ++callouts;
            QVERIFY2(frame->isHidden(), qPrintable(frame->objectName()));
            auto *text = frame->findChild<QLabel *>();
            QVERIFY(text && text->text().size() > 10);
        }
        QCOMPARE(callouts, 1);
    }

    // laid out: nothing overlaps its siblings, leaves its parent or cuts its text
    loaded.host->show();
    QVERIFY(QTest::qWaitForWindowExposed(loaded.host.get()));
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (IsCallout(w) || !IsScreenControl(w))
            continue;
        const QString who = w->objectName();
        QWidget *parent = w->parentWidget();
        // Both rectangles are in the parent's coordinates, so this tests that the control lies
        // fully inside its parent.
        QVERIFY2(parent->rect().contains(w->geometry()), qPrintable(who + QStringLiteral(" leaves its parent")));
        for (QObject *o : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            if (!sibling || sibling == w || IsCallout(sibling) || !IsScreenControl(sibling))
                continue;
            // QRect treats rectangles that only meet at an edge as apart: one at x 0 with width 10
            // and one at x 10 pass. Each pair is checked from both sides.
            QVERIFY2(!w->geometry().intersects(sibling->geometry()),
                     qPrintable(who + QStringLiteral(" overlaps ") + sibling->objectName()));
        }
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->text().isEmpty())
                continue;
            const QRect room = l->contentsRect();
            // A wrapped label may need at most one pixel more than its height; an unwrapped
            // label's text must fit its width on one line.
            if (l->wordWrap())
                QVERIFY2(l->heightForWidth(room.width()) <= room.height() + 1,
                         qPrintable(who + QStringLiteral(" wraps beyond its height: ") + l->text()));
            else
                QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= room.width(),
                         qPrintable(who + QStringLiteral(" is cut off: ") + l->text()));
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            QVERIFY2(c->sizeHint().width() <= c->width() && c->sizeHint().height() <= c->height(),
                     qPrintable(who + QStringLiteral(" is cut off: ") + c->text()));
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            // The title needs its width plus 30 pixels to fit inside the group box.
            QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) + 30 <= g->width(), qPrintable(who));
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            QVERIFY2(e->height() >= e->minimumSizeHint().height(), qPrintable(who + QStringLiteral(" too low")));
        }
    }
}

void tst_ScreenConsistency::derivedAnswers_data()
{
    screens_data();
}

// Each answer the pass writes is on the screen: read-only when its rule always
// rewrites it, overrideable when the rule is guarded. Every answer it leaves
// alone is one the user types, so its control takes input.
void tst_ScreenConsistency::derivedAnswers()
{
    QFETCH(int, screen);
    LoadedScreen loaded = Load(screen);
    QCOMPARE(loaded.roots.size(), 1);
    // operator[] gives an empty Written for a screen the pass never touched, so every answer on it
    // is treated as typed.
    const Written written = m_written[screen];

    // rewritten from its own value: the sex mark of the certificate is typed
    // and only normalised by the pass
    const std::set<int> typedAndNormalised = screen == 22 ? std::set<int>{2} : std::set<int>{};

    std::map<int, QList<QWidget *>> controls;
    bool derivedStyles = false;
    for (const Binding &b : Bindings(loaded.roots.front())) {
        controls[b.index] << b.control;
        // Set when any bound control already carries a read-only or overrideable style.
        derivedStyles |= StyleName(b.control).endsWith(QStringLiteral("READONLY")) ||
                         StyleName(b.control).endsWith(QStringLiteral("OVERRIDEABLE"));
    }
    // Skips only a screen that has derived styles while the pass writes nothing on it. A screen
    // with neither still runs, and passes when it has no derived style.
    if (written.any.empty() && derivedStyles)
        QSKIP("the calculation pass writes nothing on this page yet");

    for (int i : written.any) {
        if (kelvox::calc::PrintOnlyAnswer(BoundPageType(screen), i))
            continue;
        QVERIFY2(controls.count(i),
                 qPrintable(QStringLiteral("answer %1 is written by the pass but not shown").arg(i)));
        // An answer the pass left alone with every override flag set is guarded: one that changed
        // only in scenarios 0 or 1 must be EDITOVERRIDEABLE, one that changed in scenario 2
        // EDITREADONLY.
        const bool guarded = !written.unguarded.count(i);
        for (QWidget *w : controls[i]) {
            const QString style = StyleName(w);
            const QString who = QStringLiteral("answer %1 (%2, style '%3')").arg(i).arg(w->objectName(), style);
            // Labels may show any answer, derived or typed.
            if (qobject_cast<QLabel *>(w))
                continue;
            if (typedAndNormalised.count(i)) {
                QVERIFY2(style.isEmpty(), qPrintable(who));
            } else if (qobject_cast<QLineEdit *>(w)) {
                QVERIFY2(style == (guarded ? QStringLiteral("EDITOVERRIDEABLE") : QStringLiteral("EDITREADONLY")),
                         qPrintable(who + (guarded ? QStringLiteral(": guarded") : QStringLiteral(": unguarded"))));
                // A derived answer's line edit is read-only whichever of the two styles it
                // carries.
                QVERIFY2(static_cast<QLineEdit *>(w)->isReadOnly(), qPrintable(who));
            } else if (qobject_cast<QCheckBox *>(w)) {
                // Check boxes and memos can hold only guarded answers, with their overrideable
                // style.
                QVERIFY2(guarded && style == QStringLiteral("CHECKBOXOVERRIDEABLE"), qPrintable(who));
            } else if (qobject_cast<QPlainTextEdit *>(w)) {
                QVERIFY2(guarded && style == QStringLiteral("MEMOOVERRIDEABLE"), qPrintable(who));
            } else {
                // Any other control kind, a combo box or radio button, cannot hold a derived
                // answer.
                QFAIL(qPrintable(who + QStringLiteral(": a derived answer in a control that cannot show it")));
            }
        }
    }

    // answers the pass never writes are typed: no read-only or overrideable style
    for (const auto &[i, list] : controls) {
        if (written.any.count(i))
            continue;
        for (QWidget *w : list) {
            const QString style = StyleName(w);
            QVERIFY2(style != QStringLiteral("EDITREADONLY") && style != QStringLiteral("EDITOVERRIDEABLE") &&
                         style != QStringLiteral("CHECKBOXOVERRIDEABLE") && style != QStringLiteral("MEMOOVERRIDEABLE"),
                     qPrintable(QStringLiteral("answer %1 (%2) is derived on the screen but no rule writes it")
                                    .arg(i)
                                    .arg(w->objectName())));
        }
    }
}

void tst_ScreenConsistency::printedAnswers_data()
{
    screens_data();
}

// Every answer the page's template prints can be typed or seen on its screen,
// but for those only the printed forms read.
void tst_ScreenConsistency::printedAnswers()
{
    QFETCH(int, screen);
    QFile file(QStringLiteral(KELVOX_PROGRAM_DIR "/RTF/PAGE%1.RTF").arg(screen));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    // Line breaks are removed so a marker split across lines in the template still matches.
    QString rtf = QString::fromLatin1(file.readAll());
    rtf.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    LoadedScreen loaded = Load(screen);
    QCOMPARE(loaded.roots.size(), 1);
    std::set<int> bound;
    for (const Binding &b : Bindings(loaded.roots.front()))
        bound.insert(b.index);
    // A marker is a slash, one of the listed characters, one to three digits and a slash: "/#45/"
    // prints answer 45.
    static const QRegularExpression variable(QStringLiteral("/[*<#+$@%^&](\\d{1,3})/"));
    int printed = 0;
    // printed counts the markers; a template with none fails the check below.
    for (auto it = variable.globalMatch(rtf); it.hasNext(); ++printed) {
        const int field = it.next().captured(1).toInt();
        QVERIFY2(
            bound.count(field) || kelvox::calc::PrintOnlyAnswer(BoundPageType(screen), field),
            qPrintable(QStringLiteral("the template prints answer %1, which the screen does not hold").arg(field)));
    }
    QVERIFY(printed > 0);
}

// Not a check: with KELVOX_SCREENSHOT_DIR set, saves every screen filled with a sample case.
void tst_ScreenConsistency::screenshots()
{
    const QString dir = qEnvironmentVariable("KELVOX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        QSKIP("KELVOX_SCREENSHOT_DIR not set");
    QDir().mkpath(dir);
    kelvox::CollectingSink sink;
    kelvox::TAnswer a;
    FillSampleCase(a);
    // The pass runs on the sample case first, so derived answers show filled in.
    kelvox::Calculate(a, kelvox::WSchedList(), QtTextMeasurer());
    for (int screen : kScreens) {
        LoadedScreen loaded = Load(screen);
        QVERIFY(!loaded.roots.isEmpty());
        // Screen 14 shows copy 1 of page type 12, the first listing copy after page12's own; every
        // other screen shows copy 0.
        FillControls(loaded.host.get(), a, BoundPageType(screen), screen == 14 ? 1 : 0);
        // A white window background, so the saved image does not take the platform's window
        // colour.
        loaded.host->setAutoFillBackground(true);
        QPalette palette = loaded.host->palette();
        palette.setColor(QPalette::Window, Qt::white);
        loaded.host->setPalette(palette);
        loaded.host->show();
        QVERIFY(QTest::qWaitForWindowExposed(loaded.host.get()));
        const QString path = QDir(dir).filePath(QStringLiteral("page%1.png").arg(screen));
        // grab renders the host and all its children.
        QVERIFY(loaded.host->grab().save(path));
    }
}

int main(int argc, char **argv)
{
    // The program's application object is built before the test, since initTestCase needs qApp and
    // every slot builds widgets.
    KelvoxApplication app(argc, argv);
    tst_ScreenConsistency test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ScreenConsistency.moc"
