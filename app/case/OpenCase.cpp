/*
 * Wraps the core case as a QObject that registers itself as the case's observer for its whole life
 * and turns the observer callbacks into Qt signals.
 */
#include "app/case/OpenCase.h"

OpenCase::OpenCase(QObject *parent) : QObject(parent)
{
    m_case.SetObserver(this);
}

OpenCase::~OpenCase()
{
    // Unregisters first, so no callback from the case reaches this object once its destructor has
    // begun.
    m_case.SetObserver(nullptr);
}

QString OpenCase::fileName() const
{
    return QString::fromStdString(m_case.CurrentFileName());
}

void OpenCase::setFileName(const QString &path)
{
    m_case.SetCurrentFileName(path.toStdString());
}

void OpenCase::setChanged(bool changed)
{
    m_case.SetCaseChanged(changed);
    noteChangedState();
}

void OpenCase::restoreChanged(bool changed)
{
    m_case.RestoreCaseChanged(changed);
    noteChangedState();
}

void OpenCase::noteChangedState()
{
    // m_shownChanged is the last state signalled, so changedStateChanged fires only on a real
    // flip: setChanged(true) twice emits once.
    if (m_case.CaseChanged() == m_shownChanged)
        return;
    m_shownChanged = m_case.CaseChanged();
    Q_EMIT changedStateChanged(m_shownChanged);
}

void OpenCase::CaseModified()
{
    noteChangedState();
    Q_EMIT modified();
}

void OpenCase::CaseFileNameChanged()
{
    Q_EMIT fileNameChanged();
}

void OpenCase::CaseReplaced()
{
    noteChangedState();
    Q_EMIT replaced();
}
