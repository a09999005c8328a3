#include "app/case/OpenCase.h"

OpenCase::OpenCase(QObject *parent) : QObject(parent)
{
    m_case.SetObserver(this);
}

OpenCase::~OpenCase()
{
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

void OpenCase::CaseModified()
{
    Q_EMIT modified();
}

void OpenCase::CaseFileNameChanged()
{
    Q_EMIT fileNameChanged();
}

void OpenCase::CaseReplaced()
{
    Q_EMIT replaced();
}
