#include "app/shell/PageKeys.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

PageKeys::PageKeys(QWidget &window, QScrollArea &scrollBox, QList<QAction *> windowShortcuts)
    : QObject(&window), m_window(window), m_scrollBox(scrollBox), m_shortcuts(std::move(windowShortcuts))
{
    qApp->installEventFilter(this);
}

PageKeys::~PageKeys()
{
    qApp->removeEventFilter(this);
}

bool PageKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || watched != QApplication::focusWidget())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != &m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (type == QEvent::ShortcutOverride) {
        // Edits claim Ctrl+E and Ctrl+U for line editing on this platform;
        // in this window they are the override commands.
        const QKeySequence pressed(key->keyCombination());
        for (const QAction *shortcut : m_shortcuts) {
            if (shortcut->shortcut() == pressed) {
                event->ignore();
                return true;
            }
        }
        return false;
    }
    // Alt with a letter no menu took: the menu bar would have claimed it as
    // a shortcut before the key came here, so it is no command; it types nothing.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !key->text().isEmpty() &&
        key->text().at(0).isPrint())
        return true;
    // The tree has keys of its own.
    if (qobject_cast<QAbstractItemView *>(widget))
        return false;
    QScrollBar *vertical = m_scrollBox.verticalScrollBar();
    const int half = m_scrollBox.viewport()->height() / 2;
    const bool memo = qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QTextEdit *>(widget);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A memo keeps Enter for its new lines.
        if (memo)
            return false;
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(widget, &tab);
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Ctrl+Page Up and Ctrl+Page Down step to the prior and next page.
        if (modifiers != Qt::NoModifier)
            return false;
        vertical->setValue(vertical->value() + (key->key() == Qt::Key_PageUp ? -half : half));
        // The scroll area would page once more; a memo pages its own text.
        return !memo;
    default: return false;
    }
}
