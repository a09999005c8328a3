// Random clicks, keys, typing and menu commands over the window on the shipped
// screens for a bounded time. Every question, chooser and dialog is answered at
// random, nothing is started, and afterwards the store has its shape and the
// window still works.
//
// KELVOX_MONKEY_SEED replays a run; KELVOX_MONKEY_SECONDS sets its length.

#include "MainFixture.h"
#include "SampleCase.h"
#include "TestDesktop.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/platform/Prompter.h"
#include "app/shell/TfrmMain.h"
#include "core/answers/Answers.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <random>
#include <thread>

namespace {

using Random = std::mt19937;

// Maps the generator's next output into the range 0 to n-1 by taking it modulo n, and returns 0
// when n is zero or negative. For example, with n = 6 an output of 17 gives 5.
int Below(Random &random, int n)
{
    return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n));
}

// The choice comes only from the shared generator, so the same seed makes the same picks in the
// same order.
template <typename T> T Pick(Random &random, const QList<T> &items)
{
    return items.at(Below(random, static_cast<int>(items.size())));
}

// Strings typed into editable fields: a name, date-like text in and out of range, numbers with
// separators, a sign and too many digits, text full of braces and backslashes, characters beyond
// ASCII including one outside the 16-bit range, a separator bar, slash and hash marks, a
// 300-letter run, and an empty string.
const QStringList kTexts = {
    QStringLiteral("Jane Doe"),
    QStringLiteral("1/5/2020"),
    QStringLiteral("13/45/2020"),
    QStringLiteral("1,234.56"),
    QStringLiteral("-7"),
    QStringLiteral("99999999999999999999"),
    QStringLiteral("0.0625"),
    QStringLiteral("X"),
    QStringLiteral("{\\field{\\*\\fldinst HYPERLINK x}}"),
    QStringLiteral("a\\par b } {"),
    QStringLiteral("Jos\u00e9 \u2603 \U0001F600"),
    QStringLiteral("12 Elm St | Akron"),
    QStringLiteral("/#3/ /$12/"),
    QString(300, u'W'),
    QString(),
};

// Types text as key presses; characters beyond ASCII come as text of their own.
void TypeText(QWidget *widget, const QString &text)
{
    // A null widget types nothing. The loop otherwise runs once per UTF-16 unit of the text.
    for (qsizetype i = 0; i < text.size() && widget; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            // A high surrogate that has a following unit is sent together with it as one two-unit
            // text, so a character such as U+1F600 arrives whole. The index then skips the low
            // surrogate.
            const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
    }
}

// Answers every question with one of the buttons it offers, every chooser
// with a case file, a hostile file, a bad place or nothing, and every dialog
// after a few random steps inside it.
class MonkeyPrompter final : public Prompter {
public:
    // Installs itself as the prompter in use and keeps the one it replaced, which the destructor
    // installs again. The object must therefore outlive every prompt made during the run.
    MonkeyPrompter(Random &random, const QString &home, std::deque<QString> &log)
        : m_random(random), m_home(home), m_log(log), m_previous(Prompter::install(this))
    {
    }
    ~MonkeyPrompter() override { Prompter::install(m_previous); }

    // Input/output failures on the files the choosers gave name their file;
    // any other report is a command that broke.
    QStringList generalReports;
    // Counts critical reports whose text contains the home folder path.
    int fileFailures = 0;
    // The dialog now being driven. The QPointer clears itself if the dialog is destroyed, and the
    // stray-modal closer leaves this one open.
    QPointer<QDialog> current;

    QMessageBox::StandardButton ask(QWidget *, QMessageBox::Icon icon, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        // Only critical reports titled with the application name are sorted. Those naming the home
        // folder count as file failures, and every other one is kept so the test fails on it.
        if (icon == QMessageBox::Critical && title == QApplication::applicationName()) {
            if (text.contains(m_home))
                ++fileFailures;
            else
                generalReports.append(text);
        }
        QList<QMessageBox::StandardButton> offered;
        // Walks each single-bit standard button from first to last and keeps those present in the
        // mask. When nothing is offered, the answer is Ok.
        for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
            if (buttons.testFlag(QMessageBox::StandardButton(bit)))
                offered.append(QMessageBox::StandardButton(bit));
        const QMessageBox::StandardButton answer = offered.isEmpty() ? QMessageBox::Ok : Pick(m_random, offered);
        // The log keeps the first 60 characters of the question and the button's numeric value.
        note(QStringLiteral("ask \"%1\" -> %2").arg(text.left(60)).arg(int(answer)));
        return answer;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        // Offers the .kvx files currently in the home folder, including any written by earlier
        // saves. See chosen for the odds of each outcome.
        return chosen(QDir(m_home).entryList({QStringLiteral("*.kvx")}, QDir::Files));
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        // Only three save names are ever used, so saved files keep turning up among later open
        // choices.
        return chosen({QStringLiteral("saved-%1.kvx").arg(Below(m_random, 3))});
    }
    QString existingFolder(QWidget *, const QString &, const QString &) override
    {
        // Returns the home folder or an empty string, with even odds.
        const QString folder = Below(m_random, 2) ? m_home : QString();
        note(QStringLiteral("folder -> %1").arg(folder));
        return folder;
    }
    int execDialog(QDialog &dialog) override
    {
        const QString name = QString::fromLatin1(dialog.metaObject()->className());
        note(QStringLiteral("dialog %1").arg(name));
        // A dialog opened while another is being driven, or one in four chosen at random, is
        // rejected without being shown. At most one dialog is therefore driven at a time.
        if (current || Below(m_random, 4) == 0) {
            dialog.reject();
            return dialog.result();
        }
        current = &dialog;
        dialog.show();
        // Takes between 0 and 14 steps, and stops early once a step has closed the dialog.
        for (int i = Below(m_random, 15); i > 0 && dialog.isVisible(); --i)
            poke(dialog);
        // A dialog still open after its steps is accepted or rejected with even odds.
        if (dialog.isVisible()) {
            if (Below(m_random, 2))
                dialog.accept();
            else
                dialog.reject();
        }
        current = nullptr;
        note(QStringLiteral("dialog %1 -> %2").arg(name).arg(dialog.result()));
        return dialog.result();
    }
    // Beeps are swallowed.
    void beep() override {}

    // One random step inside a widget tree: a click, a key or some typing.
    void poke(QWidget &top)
    {
        // Candidates are the visible, enabled widgets of nonzero size under top. Menus are left
        // out.
        QList<QWidget *> widgets;
        for (QWidget *w : top.findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0 && !qobject_cast<QMenu *>(w))
                widgets.append(w);
        if (widgets.isEmpty())
            return;
        QWidget *w = Pick(m_random, widgets);
        const QString what = QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        // Values 0 and 1 click, 2 and 3 press a key, and 4 and 5 type text, so each kind takes a
        // third of the steps.
        switch (Below(m_random, 6)) {
        case 0:
        case 1: {
            const QPoint at(Below(m_random, w->width()), Below(m_random, w->height()));
            // The right button is used one time in eight, and a double click one time in six.
            const Qt::MouseButton button = Below(m_random, 8) == 0 ? Qt::RightButton : Qt::LeftButton;
            note(QStringLiteral("click %1 at %2,%3").arg(what).arg(at.x()).arg(at.y()));
            if (Below(m_random, 6) == 0)
                QTest::mouseDClick(w, button, {}, at);
            else
                QTest::mouseClick(w, button, {}, at);
            break;
        }
        case 2:
        case 3: {
            static const QList<Qt::Key> keys = {Qt::Key_Tab,    Qt::Key_Backtab,   Qt::Key_Return, Qt::Key_Escape,
                                                Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Left,   Qt::Key_Right,
                                                Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Home,   Qt::Key_End,
                                                Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Space,  Qt::Key_F1,
                                                Qt::Key_A,      Qt::Key_X,         Qt::Key_1,      Qt::Key_Slash};
            // NoModifier appears three times among six entries, so half the key presses carry no
            // modifier.
            static const QList<Qt::KeyboardModifiers> modifiers = {Qt::NoModifier,      Qt::NoModifier,
                                                                   Qt::NoModifier,      Qt::ShiftModifier,
                                                                   Qt::ControlModifier, Qt::AltModifier};
            // Keys go to the focused widget when it lies inside top; otherwise they go to the
            // picked widget.
            QWidget *target = QApplication::focusWidget() && top.isAncestorOf(QApplication::focusWidget())
                                  ? QApplication::focusWidget()
                                  : w;
            const Qt::Key key = Pick(m_random, keys);
            const Qt::KeyboardModifiers modifier = Pick(m_random, modifiers);
            note(QStringLiteral("key %1+%2 on %3").arg(int(modifier)).arg(int(key)).arg(target->objectName()));
            QTest::keyClick(target, key, modifier);
            break;
        }
        default: {
            // Only writable line edits, plain text edits and editable combo boxes take typing.
            QList<QWidget *> editable;
            for (QWidget *e : widgets)
                if ((qobject_cast<QLineEdit *>(e) && !static_cast<QLineEdit *>(e)->isReadOnly()) ||
                    qobject_cast<QPlainTextEdit *>(e) ||
                    (qobject_cast<QComboBox *>(e) && static_cast<QComboBox *>(e)->isEditable()))
                    editable.append(e);
            if (editable.isEmpty())
                return;
            QWidget *e = Pick(m_random, editable);
            const QString text = Pick(m_random, kTexts);
            note(QStringLiteral("type \"%1\" into %2").arg(text.left(40), e->objectName()));
            // Focus is set first so the key events land in the field, and a line edit's text is
            // selected so the typing replaces it.
            e->setFocus(Qt::MouseFocusReason);
            if (auto *line = qobject_cast<QLineEdit *>(e))
                line->selectAll();
            TypeText(e, text);
            // Two times in three, Tab follows the typing to leave the field.
            if (e && Below(m_random, 3))
                QTest::keyClick(e, Qt::Key_Tab);
            break;
        }
        }
    }

    // Keeps only the latest 40 notes, which a failure message prints.
    void note(const QString &what)
    {
        m_log.push_back(what);
        if (m_log.size() > 40)
            m_log.pop_front();
    }

private:
    // One in four returns an empty name, one in four a path inside a folder that does not exist,
    // and the rest a listed name. With no names listed, that remaining half also returns empty.
    QString chosen(const QStringList &names)
    {
        QString file;
        switch (Below(m_random, 4)) {
        case 0: break;
        case 1: file = QDir(m_home).filePath(QStringLiteral("no-such-folder/case.kvx")); break;
        default:
            if (!names.isEmpty())
                file = QDir(m_home).filePath(Pick(m_random, names));
        }
        note(QStringLiteral("file -> %1").arg(file));
        return file;
    }

    Random &m_random;
    QString m_home;
    std::deque<QString> &m_log;
    // Installed again by the destructor.
    Prompter *m_previous;
};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed check is recorded against the running test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The case files the choosers offer: the shipped empty case, a case cut short
// and binary garbage.
void PlantFiles(const QString &home, Random &random)
{
    // Reads the shipped default.kvx so planted files start from real content.
    QFile shipped(QStringLiteral(KELVOX_PROGRAM_DIR "/default.kvx"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray whole = shipped.readAll();
    WriteFile(QDir(home).filePath(QStringLiteral("default.kvx")), whole);
    // Keeps the first third of the bytes; for example, a 3000-byte case is cut to 1000.
    WriteFile(QDir(home).filePath(QStringLiteral("cut-short.kvx")), whole.left(whole.size() / 3));
    // 4096 bytes drawn from the seeded generator, so a replayed seed plants the same garbage.
    QByteArray garbage(4096, '\0');
    for (char &c : garbage)
        c = static_cast<char>(random());
    WriteFile(QDir(home).filePath(QStringLiteral("garbage.kvx")), garbage);
}

// Menu items that show a page of their own.
bool RequestsAPage(const QAction *item)
{
    const QString name = item->objectName();
    bool ok = false;
    const int tag = item->data().toInt(&ok);
    // Passes only actions whose data converts to a non-negative multiple of 100 and whose name
    // starts with "mnu". For example, 300 passes, while 305 and -100 do not. The name list below
    // then excludes further items.
    if (!ok || tag < 0 || tag % 100 != 0 || !name.startsWith(QStringLiteral("mnu")))
        return false;
    for (const char *other : {"_New", "_View", "_Delete", "Location", "Recent", "Invisible"})
        if (name.contains(QLatin1String(other)))
            return false;
    return true;
}

// Returns a description of the first shape fault it finds, or an empty string. Each page type's
// copy count must lie between 0 and kCopies, and all kCopies copies of every type, not just the
// counted ones, must hold FieldsPerPage(i) + 1 answers.
QString StoreShapeFault(const kelvox::TAnswer &answers)
{
    for (int i = 0; i < kelvox::kPageTypes; ++i) {
        const int copies = answers.PgCt()[size_t(i)];
        if (copies < 0 || copies > kelvox::kCopies)
            return QStringLiteral("page type %1 counts %2 copies").arg(i).arg(copies);
        for (int j = 0; j < kelvox::kCopies; ++j)
            if (answers.Page(i, j).Count() != kelvox::FieldsPerPage(i) + 1)
                return QStringLiteral("page %1 copy %2 holds %3 answers").arg(i).arg(j).arg(answers.Page(i, j).Count());
    }
    // The form counts must also lie between 0 and kCopies.
    for (int n : {answers.NoOf18_2, answers.NoOf18_3, answers.NoOf18_4, answers.NoOf18_9, answers.NoOfWorksheet})
        if (n < 0 || n > kelvox::kCopies)
            return QStringLiteral("a form count of %1").arg(n);
    return QString();
}

} // namespace

class tst_Monkey final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void randomUseLeavesTheWindowWorking();
};

void tst_Monkey::randomUseLeavesTheWindowWorking()
{
    // The seed comes from the environment when it parses as unsigned, and from the system
    // generator otherwise. It is printed before anything runs so a failed or hung run can be
    // replayed.
    bool seeded = false;
    const unsigned seed = qgetenv("KELVOX_MONKEY_SEED").toUInt(&seeded);
    const unsigned used = seeded ? seed : QRandomGenerator::system()->generate();
    // The run lasts 25 seconds unless the environment says otherwise.
    const int seconds =
        qEnvironmentVariableIsSet("KELVOX_MONKEY_SECONDS") ? qEnvironmentVariableIntValue("KELVOX_MONKEY_SECONDS") : 25;
    std::printf("monkey seed %u (replay with KELVOX_MONKEY_SEED=%u), %d s\n", used, used, seconds);
    std::fflush(stdout);
    Random random(used);
    std::deque<QString> log;

    // A step that does not come back in time is a hang: say where, and stop.
    std::atomic<long> steps{0};
    std::atomic<bool> finished{false};
    // Every 200 ms the watchdog checks whether the step counter moved. If it has not moved for
    // more than 60 s, it prints the seed and step and ends the process with code 3 through _Exit,
    // which runs no destructors or cleanup while the main thread is stuck.
    std::thread watchdog([&] {
        long seen = -1;
        auto last = std::chrono::steady_clock::now();
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (steps != seen) {
                seen = steps;
                last = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - last > std::chrono::seconds(60)) {
                std::fprintf(stderr, "monkey seed %u: step %ld hangs\n", used, seen);
                std::_Exit(3);
            }
        }
    });
    // Stops and joins the watchdog on every way out of the test, including the early returns of
    // failed checks. It is declared after the thread, so it runs before the thread object is
    // destroyed; destroying a joinable std::thread would call terminate.
    struct Join {
        std::atomic<bool> &finished;
        std::thread &thread;
        ~Join()
        {
            finished = true;
            thread.join();
        }
    } join{finished, watchdog};

    TestDesktop desktop;
    desktop.succeed = false;
    MainFixture fixture(QSizeF(1366, 768));
    // Planted before the prompter exists so the choosers have files to offer from the first step.
    PlantFiles(fixture.home(), random);
    MonkeyPrompter prompter(random, fixture.home(), log);
    TfrmMain *window = &fixture.create(QStringLiteral(KELVOX_PROGRAM_DIR "/PSF"));
    // The run starts from a filled sample case rather than an empty one.
    FillSampleCase(window->answers());
    fixture.show();

    // Pop-up menus and modal dialogs the prompter did not open would wait for
    // a person; close them and remember the modal ones.
    QStringList strayModals;
    QTimer closer;
    // Every 50 ms, any open pop-up is closed, and so is any modal widget other than the prompter's
    // dialog or a progress dialog.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QWidget *modal = QApplication::activeModalWidget();
        // A progress dialog shows work going on and waits for nobody.
        if (modal && modal != prompter.current && !qobject_cast<QProgressDialog *>(modal)) {
            strayModals.append(QString::fromLatin1(modal->metaObject()->className()));
            modal->close();
        }
    });
    closer.start(50);

    // Builds a failure message from the seed and the logged last steps.
    const auto fail = [&](const QString &what) {
        QString text = QStringLiteral("seed %1: %2\nlast steps:\n").arg(used).arg(what);
        for (const QString &step : log)
            text += QStringLiteral("  ") + step + QLatin1Char('\n');
        return text;
    };

    QList<QAction *> actions = window->findChildren<QAction *>();
    int restarts = 0;
    // Every page gets its turn early; the rest of the run goes where it goes.
    QStringList tour;
    // The tour is built once from the first window's actions. Each name is looked up again in the
    // current window when its turn comes, because restarts replace the window.
    for (QAction *a : actions)
        if (RequestsAPage(a))
            tour.append(a->objectName());
    const qsizetype pages = tour.size();
    QSet<int> pageTypesSeen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long commands = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        ++steps;
        // With no answers the case has closed. The window must be hidden then, and a new window
        // with a fresh action list takes its place.
        if (!window->openCase().hasAnswers()) {
            // Closed for good: the program starts again on the same home folder.
            QVERIFY2(!window->isVisible(), qPrintable(fail(QStringLiteral("an open window without a store"))));
            prompter.note(QStringLiteral("start again"));
            ++restarts;
            window = &fixture.create(QStringLiteral(KELVOX_PROGRAM_DIR "/PSF"));
            fixture.show();
            actions = window->findChildren<QAction *>();
            continue;
        }
        if (!window->isVisible() || window->isMinimized()) {
            prompter.note(QStringLiteral("show the window again"));
            window->showNormal();
            QApplication::setActiveWindow(window);
        }
        // While the tour lasts, every eighth step opens its next page, so 20 pages take 160 steps.
        // Restart steps also count toward this.
        if (!tour.isEmpty() && steps % 8 == 0) {
            // A copy's menu line exists only while the case has that copy.
            const QString name = tour.takeFirst();
            if (QAction *a = window->findChild<QAction *>(name)) {
                prompter.note(QStringLiteral("page %1").arg(name));
                KelvoxApplication::guarded([a] { a->trigger(); });
            }
        } else if (Below(random, 4) == 0) {
            QList<QAction *> enabled;
            for (QAction *a : actions)
                if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu())
                    enabled.append(a);
            QAction *a = Pick(random, enabled);
            prompter.note(QStringLiteral("command %1").arg(a->objectName()));
            ++commands;
            KelvoxApplication::guarded([a] { a->trigger(); });
        } else {
            prompter.poke(*window);
        }
        // One step in ten waits up to 39 ms so timers can fire; the others just process pending
        // events.
        if (Below(random, 10) == 0)
            QTest::qWait(Below(random, 40));
        else
            QCoreApplication::processEvents();

        // The -1 value is dropped from this set before the count is printed.
        pageTypesSeen.insert(window->state().CurrentPageType);
        // The store's shape is checked after every step, but only while a case is open.
        if (window->openCase().hasAnswers()) {
            const QString shape = StoreShapeFault(window->answers());
            QVERIFY2(shape.isEmpty(), qPrintable(fail(shape)));
        }
        QVERIFY2(prompter.generalReports.isEmpty(),
                 qPrintable(fail(QStringLiteral("general error report: ") + prompter.generalReports.join(u'|'))));
        QVERIFY2(strayModals.isEmpty(),
                 qPrintable(fail(QStringLiteral("modal outside the prompter: ") + strayModals.join(u' '))));
    }
    // The closer is stopped before the final checks.
    closer.stop();
    pageTypesSeen.remove(-1);
    std::printf("monkey: %ld steps, %ld commands, %d restarts, %d file failures reported, %lld page types shown\n",
                long(steps), commands, restarts, prompter.fileFailures, qlonglong(pageTypesSeen.size()));
    // Requires that at least 20 page items were found and that the tour finished within the run.
    QVERIFY2(pages >= 20 && tour.isEmpty(),
             qPrintable(fail(QStringLiteral("pages never visited: ") + tour.join(u' '))));
    // If the last step closed the case, a window is created again for the final check.
    if (!window->openCase().hasAnswers()) {
        window = &fixture.create(QStringLiteral(KELVOX_PROGRAM_DIR "/PSF"));
        fixture.show();
    }

    // The window still shows a page and stores what is typed there.
    window->showNormal();
    QApplication::setActiveWindow(window);
    // The final check asks for page type 0, copy 0, types into field edt005 and expects the text
    // stored at Get(0, 0, 5).
    window->RequestPage(0);
    QCOMPARE(window->state().CurrentPageType, 0);
    QCOMPARE(window->state().CurrentCopy, 0);
    auto *edit = fixture.control<QLineEdit>(QStringLiteral("edt005"));
    QVERIFY2(edit && edit->isVisible() && edit->isEnabled(), qPrintable(fail(QStringLiteral("no name field"))));
    fixture.typeAndLeave(edit, QStringLiteral("After The Monkey"));
    QCOMPARE(QString::fromStdString(window->answers().Get(0, 0, 5)), QStringLiteral("After The Monkey"));
}

int main(int argc, char **argv)
{
    KelvoxApplication app(argc, argv);
    tst_Monkey test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Monkey.moc"
