/*
 * Beeps, then shows the core's message in a TfrmErrorDlg over the active window, both through the
 * installed Prompter.
 */
#include "app/platform/QtMessageSink.h"

#include "app/platform/Prompter.h"
#include "app/platform/TfrmErrorDlg.h"

#include <QApplication>

void QtMessageSink::Show(std::uint16_t code, const std::string &callerText, const kelvox::ComposedMessage &message)
{
    Prompter::instance().beep();
    TfrmErrorDlg dialog(code, QString::fromStdString(callerText), message, QApplication::activeWindow());
    Prompter::instance().execDialog(dialog);
}
