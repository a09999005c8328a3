#pragma once

#include "app/output/TfrmSelectedForms.h"
#include "core/check/CaseCheck.h"

#include <functional>
#include <optional>
#include <vector>

struct MainState;
class OpenCase;
class QWidget;

namespace kelvox {
class TextMeasurer;
}

// The case check as the window runs it: Check Case… over every form, and the
// print dialog's Print, Preview and Export over the forms ticked. The list
// never stops printing; a problem chosen in it is gone to by the window.
class CaseCheckCommand final {
public:
    struct Hooks {
        std::function<void()> storeAndCalculate; // the page on the screen into the store, then the pass
        std::function<void(const kelvox::CaseProblem &)> goTo;
    };

    CaseCheckCommand(MainState &state, OpenCase &theCase, const kelvox::TextMeasurer &measurer, Hooks hooks);

    // Check Case…: every form, whatever is found, with the list shown.
    void Run(QWidget *parent);
    // Asked by the print dialog before it is confirmed: with nothing found it
    // goes on at once. A field chosen is gone to by GoToChosen, once the
    // print dialog has closed.
    TfrmSelectedForms::Verdict BeforeConfirm(QWidget *over, TfrmSelectedForms::Action action,
                                             const kelvox::FormSelection &forms);
    void GoToChosen();

private:
    std::vector<kelvox::CaseProblem> check(const kelvox::FormSelection &forms);

    MainState &m_state;
    OpenCase &m_case;
    const kelvox::TextMeasurer &m_measurer;
    Hooks m_hooks;
    std::optional<kelvox::CaseProblem> m_chosen;
};
