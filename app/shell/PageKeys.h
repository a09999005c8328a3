#pragma once

#include <QList>
#include <QObject>

class QAction;
class QScrollArea;
class QWidget;

// The keys of the main window's pages: Enter leaves a field as Tab does
// (a memo keeps it for its lines), Page Up and Page Down scroll the page by
// half its view, the window's own shortcuts win over an edit's, and Alt with
// a letter that is no menu's key types nothing.
class PageKeys final : public QObject {
    Q_OBJECT
public:
    // Watches every key of the application while it lives.
    PageKeys(QWidget &window, QScrollArea &scrollBox, QList<QAction *> windowShortcuts);
    ~PageKeys() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    QScrollArea &m_scrollBox;
    QList<QAction *> m_shortcuts;
};
