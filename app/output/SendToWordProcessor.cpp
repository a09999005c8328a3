/*
 * Carries out the print command: the forms dialog, a refresh of the answers, the merge of the
 * ticked forms into an RTF work file, then a send to a word processor, a PDF export or a preview.
 * AssembleWorkFile merges and writes for every route. LaunchWordProcessor picks the program from
 * the host and settings. The draft marking suits the work file and the filed marking suits an
 * exported PDF. So an export from the preview may merge again, into a scratch folder, when the two
 * differ.
 */
#include "app/output/SendToWordProcessor.h"

#include "app/output/PdfExport.h"
#include "app/output/RtfOpener.h"
#include "app/platform/Desktop.h"
#include "app/platform/Prompter.h"
#include "app/platform/WaitCursor.h"
#include "core/answers/Answers.h"
#include "core/messages/Messages.h"
#include "core/output/PrtSend.h"
#include "core/output/RtfMerge.h"
#include "core/output/WorkFile.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <exception>

QString SendToWordProcessor(QWidget *parent, kelvox::TAnswer &answers, const kelvox::TextMeasurer &measurer,
                            const PrintFolders &folders, bool wordFound, bool &forceWord,
                            const std::function<void()> &recalcAndRefresh, TfrmSelectedForms::Action start,
                            const TfrmSelectedForms::BeforeConfirm &beforeConfirm, kelvox::FormSelection *remembered)
{
    using Action = TfrmSelectedForms::Action;
    const auto host = TfrmSelectedForms::ThisHost();
    // The RtfOpener is searched for only on Host::Other; elsewhere an empty one, with empty name
    // and reason, is passed.
    const RtfOpener opener = host == TfrmSelectedForms::Host::Other ? RtfOpener::find() : RtfOpener{};
    kelvox::FormSelection ticked{};
    Action action = Action::Send;
    bool markDraft = true, markFiled = false; // the draft and the preview; an exported PDF
    {
        TfrmSelectedForms dialog(wordFound, forceWord, host, opener.name, parent,
                                 wordFound || forceWord ? QString() : opener.cannotShow);
        if (remembered)
            dialog.setSelection(*remembered);
        dialog.setDefaultAction(start);
        dialog.setBeforeConfirm(beforeConfirm);
        const int result = Prompter::instance().execDialog(dialog);
        // remembered is updated before the result is checked, so the ticks survive a cancel.
        if (remembered)
            *remembered = dialog.selection();
        if (result != QDialog::Accepted)
            return QString();
        forceWord = dialog.forceWord();
        ticked = dialog.selection();
        action = dialog.action();
        markDraft = dialog.markOverrides(Action::Preview);
        markFiled = dialog.markOverrides(Action::ExportPdf);
    }
    // The refresh comes after the dialog is destroyed and before the merge, which then reads the
    // refreshed answers.
    if (recalcAndRefresh)
        recalcAndRefresh();
    // Accepted with nothing ticked returns empty. Preview and Export also need the converter; Send
    // does not.
    if (std::none_of(ticked.begin(), ticked.end(), [](bool t) { return t; }))
        return QString();
    if (action != Action::Send && !OfficeFoundOrSaySo(parent))
        return QString();

    // A direct export gets the filed marking, and Send or Preview the draft marking. For example,
    // markDraft true and markFiled false shows overrides in colour on screen but not in the
    // export.
    const QString workFile =
        AssembleWorkFile(answers, measurer, folders, ticked, action == Action::ExportPdf ? markFiled : markDraft);
    const bool useWord = wordFound || forceWord;
    // send captures by reference; it runs here or from the preview, both before this function
    // returns.
    const auto send = [&] { LaunchWordProcessor(workFile, folders.settingsFolder, useWord, host, opener); };
    switch (action) {
    case Action::Send: send(); break;
    case Action::ExportPdf: ExportPdf(parent, workFile, folders.pdfSuggestion, folders.pdfWritten); break;
    case Action::Preview:
        PreviewForms(parent, workFile, send, [&](QWidget *over) {
            // When both markings agree, the work file already has the right one and is exported as
            // it is.
            if (markFiled == markDraft)
                return ExportPdf(over, workFile, folders.pdfSuggestion, folders.pdfWritten);
            // The filed copy, merged again with its own marking. Called from
            // the preview's own loop, which no error may cross.
            QTemporaryDir scratch;
            // problem starts as the scratch folder's error, so an invalid folder reports that; a
            // throw replaces it with the exception text.
            QString problem = scratch.errorString();
            if (scratch.isValid()) {
                try {
                    const QString filed = AssembleWorkFile(answers, measurer, folders, ticked, markFiled,
                                                           scratch.filePath(QStringLiteral("send_temp.rtf")));
                    return ExportPdf(over, filed, folders.pdfSuggestion, folders.pdfWritten);
                } catch (const std::exception &e) {
                    problem = QString::fromUtf8(e.what());
                }
            }
            Prompter::instance().ask(over, QMessageBox::Warning, QStringLiteral("Export PDF"), problem, QMessageBox::Ok,
                                     QMessageBox::Ok);
            return false;
        });
        break;
    }
    return workFile;
}

QString AssembleWorkFile(kelvox::TAnswer &answers, const kelvox::TextMeasurer &measurer, const PrintFolders &folders,
                         const kelvox::FormSelection &ticked, bool markOverrides, const QString &file)
{
    WaitCursor busy;
    kelvox::RtfMerge merge(answers, measurer, folders.dataFolder.toStdString());
    merge.MarkOverrides = markOverrides;
    kelvox::AssembleDocument(merge, ticked, answers, folders.templateFolder.toStdString());
    const std::string name =
        file.isEmpty() ? kelvox::PrepareWorkFileName(folders.settingsFolder.toStdString()) : file.toStdString();
    kelvox::SaveWorkFile(name, merge.DocumentText());
    return QString::fromStdString(name);
}

void LaunchWordProcessor(const QString &workFile, const QString &settingsFolder, bool useWord,
                         TfrmSelectedForms::Host host, const RtfOpener &opener)
{
    // The shell's "open" ran in the settings folder with the bare name; an
    // absolute path is the same file without a working directory.
    const QString file = QDir(settingsFolder).absoluteFilePath(workFile);
    // The work file was just written anew: a lock of that name belongs to a
    // LibreOffice that ended without removing it, and would make the next one
    // ask whether the document is in use.
    const QString lock = RtfOpener::lockFileOf(file);
    QFile::remove(lock);
    bool started = false;
    // Word, when found or forced, wins on any host. Otherwise Windows gets WordPad. Other hosts
    // use the desktop when the opener has no program, or else that program with its arguments.
    if (useWord)
        started = Desktop::instance().startProgram(QStringLiteral("WINWORD.EXE"), {file});
    else if (host == TfrmSelectedForms::Host::Windows)
        started = Desktop::instance().startProgram(QStringLiteral("WORDPAD.EXE"), {file});
    else if (opener.program.isEmpty())
        started = Desktop::instance().openUrl(QUrl::fromLocalFile(file));
    else
        started = Desktop::instance().startProgram(opener.program, opener.arguments(file));
    if (started)
        return;
    // After a failed start the lock is removed again, so none is left behind.
    QFile::remove(lock);
    // Only a non-Word start on Host::Other gets the detailed text naming the opener and the file's
    // full path.
    if (host == TfrmSelectedForms::Host::Other && !useWord)
        kelvox::ErrorMessage(11550, QStringLiteral("%1 could not be started on the forms. Use Preview or Export PDF; "
                                                   "the forms are in %2.")
                                        .arg(opener.name, file)
                                        .toStdString());
    else
        kelvox::ErrorMessage(11550);
}
