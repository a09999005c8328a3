#include "app/screens/PageDeck.h"

#include <QEvent>

PageDeck::PageDeck(QWidget *parent) : QWidget(parent) {}

void PageDeck::setCurrent(QWidget *panel)
{
    Q_ASSERT(panel && panel->parentWidget() == this);
    if (panel == m_current)
        return;
    if (m_current) {
        m_current->removeEventFilter(this);
        m_current->hide();
    }
    m_current = panel;
    panel->move(0, 0);
    panel->installEventFilter(this);
    followCurrent();
    panel->show();
}

bool PageDeck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_current && event->type() == QEvent::Resize)
        followCurrent();
    return QWidget::eventFilter(watched, event);
}

void PageDeck::followCurrent()
{
    setMinimumSize(m_current->minimumSize());
    resize(m_current->size());
}
