#pragma once

#include <QHash>
#include <QObject>

class QAbstractAnimation;
class QAbstractButton;
class QAction;
class QMainWindow;
class QToolBar;
struct MainActions;

// The two button bars of the main window: icon buttons that glow while the
// mouse is over them, and below them small captioned buttons. Each button
// triggers its action and shows while its action is visible.
class MainToolBars final : public QObject {
    Q_OBJECT
public:
    MainToolBars(QMainWindow &window, const MainActions &actions);

    QToolBar *iconBar() const { return m_icons; }
    QToolBar *captionBar() const { return m_captions; }
    // The buttons of an action in the icon bar and in the caption bar.
    QAbstractButton *iconButton(QAction *action) const { return m_iconButtons.value(action); }
    QAbstractButton *captionButton(QAction *action) const { return m_captionButtons.value(action); }

    // Shows an action's buttons sliding in from the right (the icon button
    // pulsing after), or hides them.
    void showSlidingIn(QAction *action, bool visible);
    // Off: the buttons show in their place at once, without a pulse.
    void setAnimated(bool animated) { m_animated = animated; }

private:
    enum Place { Shrink, KeepPlace };
    void add(QAction *action, const char *name, const char *icon, const char *tip, const char *caption,
             Place place = Shrink);
    void addGap(int iconWidth, int captionWidth);
    void follow(QAction *action, QAction *iconSlot, QAction *captionSlot);

    QMainWindow &m_window;
    QToolBar *m_icons;
    QToolBar *m_captions;
    QHash<QAction *, QAbstractButton *> m_iconButtons;
    QHash<QAction *, QAbstractButton *> m_captionButtons;
    QHash<QAbstractButton *, QAbstractAnimation *> m_slideIns;
    QHash<QAbstractButton *, QAbstractAnimation *> m_pulses;
    bool m_animated = true;
};
