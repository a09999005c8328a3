#pragma once

#include <QPointer>
#include <QString>

class QWidget;
class TfrmHelp;
class TfrmPrintPreview;

// The Help menu: the help pages shipped in the program folder in the help
// window, the manual in the program's PDF viewer, and the about box. Each
// window opens once and comes to the front when asked for again.
class HelpCommands final {
public:
    explicit HelpCommands(QWidget *parent) : m_parent(parent) {}

    void TableOfContents(const QString &programFolder);
    void Tutorial(const QString &programFolder);
    // The help page of a page type, as the form catalogue names it.
    void PageHelp(const QString &programFolder, int pageType);
    // Shows the launch failure text when the manual cannot be opened.
    void Manual(const QString &programFolder);
    void About() const;

    TfrmHelp *helpWindow() const;
    TfrmPrintPreview *manualWindow() const;

    // The result the shell would give for opening the file: a failure code
    // of the table of launch failures, or success.
    static int OpenDocument(const QString &path);

private:
    // A help page relative to the help folder, with or without its #place.
    void showHelp(const QString &programFolder, const QString &page);
    void showFailure(int result) const;

    QWidget *m_parent;
    QPointer<TfrmHelp> m_help;
    QPointer<TfrmPrintPreview> m_manual;
};
