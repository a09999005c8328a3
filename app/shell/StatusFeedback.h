#pragma once

#include <QString>

class QLabel;
class QStatusBar;

// Short feedback in the main window's status bar: a note that goes after a
// few seconds, a file just written with a link to its folder, a field's
// problem that stays until it is mended, and the legend of the field colours.
class StatusFeedback final {
public:
    explicit StatusFeedback(QStatusBar *bar);

    void showNote(const QString &text, int milliseconds = 5000);
    // "<what> <path>", the path a link that opens its folder. The note
    // stays until another takes its place.
    void showFileWritten(const QString &what, const QString &path);
    QString note() const;
    // How to type over a calculated field the user has just tried to type into.
    void showCalculatedHint(bool overrideable);
    void showProblem(const QString &text);
    void clearProblem();
    QString problem() const;

private:
    QStatusBar *m_bar;
    QLabel *m_written;
    QLabel *m_problem;
    QLabel *m_legend;
};
