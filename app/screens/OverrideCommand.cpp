#include "app/screens/OverrideCommand.h"

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/screens/ControlKinds.h"
#include "app/screens/PageScreen.h"

#include <QLineEdit>

OverrideCommand::OverrideCommand(MainState &state, OpenCase &theCase, PageScreen &page, Hooks hooks)
    : m_state(state), m_case(theCase), m_page(page), m_hooks(std::move(hooks))
{
}

void OverrideCommand::OverrideClick(QWidget *focused)
{
    using namespace ControlKinds;
    const Kind kind = KindOf(focused);
    if (kind != Edit && kind != CheckBox)
        return;
    if (kind == Edit)
        m_page.ShowOverride(focused, !HasStyle(focused, EditOverridden));
    else
        m_page.ShowOverride(focused, !HasStyle(focused, CheckBoxOverridden));

    kelvox::TAnswer &store = m_case.answers();
    const int type = m_state.CurrentPageType;
    const int copy = m_state.CurrentCopy;
    const int index = PageScreen::AnswerIndexOf(focused);
    store.SetOvRide(type, copy, index, !store.OvRide(type, copy, index));

    m_page.CompleteCalc();
    m_case.setChanged(true);
    SetOverride(focused);
    m_hooks.updateMenuItems();
}

void OverrideCommand::SetOverride(QWidget *control)
{
    using namespace ControlKinds;
    switch (KindOf(control)) {
    case Edit:
        if (HasStyle(control, EditOverrideable) || HasStyle(control, EditOverridden)) {
            const bool readOnly = qobject_cast<QLineEdit *>(control)->isReadOnly();
            m_hooks.showButtons(readOnly, !readOnly);
        } else {
            m_hooks.showButtons(false, false);
        }
        break;
    case CheckBox:
        m_hooks.showButtons(HasStyle(control, CheckBoxOverrideable), HasStyle(control, CheckBoxOverridden));
        break;
    default: break;
    }
}
