/*
 * Keeps the installed Prompter and implements the real one with Qt's modal dialogs. instance
 * returns the installed prompter or, when none is set, a QtPrompter made on first call; install
 * swaps the pointer and returns the old one, so the caller can put it back. The file and folder
 * choosers return an empty string when cancelled.
 */
#include "app/platform/QtPrompter.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

namespace {
Prompter *g_installed = nullptr;
}

Prompter &Prompter::instance()
{
    static QtPrompter real;
    return g_installed ? *g_installed : real;
}

Prompter *Prompter::install(Prompter *prompter)
{
    Prompter *previous = g_installed;
    g_installed = prompter;
    return previous;
}

QMessageBox::StandardButton QtPrompter::ask(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                            const QString &text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // exec returns the pressed standard button's value, which the cast turns back into the enum.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString QtPrompter::openFileName(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtPrompter::saveFileName(QWidget *parent, const QString &title, const QString &suggestion,
                                 const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, suggestion, filter);
}

QString QtPrompter::existingFolder(QWidget *parent, const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

int QtPrompter::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

void QtPrompter::beep()
{
    QApplication::beep();
}
