#pragma once

#include "app/output/CaseCheckCommand.h"
#include "app/output/PrintChoices.h"
#include "app/output/TfrmSelectedForms.h"

#include <functional>

class OpenCase;
class QWidget;
struct MainState;

namespace kelvox {
class TextMeasurer;
}

// File › Print..., Print Preview..., Export PDF... and Check Case…: the print
// dialog, starting with the forms last ticked for the case, with the case
// check before it is confirmed, and the check alone.
class PrintCommands final {
public:
    struct Hooks {
        std::function<void()> recalcAndRefresh; // the page on the screen into the store, the pass, the page again
        std::function<void(const kelvox::CaseProblem &)> goTo;
        std::function<void()> updateMenuItems;
        std::function<void(const QString &)> pdfWritten = {}; // a PDF was exported to that file
    };

    // Dialogs open over parent.
    PrintCommands(MainState &state, OpenCase &theCase, const kelvox::TextMeasurer &measurer, QWidget *parent,
                  Hooks hooks);

    // The print dialog, its default button start.
    void Print(TfrmSelectedForms::Action start);
    void CheckCase();

private:
    MainState &m_state;
    OpenCase &m_case;
    const kelvox::TextMeasurer &m_measurer;
    QWidget *m_parent;
    Hooks m_hooks;
    CaseCheckCommand m_check;
    PrintChoices m_choices;
};
