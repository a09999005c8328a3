#pragma once

#include "core/check/ScreenFields.h"

#include <QObject>

#include <memory>
#include <optional>

struct MainState;
class OpenCase;
class CalloutCloser;
class PageDeck;
class PageHost;
class QCheckBox;
class QGraphicsOpacityEffect;
class QLineEdit;
class QScrollArea;
class QSequentialAnimationGroup;
class QWidget;
class ScreenCache;

namespace kelvox {
class TextMeasurer;
}

// The page on the screen: loads a page copy's screen into a page panel,
// wires its controls and moves answers between the controls and the store.
// Each screen read keeps its panel on the deck; a page shown again reuses it,
// its controls put back as read before they are filled.
class PageScreen final : public QObject {
    Q_OBJECT
public:
    PageScreen(MainState &state, OpenCase &theCase, const kelvox::TextMeasurer &measurer, QScrollArea *scrollBox,
               PageDeck *deck, PageHost &host);
    ~PageScreen() override;

    // The page panel on the screen: an empty one while no page is shown.
    QWidget *panel() const { return m_panel; }
    // How many field-exit passes have run.
    int exitPasses() const { return m_exitPasses; }

    void ShowPage(int tag);
    void ClearPage();
    // Reads every screen afresh at its next showing.
    void ForgetScreens();
    void DisplayControls(QWidget *container);

    void Answer2Components(QWidget *container);
    void Components2Answers(QWidget *container);
    void RecalcAndRefresh(bool withTransfer);
    void CompleteCalc();
    void CalcOnExit(QWidget *sender);
    void ControlChange();
    void CalloutDispatch(QWidget *sender);
    void DialogDispatch();
    void Inserttoday(QWidget *focused);

    // The calculation pass over the whole case.
    void Calculate();

    // The answer index a control is bound to.
    static int AnswerIndexOf(const QWidget *control);
    // Shows an edit's or check box's override state from its answer's flag.
    void ShowOverride(QWidget *control, bool overridden);
    // Puts the focus in the control of the page that shows the answer; false
    // when the page has none that takes it.
    bool FocusAnswer(int index);
    // Leaves the focused control when it is one of the page's, so that its
    // answer is stored.
    void LeaveField(QWidget *focused);
    // Scrolls a control of the page that is out of view into the middle.
    void BringIntoView(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillControls(QWidget *container);
    void readControls(QWidget *container);
    void prepareControls(QWidget *container);
    void prepareControl(QWidget *control);
    QWidget *readScreen(const QString &path);
    void showPanel(QWidget *panel);
    void focusFirstField();
    void scrollToTop();
    // How an edit's text is checked on this page.
    kelvox::FieldKind checkedKind(const QLineEdit *edit) const;
    // Names the edit's problem in the window, or takes back what was said of it.
    void reportProblem(QLineEdit *edit);
    // A field's problem said earlier is taken back once the store holds it mended.
    void recheckReportedProblem();
    // Ticking one mark of an either-or group clears the others.
    void eitherOrClicked(QCheckBox *box);

    MainState &m_state;
    OpenCase &m_case;
    const kelvox::TextMeasurer &m_measurer;
    QScrollArea *m_scrollBox;
    PageDeck *m_deck;
    QWidget *m_blank;
    QWidget *m_panel;
    std::unique_ptr<ScreenCache> m_screens;
    PageHost &m_host;
    QGraphicsOpacityEffect *m_opacity;
    QSequentialAnimationGroup *m_fadeIn;
    CalloutCloser *m_callouts; // the "?" notes open on the page
    bool m_clearing = false;
    int m_exitPasses = 0;

    // The field whose problem the window shows.
    struct Reported {
        int PageType;
        int Copy;
        int Index;
        kelvox::FieldKind Kind;
    };
    std::optional<Reported> m_reported;
};
