// A page shown again reuses the controls read for it the first time. Whatever
// an earlier showing left on them (typed text, undo history, ticks, opened
// callouts, overrides) must be gone: the page must look, behave and write to
// the store exactly as a page read afresh.

#include "MainFixture.h"
#include "SampleCase.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/screens/ControlKinds.h"
#include "app/screens/PageScreen.h"
#include "core/answers/Answers.h"
#include "core/messages/CollectingSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <map>
#include <memory>

namespace {

// Screens the program ships, under KELVOX_PROGRAM_DIR; the reuse tests read every page of their
// data rows from these.
const QString kShippedScreens = QStringLiteral(KELVOX_PROGRAM_DIR "/PSF");

// The case both windows show at the second showing: the sample with two copies
// of each notice, consent and entry, so that a copy's page follows another's.
std::unique_ptr<kelvox::TAnswer> SecondCase()
{
    // Starts from the same sample as FirstCase, then raises NoOf18_2, NoOf18_3, NoOf18_4 and PgCt
    // for types 4 to 7 to 2, so rows such as 400 then 401 have a second copy to show.
    auto a = std::make_unique<kelvox::TAnswer>();
    FillSampleCase(*a);
    a->NoOf18_2 = a->NoOf18_3 = a->NoOf18_4 = 2;
    for (int t : {4, 5, 6, 7})
        a->PgCt()[t] = 2;
    // Field 1 of type 0 copy 0 and field 20 of type 4 copy 1 differ from FirstCase, so text a
    // reused control kept from the first case shows as a difference instead of happening to match.
    a->Set(0, 0, 1, "Noah James Carter");
    a->Set(4, 1, 20, "Second notice");
    return a;
}

// The plain sample, shown on the reusing window before it is disturbed; it differs from
// SecondCase, so filling the page again has real changes to make.
std::unique_ptr<kelvox::TAnswer> FirstCase()
{
    auto a = std::make_unique<kelvox::TAnswer>();
    FillSampleCase(*a);
    return a;
}

// Replaces only the answer store: the worksheet comes from the case already open, and ownership of
// the answers moves into the window's open case.
void UseCase(TfrmMain &window, std::unique_ptr<kelvox::TAnswer> answers)
{
    kelvox::ReadCase read;
    read.Store = std::move(answers);
    read.Worksheet = window.openCase().worksheet();
    window.openCase().replace(std::move(read));
}

// Does to every control what a user or the program could: types, ticks,
// chooses, opens callouts, overrides, and leaves undo history behind.
void Disturb(TfrmMain &window)
{
    // Only widgets visible relative to the panel are touched; controls hidden on this page are
    // left as they were read.
    QWidget *panel = window.pagePanel();
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(panel))
            continue;
        switch (ControlKinds::KindOf(w)) {
        case ControlKinds::Edit: {
            auto *edit = qobject_cast<QLineEdit *>(w);
            // Overrideable edits get their override shown before typing, so the reused page must
            // also drop the override display.
            if (ControlKinds::HasStyle(edit, ControlKinds::EditOverrideable))
                window.page().ShowOverride(edit, true);
            // Clearing read-only is itself a change the reused page has to undo; the inserted text
            // and the selection of the first two characters also leave undo history and a
            // selection behind.
            edit->setReadOnly(false);
            edit->insert(QStringLiteral(" and Someone Else"));
            edit->setSelection(0, 2);
            break;
        }
        case ControlKinds::Memo:
            if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
                plain->setReadOnly(false);
                plain->insertPlainText(QStringLiteral("typed on the earlier copy"));
            }
            break;
        case ControlKinds::CheckBox: {
            auto *box = qobject_cast<QCheckBox *>(w);
            if (ControlKinds::HasStyle(box, ControlKinds::CheckBoxOverrideable))
                window.page().ShowOverride(box, true);
            // Both the changed caption and the flipped tick are state a fresh read would not have.
            box->setText(QStringLiteral("EST"));
            box->toggle();
            break;
        }
        case ControlKinds::RadioButton: qobject_cast<QRadioButton *>(w)->toggle(); break;
        case ControlKinds::ComboBox: {
            auto *combo = qobject_cast<QComboBox *>(w);
            // Picks the last item; with one item this is index 0, with none it is -1.
            combo->setCurrentIndex(combo->count() - 1);
            break;
        }
        case ControlKinds::Label: qobject_cast<QLabel *>(w)->setText(QStringLiteral("stale")); break;
        case ControlKinds::Button:
            // Only buttons whose name contains Help are clicked, which opens their callouts.
            if (ControlKinds::NameContainsHelp(w))
                qobject_cast<QAbstractButton *>(w)->click();
            break;
        default: break;
        }
    }
}

// Values that depend on which window is active or on object identity.
bool Comparable(const char *name)
{
    // Names are matched exactly, and a skipped key is dropped from both sides, so it can never
    // show as a difference.
    for (const char *skipped : {"focus", "isActiveWindow", "callouts", "winId"})
        if (qstrcmp(name, skipped) == 0)
            return false;
    return true;
}

// Serialises a value so states compare as bytes: through the type's registered stream operator
// when there is one, else as its string form, else as an empty array, so two values of a type with
// neither always compare equal.
QByteArray Bytes(const QVariant &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    if (value.metaType().hasRegisteredDataStreamOperators())
        value.metaType().save(out, value.constData());
    else if (value.canConvert<QString>())
        out << value.toString();
    return bytes;
}

// Every property of the widget, its dynamic ones and its undo state.
std::map<QByteArray, QByteArray> StateOf(const QWidget *w)
{
    std::map<QByteArray, QByteArray> state;
    const QMetaObject *meta = w->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isReadable() || !Comparable(p.name()))
            continue;
        const QVariant value = p.read(w);
        // Enum properties are keyed by their integer value instead of going through Bytes.
        state[p.name()] = p.isEnumType() ? QByteArray::number(value.toInt()) : Bytes(value);
    }
    // Dynamic properties get a "dynamic " prefix so they cannot collide with a declared property
    // of the same name.
    for (const QByteArray &name : w->dynamicPropertyNames())
        if (Comparable(name.constData()))
            state["dynamic " + name] = Bytes(w->property(name.constData()));
    // isHidden records only an explicit hide, which the visible property cannot tell apart from a
    // hidden ancestor.
    state["hidden"] = QByteArray::number(w->isHidden());
    // Undo history is no widget property, so for memos it is read from the document; a memo that
    // still offers undo after reuse differs from a fresh one.
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        state["memo undo"] = QByteArray::number(plain->document()->isUndoAvailable());
    return state;
}

// Builds an address from the widget up to, but not including, the panel, outermost first: a
// QLineEdit named edtCounty inside a QFrame named frm gives "/QFrame:frm/QLineEdit:edtCounty".
// Twins on two panels read from one screen file get the same path.
QString Path(const QWidget *w, const QWidget *panel)
{
    QString path;
    for (const QWidget *p = w; p && p != panel; p = p->parentWidget())
        path.prepend(QLatin1Char('/') + QString::fromLatin1(p->metaObject()->className()) + QLatin1Char(':') +
                     p->objectName());
    return path;
}

// The differences between two panels read from the same screen file.
QStringList Differences(const QWidget *reused, const QWidget *fresh)
{
    // Fresh widgets are indexed by path and each reused widget is looked up by its own, so the
    // check runs from the reused side: only keys the reused widget has are compared.
    QStringList differences;
    std::map<QString, const QWidget *> freshByPath;
    for (const QWidget *w : fresh->findChildren<QWidget *>())
        freshByPath[Path(w, fresh)] = w;
    const QList<QWidget *> kept = reused->findChildren<QWidget *>();
    // A differing count is reported once and the walk still goes on, so the differing widgets are
    // listed too.
    if (kept.size() != qsizetype(freshByPath.size()))
        differences << QStringLiteral("%1 widgets reused, %2 read").arg(kept.size()).arg(freshByPath.size());
    for (const QWidget *w : kept) {
        const QString path = Path(w, reused);
        const auto twin = freshByPath.find(path);
        if (twin == freshByPath.end()) {
            differences << path + QStringLiteral(": not on the page read afresh");
            continue;
        }
        const auto a = StateOf(w);
        const auto b = StateOf(twin->second);
        for (const auto &[name, value] : a) {
            const auto other = b.find(name);
            // The message reads values back through QObject::property, so keys that are no
            // property, such as hidden or memo undo, print as empty text.
            if (other == b.end() || other->second != value)
                differences << path + QStringLiteral(": ") + QString::fromLatin1(name) + QLatin1Char(' ') +
                                   w->property(name.constData()).toString() + QStringLiteral(" / ") +
                                   twin->second->property(name.constData()).toString();
        }
    }
    // The panel itself is not among its own children, so its size is compared here.
    if (reused->size() != fresh->size())
        differences << QStringLiteral("panel size");
    return differences;
}

// Walks every page type, copy and field index of both stores, comparing text and override flag,
// and stops at the first mismatch, writing it as type:copy:index with both texts, for example
// 4:1:20 "Second notice" / "Other".
bool SameStore(const kelvox::TAnswer &a, const kelvox::TAnswer &b, QString &where)
{
    for (int type = 0; type < kelvox::kPageTypes; ++type)
        for (int copy = 0; copy < kelvox::kCopies; ++copy)
            for (int i = 0; i <= kelvox::FieldsPerPage(type); ++i)
                if (a.Get(type, copy, i) != b.Get(type, copy, i) ||
                    a.OvRide(type, copy, i) != b.OvRide(type, copy, i)) {
                    where = QStringLiteral("%1:%2:%3 \"%4\" / \"%5\"")
                                .arg(type)
                                .arg(copy)
                                .arg(i)
                                .arg(QString::fromStdString(a.Get(type, copy, i)),
                                     QString::fromStdString(b.Get(type, copy, i)));
                    return false;
                }
    return true;
}

} // namespace

// Data rows share m_reusing and m_reading, so the reusing window carries its kept pages from row
// to row; the other slots build their own fixtures.
class tst_PageReuse final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reusedPageEqualsAPageReadAfresh_data();
    void reusedPageEqualsAPageReadAfresh();
    void undoOnTheNextCopyDoesNotBringBackTheLastOne();
    void changedScreenFileIsReadAgain();
    void keptPageTakesTheCurrentZoom();
    void hiddenPageKeepsNoFocusOfAnInactiveWindow();

private:
    // Created on the first data row and kept for the rest, so it accumulates kept pages across
    // rows.
    std::unique_ptr<MainFixture> m_reusing;
    // Shows each page once only: every second tag in the data rows is distinct.
    std::unique_ptr<MainFixture> m_reading;
};

// A tag is page type times 100 plus copy. Single-copy types show the same tag twice; types 4 to 7
// show copy 0 first and copy 1 second, so one copy's page follows another's on the reused panel.
void tst_PageReuse::reusedPageEqualsAPageReadAfresh_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    for (int type : {0, 1, 2, 3, 8, 9, 10, 11, 13, 15, 16, 17, 20, 21, 22, 23, 25, 26, 27, 28})
        QTest::addRow("page type %d", type) << type * 100 << type * 100;
    for (int type : {4, 5, 6, 7})
        QTest::addRow("page type %d, copy 0 then 1", type) << type * 100 << type * 100 + 1;
    // Tags 1200 and 1201 are the first listing page and its continuation, each shown again as
    // itself.
    QTest::addRow("first listing page") << 1200 << 1200;
    QTest::addRow("listing continuation") << 1201 << 1201;
}

// One window reuses its pages; the other reads each page once, afresh.
void tst_PageReuse::reusedPageEqualsAPageReadAfresh()
{
    QFETCH(int, first);
    QFETCH(int, second);
    // On the first row both windows are built; the reading window gets SecondCase once, since it
    // never shows a page twice.
    if (!m_reusing) {
        m_reusing = std::make_unique<MainFixture>();
        m_reusing->create(kShippedScreens);
        m_reusing->show();
        m_reading = std::make_unique<MainFixture>();
        UseCase(m_reading->create(kShippedScreens), SecondCase());
        m_reading->show();
    }
    // Collects any message codes raised while pages are shown and written back; none are allowed.
    kelvox::CollectingSink sink;
    TfrmMain &reusing = m_reusing->window();
    TfrmMain &reading = m_reading->window();

    // The first showing fills the page from FirstCase, then Disturb leaves state on every control.
    UseCase(reusing, FirstCase());
    reusing.page().ShowPage(first);
    QWidget *panel = reusing.pagePanel();
    Disturb(reusing);
    // Leaves for another type so the next ShowPage has to bring the page back: tag 0 moves to 100,
    // any other tag to 0, e.g. first 400 moves to 0.
    reusing.page().ShowPage(first / 100 == 0 ? 100 : 0);
    // The case is swapped while the page is away, so the reused controls must be filled from
    // SecondCase.
    UseCase(reusing, SecondCase());
    reusing.page().ShowPage(second);
    // The same panel object must come back, showing the page was reused and not read again.
    QCOMPARE(reusing.pagePanel(), panel);

    // For tag 0 the reading window keeps the page 0 it has shown since it was created; showing tag
    // 0 there again would make that window reuse its own page.
    if (second != 0) {
        UseCase(reading, SecondCase());
        reading.page().ShowPage(second);
    }
    const QStringList differences = Differences(reusing.pagePanel(), reading.pagePanel());
    // Only the first 12 differences are printed, to keep the failure message readable.
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 12).join(QLatin1Char('\n'))));

    // What each page writes back into its case.
    reusing.page().Components2Answers(reusing.pagePanel());
    reading.page().Components2Answers(reading.pagePanel());
    QString where;
    QVERIFY2(SameStore(reusing.answers(), reading.answers(), where), qPrintable(where));
    QVERIFY(sink.Codes().empty());
}

// The next copy holds the same name, so filling its edit changes no text;
// the edit must still forget what was typed on the copy before.
void tst_PageReuse::undoOnTheNextCopyDoesNotBringBackTheLastOne()
{
    MainFixture fixture;
    TfrmMain &window = fixture.create(kShippedScreens);
    UseCase(window, SecondCase());
    fixture.show();
    // Tag 400 is copy 0 of page type 4, which SecondCase gives a second copy.
    window.RequestPage(400);

    // Takes the first edit on the page that is visible, writable and empty.
    QLineEdit *edit = nullptr;
    for (QLineEdit *e : window.pagePanel()->findChildren<QLineEdit *>())
        if (!edit && e->isVisible() && !e->isReadOnly() && e->text().isEmpty())
            edit = e;
    QVERIFY(edit);
    const int index = PageScreen::AnswerIndexOf(edit);
    const std::string name = "Kayla Marie Whitfield";
    // Copy 1 gets the same text first, so when copy 1 is shown the edit's text does not change and
    // only undo history could betray the earlier typing.
    window.answers().Set(4, 1, index, name);
    fixture.typeAndLeave(edit, QString::fromStdString(name));
    // Typing and leaving writes into copy 0.
    QCOMPARE(window.answers().Get(4, 0, index), name);

    window.RequestPage(401);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text().toStdString(), name);
    // Showing copy 1 must drop the undo history of copy 0 even though the text is unchanged;
    // Ctrl+Z then leaves the text as is, and Tab writes the same name back into copy 1.
    QVERIFY(!edit->isUndoAvailable());
    edit->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit->text().toStdString(), name);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(window.answers().Get(4, 1, index), name);
}

void tst_PageReuse::changedScreenFileIsReadAgain()
{
    // The fixture screens are copied into a temporary folder so page3.psf can be edited and
    // removed without touching the originals.
    QTemporaryDir screens;
    for (const QString &name : QDir(MainFixture::fixtureScreens()).entryList(QDir::Files))
        QVERIFY(QFile::copy(QDir(MainFixture::fixtureScreens()).filePath(name), screens.filePath(name)));
    MainFixture fixture;
    TfrmMain &window = fixture.create(screens.path());
    fixture.show();
    window.RequestPage(300);
    QWidget *first = window.pagePanel();
    // The label must not exist before the file is changed.
    QVERIFY(!first->findChild<QLabel *>(QStringLiteral("lblAdded")));

    QFile file(screens.filePath(QStringLiteral("page3.psf")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    file.close();
    const qsizetype at = content.lastIndexOf("</widget>");
    QVERIFY(at > 0);
    // A QLabel named lblAdded is inserted just before the file's last closing widget tag.
    content.insert(at, "<widget class=\"QLabel\" name=\"lblAdded\"><property name=\"text\"><string>added</string>"
                       "</property></widget>\n");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();

    // Leaving for tag 0 and coming back shows page 300 again; the label must now be there, so the
    // changed file was read and the kept page not used as it was.
    window.RequestPage(0);
    window.RequestPage(300);
    QVERIFY(window.pagePanel()->findChild<QLabel *>(QStringLiteral("lblAdded")));

    // A screen file gone since is missed as on its first reading.
    QVERIFY(QFile::remove(screens.filePath(QStringLiteral("page3.psf"))));
    window.RequestPage(0);
    // ShowPage, called directly, must throw std::runtime_error for the missing file, and the panel
    // is left with no child widgets.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, window.page().ShowPage(300));
    QCOMPARE(window.pagePanel()->findChildren<QWidget *>().size(), 0);
}

void tst_PageReuse::keptPageTakesTheCurrentZoom()
{
    MainFixture fixture;
    TfrmMain &window = fixture.create();
    fixture.show();
    QLineEdit *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    QVERIFY(county);
    // Geometry and panel size at the starting zoom.
    const QRect natural = county->geometry();
    const QSize page = window.pagePanel()->size();

    window.state().ZoomFactor = 0.5;
    // Going to tag 300 and back to 0 shows the kept page 0 again under the new zoom.
    window.RequestPage(300);
    window.RequestPage(0);
    // Expected values use integer halving: an x of 101 must become 50.
    QCOMPARE(county->geometry(), QRect(natural.x() / 2, natural.y() / 2, natural.width() / 2, natural.height() / 2));
    QCOMPARE(window.pagePanel()->size(), QSize(page.width() / 2, page.height() / 2));

    // Back at 1.0 the kept controls and the panel must return exactly to their first geometry and
    // size, with no rounding left over from the 0.5 pass.
    window.state().ZoomFactor = 1.0;
    window.RequestPage(300);
    window.RequestPage(0);
    QCOMPARE(county->geometry(), natural);
    QCOMPARE(window.pagePanel()->size(), page);
}

// Focus left in a hidden page would let the override commands act on a page
// that is no longer shown, with no page in the state.
void tst_PageReuse::hiddenPageKeepsNoFocusOfAnInactiveWindow()
{
    MainFixture fixture;
    TfrmMain &window = fixture.show();
    QLineEdit *county = fixture.control<QLineEdit>(QStringLiteral("edtCounty"));
    QVERIFY(county);
    // The window keeps county as its focus widget even after another window becomes active.
    county->setFocus(Qt::MouseFocusReason);
    QCOMPARE(window.focusWidget(), county);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(window.focusWidget(), county);

    // ClearPage with no page type or copy in the state: county is hidden, must no longer be the
    // window's focus widget, and OverrideClick is then called with no page shown.
    window.page().ClearPage();
    window.state().CurrentPageType = -1;
    window.state().CurrentCopy = -1;
    QVERIFY(!county->isVisible());
    QVERIFY(window.focusWidget() != county);
    window.OverrideClick();
}

int main(int argc, char **argv)
{
    // The application object is made before the test object, whose slots qExec runs.
    KelvoxApplication app(argc, argv);
    tst_PageReuse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PageReuse.moc"
