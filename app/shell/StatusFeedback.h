#pragma once

#include <QString>

class QLabel;
class QStatusBar;

// Short feedback in the main window's status bar: a note that goes after a
// few seconds, and a field's problem that stays until it is mended.
class StatusFeedback final {
public:
    explicit StatusFeedback(QStatusBar *bar);

    void showNote(const QString &text, int milliseconds = 5000);
    void showProblem(const QString &text);
    void clearProblem();
    QString problem() const;

private:
    QStatusBar *m_bar;
    QLabel *m_problem;
};
