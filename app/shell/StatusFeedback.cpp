#include "app/shell/StatusFeedback.h"

#include <QLabel>
#include <QStatusBar>

StatusFeedback::StatusFeedback(QStatusBar *bar) : m_bar(bar), m_problem(new QLabel(bar))
{
    m_bar->setObjectName(QStringLiteral("stbFeedback"));
    m_problem->setObjectName(QStringLiteral("lblFieldProblem"));
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->hide();
    m_bar->addWidget(m_problem, 1);
}

void StatusFeedback::showNote(const QString &text, int milliseconds)
{
    m_bar->showMessage(text, milliseconds);
}

void StatusFeedback::showProblem(const QString &text)
{
    m_bar->clearMessage();
    m_problem->setText(text);
    m_problem->show();
}

void StatusFeedback::clearProblem()
{
    m_problem->clear();
    m_problem->hide();
}

QString StatusFeedback::problem() const
{
    return m_problem->isHidden() ? QString() : m_problem->text();
}
