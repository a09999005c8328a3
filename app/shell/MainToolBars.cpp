#include "app/shell/MainToolBars.h"

#include "app/shell/GlowButton.h"
#include "app/shell/MainActions.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QToolBar>

namespace {

// PreventContextMenu stops the right-click from reaching QMainWindow, whose own menu would offer
// to hide toolbars. The bars cannot be moved, floated or resized in height.
QToolBar *Bar(QMainWindow &window, const char *name, int height)
{
    auto *bar = new QToolBar(&window);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(height);
    bar->layout()->setSpacing(1);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    return bar;
}

} // namespace

// Parented to the window, so it is deleted with it. The buttons are added in the order of the add
// calls below.
MainToolBars::MainToolBars(QMainWindow &window, const MainActions &actions)
    : QObject(&window), m_window(window), m_icons(Bar(window, "pnlToolBar", 42)),
      m_captions(Bar(window, "pnlCaptionButtonBar", 24))
{
    window.addToolBar(Qt::TopToolBarArea, m_icons);
    // The break puts the caption bar on its own row below the icon bar.
    window.addToolBarBreak(Qt::TopToolBarArea);
    window.addToolBar(Qt::TopToolBarArea, m_captions);

    add(actions.New, "New", "new", "New case", "New");
    add(actions.Open, "Open", "open", "Open a client file", "Open");
    add(actions.Save, "Save", "save", "Save the case", "Save");
    add(actions.Print, "Print", "print", "Preview and print forms", "Print");
    add(actions.ExpenseWorksheet, "Worksheet", "worksheet", "Expense worksheet", "Wrksht");
    add(actions.Refresh, "Refresh", "refresh", "Refresh the page", "Refresh");
    add(actions.Exit, "Exit", "exit", "Exit", "Exit");
    // Prior, Next and the override pair sit apart on the right, each in a
    // place of its own that it keeps while hidden: nothing jumps as they come
    // and go.
    addGap(200, 90);
    add(actions.Prior, "Prior", "prior", "Prior page (Alt+Left)", "Prior", KeepPlace);
    add(actions.Next, "Next", "next", "Next page (Alt+Right)", "Next", KeepPlace);
    add(actions.OverrideButton, "Override", "override", "Override the calculated value (Ctrl+E, or double-click)",
        "Ovrd", KeepPlace);
    add(actions.CancelOverrideButton, "CancelOverride", "canceloverride", "Cancel the override (Ctrl+U)", "Cancel",
        KeepPlace);
}

void MainToolBars::add(QAction *action, const char *name, const char *icon, const char *tip, const char *caption,
                       Place place)
{
    auto *big = new GlowButton(m_icons);
    big->setObjectName(QStringLiteral("cbtn%1").arg(QLatin1String(name)));
    big->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    big->setToolTip(QLatin1String(tip));
    // The button only triggers the action. Handlers stay connected to the action, so menu, keys
    // and both buttons share them.
    connect(big, &QAbstractButton::clicked, action, &QAction::trigger);
    m_iconButtons.insert(action, big);

    QFont small = m_window.font();
    // A copy of the window font at 7.5 points, so the captions fit the 46 by 20 buttons in the
    // 24-high bar.
    small.setPointSizeF(7.5);
    auto *sml = new QPushButton(QLatin1String(caption), m_captions);
    sml->setObjectName(QStringLiteral("cbtnSml%1").arg(QLatin1String(name)));
    sml->setFont(small);
    sml->setFocusPolicy(Qt::NoFocus);
    sml->setFixedSize(46, 20);
    connect(sml, &QAbstractButton::clicked, action, &QAction::trigger);
    m_captionButtons.insert(action, sml);

    // QToolBar shows and hides an added widget through the returned action, so follow toggles
    // these slots rather than the buttons.
    QAction *iconSlot = m_icons->addWidget(big);
    QAction *captionSlot = m_captions->addWidget(sml);
    if (place == KeepPlace) {
        // A blank of the button's size stands in while it is hidden.
        big->setFixedSize(big->sizeHint());
        auto *bigBlank = new QWidget(m_icons);
        bigBlank->setFixedSize(big->size());
        auto *smallBlank = new QWidget(m_captions);
        smallBlank->setFixedSize(sml->size());
        QAction *iconBlank = m_icons->addWidget(bigBlank);
        QAction *captionBlank = m_captions->addWidget(smallBlank);
        const auto blanks = [action, iconBlank, captionBlank] {
            iconBlank->setVisible(!action->isVisible());
            captionBlank->setVisible(!action->isVisible());
        };
        // Run once for the action's current state. QAction::changed then fires on any change,
        // including visibility.
        blanks();
        connect(action, &QAction::changed, this, blanks);
    }
    follow(action, iconSlot, captionSlot);
}

void MainToolBars::addGap(int iconWidth, int captionWidth)
{
    for (const auto &[bar, width] : {std::pair{m_icons, iconWidth}, std::pair{m_captions, captionWidth}}) {
        auto *gap = new QWidget(bar);
        gap->setFixedWidth(width);
        bar->addWidget(gap);
    }
}

void MainToolBars::follow(QAction *action, QAction *iconSlot, QAction *captionSlot)
{
    const auto apply = [action, iconSlot, captionSlot] {
        iconSlot->setVisible(action->isVisible());
        captionSlot->setVisible(action->isVisible());
    };
    // Applied once now so the buttons start matching the action.
    apply();
    connect(action, &QAction::changed, this, [this, apply] {
        apply();
        // The buttons show and hide at once, not at the bars' next layout.
        m_icons->layout()->activate();
        m_captions->layout()->activate();
    });
}

// Hiding stops the pulse and restores full opacity, so a later show starts from a plain icon.
// Showing an already visible action does nothing. With animation off, the action simply becomes
// visible.
void MainToolBars::showSlidingIn(QAction *action, bool visible)
{
    QAbstractButton *big = iconButton(action);
    QAbstractButton *small = captionButton(action);
    if (!visible) {
        action->setVisible(false);
        if (QAbstractAnimation *pulse = m_pulses.value(big)) {
            pulse->stop();
            big->setProperty("iconOpacity", 1.0);
        }
        return;
    }
    if (action->isVisible())
        return;
    // setVisible emits changed, and follow's handler activates both layouts at once. So b->pos()
    // below is already the button's new place.
    action->setVisible(true);
    if (!m_animated)
        return;
    for (QAbstractButton *b : {big, small}) {
        QAbstractAnimation *&slide = m_slideIns[b];
        // The previous slide for this button is deleted before it is replaced, and deleting a null
        // pointer does nothing.
        delete slide;
        auto *animation = new QPropertyAnimation(b, "pos", this);
        animation->setDuration(2000);
        animation->setStartValue(QPoint(1024, b->y()));
        animation->setEndValue(b->pos());
        // Where the bar puts it may have moved while it slid.
        connect(animation, &QAbstractAnimation::finished, b, [b] { b->parentWidget()->layout()->invalidate(); });
        slide = animation;
        slide->start();
    }
    QAbstractAnimation *&pulse = m_pulses[big];
    // The pulse is made once per button and reused. Its 2000 ms pause matches the slide's
    // duration. The fade then loops forever from 0 to 1 every 5 seconds, so the group never
    // finishes on its own.
    if (!pulse) {
        auto *group = new QSequentialAnimationGroup(this);
        group->addPause(2000);
        auto *fade = new QPropertyAnimation(big, "iconOpacity", group);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(5000);
        fade->setLoopCount(-1);
        group->addAnimation(fade);
        pulse = group;
    }
    // Stopping first makes a running pulse start over from its pause.
    pulse->stop();
    pulse->start();
}
