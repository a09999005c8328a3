/*
 * Stands in as the prompter while a test runs. The constructor installs it and the destructor
 * restores the previous prompter, so instances must end in reverse order of creation. Each request
 * is recorded first and then answered from the front of its queue. An empty queue counts as
 * unexpected and gets a refusal.
 */
#include "TestPrompter.h"

#include <QDialog>

TestPrompter::TestPrompter() : m_previous(Prompter::install(this)) {}

TestPrompter::~TestPrompter()
{
    Prompter::install(m_previous);
}

QMessageBox::StandardButton TestPrompter::ask(QWidget *, QMessageBox::Icon icon, const QString &title,
                                              const QString &text, QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton)
{
    questions.append({icon, title, text, buttons});
    if (answers.empty()) {
        ++unexpected;
        // Cancel is returned rather than defaultButton, which this prompter ignores.
        return QMessageBox::Cancel;
    }
    const QMessageBox::StandardButton answer = answers.front();
    answers.pop_front();
    return answer;
}

// The open chooser passes its folder as the start, save passes its suggested name, and a folder
// request passes its folder with an empty filter.
QString TestPrompter::nextFileName(const QString &title, const QString &start, const QString &filter)
{
    fileDialogTitles.append(title);
    fileDialogStarts.append(start);
    fileDialogFilters.append(filter);
    if (fileNames.empty()) {
        ++unexpected;
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString TestPrompter::openFileName(QWidget *, const QString &title, const QString &folder, const QString &filter)
{
    return nextFileName(title, folder, filter);
}

QString TestPrompter::saveFileName(QWidget *, const QString &title, const QString &suggestion, const QString &filter)
{
    return nextFileName(title, suggestion, filter);
}

QString TestPrompter::existingFolder(QWidget *, const QString &title, const QString &folder)
{
    return nextFileName(title, folder, QString());
}

int TestPrompter::execDialog(QDialog &dialog)
{
    dialogClasses.append(QString::fromLatin1(dialog.metaObject()->className()));
    if (dialogs.empty()) {
        ++unexpected;
        return QDialog::Rejected;
    }
    // The handler is popped before it runs, so any dialog it opens gets the next handler.
    auto handler = std::move(dialogs.front());
    dialogs.pop_front();
    return handler(dialog);
}

void TestPrompter::beep()
{
    ++beeps;
}
