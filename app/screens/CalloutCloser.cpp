#include "app/screens/CalloutCloser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

CalloutCloser::~CalloutCloser()
{
    watch(false);
}

void CalloutCloser::opened(QWidget *callout, QWidget *opener)
{
    if (!m_open.contains(callout))
        m_open.append(callout);
    m_opener = opener;
    watch(true);
}

bool CalloutCloser::anyOpen() const
{
    for (const QPointer<QWidget> &callout : m_open)
        if (callout && callout->isVisible())
            return true;
    return false;
}

void CalloutCloser::closeAll()
{
    for (const QPointer<QWidget> &callout : m_open)
        if (callout)
            callout->hide();
    m_open.clear();
    m_opener.clear();
    watch(false);
}

void CalloutCloser::watch(bool on)
{
    if (on == m_watching || !qApp)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool CalloutCloser::inside(const QPoint &globalPos) const
{
    const auto covers = [&globalPos](const QWidget *widget) {
        return widget && widget->isVisible() &&
               QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).contains(globalPos);
    };
    if (covers(m_opener))
        return true;
    for (const QPointer<QWidget> &callout : m_open)
        if (covers(callout))
            return true;
    return false;
}

bool CalloutCloser::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && anyOpen()) {
            if (event->type() == QEvent::KeyPress)
                closeAll();
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // A press a note does not take goes on to its parents: judge it by
        // where it is, not by who receives it.
        if (qobject_cast<QWidget *>(watched) && !inside(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()))
            closeAll();
        break;
    default: break;
    }
    return false;
}
