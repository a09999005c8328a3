#pragma once

#include "app/output/TfrmSelectedForms.h"

#include <QString>

#include <functional>

class QWidget;

namespace kelvox {
class TAnswer;
class TextMeasurer;
} // namespace kelvox

struct RtfOpener;

struct PrintFolders final {
    QString templateFolder;
    QString dataFolder;
    QString settingsFolder;
    // Where the PDF export's chooser starts.
    QString pdfSuggestion = QString();
    // Told the name of every PDF exported.
    std::function<void(const QString &)> pdfWritten = {};
};

// The print command: the dialog, the pass (`recalcAndRefresh`: store the page on
// the screen, run the pass, refresh it), the assembly, the work file, then what
// the dialog was confirmed with: the word processor, a PDF export or the
// preview. `start` is the dialog's default button; `beforeConfirm` checks the
// forms ticked before the dialog is confirmed. Returns the work file written;
// empty when the dialog was closed or no form was ticked. A template that
// cannot be read, or a work file that cannot be written, throws: nothing is
// launched then. `remembered`, when given, are the forms the dialog starts
// with, and receives those ticked when it closes.
QString SendToWordProcessor(QWidget *parent, kelvox::TAnswer &answers, const kelvox::TextMeasurer &measurer,
                            const PrintFolders &folders, bool wordFound, bool &forceWord,
                            const std::function<void()> &recalcAndRefresh,
                            TfrmSelectedForms::Action start = TfrmSelectedForms::Action::Send,
                            const TfrmSelectedForms::BeforeConfirm &beforeConfirm = {},
                            kelvox::FormSelection *remembered = nullptr);

// Merges the ticked forms, overridden answers in colour or not, into the work
// file in the settings folder (or into `file`) and returns its name.
QString AssembleWorkFile(kelvox::TAnswer &answers, const kelvox::TextMeasurer &measurer, const PrintFolders &folders,
                         const kelvox::FormSelection &ticked, bool markOverrides, const QString &file = QString());

// Starts MS Word (`useWord`), WordPad, TextEdit or the RTF opener on the work
// file; message 1155 when it cannot be started. No LibreOffice lock of the
// work file outlives a launch.
void LaunchWordProcessor(const QString &workFile, const QString &settingsFolder, bool useWord,
                         TfrmSelectedForms::Host host, const RtfOpener &opener);
