/*
 * Builds a TfrmMain on a temporary home folder with a fixed screen size and a chosen screen
 * folder. It shows the window, and at the end of a test closes it without prompts.
 */
#include "MainFixture.h"

#include "app/case/OpenCase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

MainFixture::MainFixture(QSizeF screen, const QString &programFolder)
    : m_screen(screen), m_programFolder(programFolder.isEmpty() ? QStringLiteral(KELVOX_PROGRAM_DIR) : programFolder)
{
}

MainFixture::~MainFixture()
{
    if (m_window) {
        // Leave without questions: the test has looked at what it wanted.
        m_window->openCase().setChanged(false);
        m_window->close();
    }
}

QString MainFixture::fixtureScreens()
{
    return QStringLiteral(KELVOX_TEST_DATA_DIR "/screens");
}

TfrmMain &MainFixture::create(const QString &screenFolder)
{
    TfrmMain::Environment environment;
    environment.ProgramFileFolder = m_programFolder;
    environment.HomeFolder = m_home.path();
    const QSizeF screen = m_screen;
    // The size is copied into the lambda, so the window's screen query does not refer back to the
    // fixture.
    environment.ScreenSize = [screen] { return screen; };
    m_window = std::make_unique<TfrmMain>(environment);
    // An empty folder keeps the one the window chose for itself.
    if (!screenFolder.isEmpty())
        m_window->state().ScreenFolder = screenFolder;
    return *m_window;
}

TfrmMain &MainFixture::show()
{
    if (!m_window)
        create();
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    // A window that never becomes active only logs a warning, and the test goes on.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("main window did not become active");
    return *m_window;
}

void MainFixture::typeAndLeave(QLineEdit *edit, const QString &text)
{
    edit->setFocus(Qt::MouseFocusReason);
    // With everything selected, the typed keys replace the old text, and Tab then leaves the
    // field.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}
