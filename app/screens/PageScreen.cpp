#include "app/screens/PageScreen.h"

#include "app/case/MainState.h"
#include "app/case/OpenCase.h"
#include "app/platform/KelvoxApplication.h"
#include "app/platform/WaitCursor.h"
#include "app/screens/CalloutCloser.h"
#include "app/screens/ControlKinds.h"
#include "app/screens/PageDeck.h"
#include "app/screens/PageHost.h"
#include "app/screens/ScreenCache.h"
#include "app/screens/ScreenFile.h"
#include "core/calc/Calculate.h"
#include "core/forms/EditKinds.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPauseAnimation>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QTextEdit>

#include <exception>
#include <stdexcept>

using ControlKinds::DirectChildren;
using ControlKinds::HoldsPageControls;
using ControlKinds::KindOf;
using ControlKinds::MemoText;
using ControlKinds::SetInputProblem;
using ControlKinds::SetMemoReadOnly;
using ControlKinds::SetMemoText;
using ControlKinds::SetRadioChosen;
using ControlKinds::TagOf;

namespace {

template <typename F> class Finally final {
public:
    explicit Finally(F f) : m_f(std::move(f)) {}
    ~Finally() { m_f(); }
    Finally(const Finally &) = delete;
    Finally &operator=(const Finally &) = delete;

private:
    F m_f;
};

QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}
std::string ToStd(const QString &text)
{
    return text.toStdString();
}

void SetTextColour(QWidget *widget, QRgb argb)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, QColor::fromRgba(argb));
    palette.setColor(QPalette::WindowText, QColor::fromRgba(argb));
    widget->setPalette(palette);
}

void SetEditText(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}

bool IsExitReason(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

} // namespace

PageScreen::PageScreen(MainState &state, OpenCase &theCase, const kelvox::TextMeasurer &measurer,
                       QScrollArea *scrollBox, PageDeck *deck, PageHost &host)
    : QObject(deck), m_state(state), m_case(theCase), m_measurer(measurer), m_scrollBox(scrollBox), m_deck(deck),
      m_blank(new QWidget(deck)), m_panel(m_blank), m_screens(std::make_unique<ScreenCache>()), m_host(host),
      m_opacity(new QGraphicsOpacityEffect(deck)), m_fadeIn(new QSequentialAnimationGroup(this)),
      m_callouts(new CalloutCloser(this))
{
    m_blank->setObjectName(QStringLiteral("pnlMainForm"));
    m_blank->resize(0, 0);
    deck->setCurrent(m_blank);

    m_opacity->setOpacity(1.0);
    m_opacity->setEnabled(false);
    deck->setGraphicsEffect(m_opacity);

    m_fadeIn->addPause(250);
    auto *fade = new QPropertyAnimation(m_opacity, "opacity", m_fadeIn);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(1750);
    m_fadeIn->addAnimation(fade);
    // Fully shown, the panel paints without the effect's extra pass.
    connect(m_fadeIn, &QAbstractAnimation::finished, this, [this] { m_opacity->setEnabled(false); });
}

PageScreen::~PageScreen() = default;

void PageScreen::ShowPage(int tag)
{
    m_callouts->closeAll();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_fadeIn->stop();
    m_opacity->setEnabled(m_state.Animations);
    m_opacity->setOpacity(m_state.Animations ? 0.0 : 1.0);

    m_state.CurrentPageType = kelvox::TagPageType(tag);
    m_state.CurrentCopy = kelvox::TagCopy(tag);
    std::exception_ptr failure;
    {
        const kelvox::Case::Refill refill(m_case.core());
        try {
            m_host.ShowToolbar();
            ClearPage();
            scrollToTop();
            const QString path = QDir(m_state.ScreenFolder)
                                     .filePath(ScreenFile::FileNameFor(m_state.CurrentPageType, m_state.CurrentCopy));
            QWidget *kept = m_screens->Find(path);
            showPanel(kept ? kept : readScreen(path));
            RecalcAndRefresh(false);
            focusFirstField();
            m_host.SelectTreeItem(m_state.CurrentPageType);
        } catch (...) {
            failure = std::current_exception();
        }

        m_host.UpdateCaption();
        m_host.ClearTreeSelection();
        m_host.SelectTreeItem(m_state.CurrentPageType);
    }
    scrollToTop();
    if (m_state.Animations)
        m_fadeIn->start();
    QApplication::restoreOverrideCursor();

    if (failure)
        std::rethrow_exception(failure);
}

// Reads the screen into a panel of its own. A screen that cannot be read
// fully still shows what was read, on a panel that is not kept.
QWidget *PageScreen::readScreen(const QString &path)
{
    QWidget *panel = nullptr;
    std::exception_ptr failure;
    try {
        ScreenFile::Load(path, m_deck, panel);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!panel)
        panel = new QWidget(m_deck);
    panel->setObjectName(QStringLiteral("pnlMainForm"));
    if (failure) {
        showPanel(panel);
        std::rethrow_exception(failure);
    }
    DisplayControls(panel);
    m_screens->Keep(path, panel);
    return panel;
}

void PageScreen::showPanel(QWidget *panel)
{
    m_deck->setCurrent(panel);
    m_panel = panel;
}

void PageScreen::ClearPage()
{
    m_callouts->closeAll();
    m_clearing = true;
    Finally done([this] { m_clearing = false; });
    try {
        // The window's focus widget, also while another window is active: a
        // hidden page must not keep it.
        QWidget *window = m_panel->window();
        QWidget *focused = window->focusWidget();
        if (focused && m_panel->isAncestorOf(focused))
            window->setFocus(Qt::OtherFocusReason);
        QWidget *left = m_panel;
        showPanel(m_blank);
        if (left != m_blank && !m_screens->Holds(left)) {
            left->blockSignals(true);
            for (QWidget *inner : left->findChildren<QWidget *>())
                inner->blockSignals(true);
            delete left;
        }
    } catch (const std::exception &) {
        kelvox::ErrorMessage(14010);
    }
}

void PageScreen::ForgetScreens()
{
    m_screens->Clear(m_panel);
}

void PageScreen::DisplayControls(QWidget *container)
{
    prepareControls(container);
}

void PageScreen::prepareControls(QWidget *container)
{
    try {
        for (QWidget *child : DirectChildren(container)) {
            if (HoldsPageControls(child))
                prepareControls(child);
            prepareControl(child);
        }
    } catch (const std::exception &) {
        kelvox::ErrorMessage(14030, "Display Controls");
    }
}

void PageScreen::prepareControl(QWidget *control)
{
    using namespace ControlKinds;
    const QString style = StyleNameOf(control);
    if (!style.isEmpty())
        SetStyleName(control, style);

    switch (KindOf(control)) {
    case Button: {
        auto *button = qobject_cast<QAbstractButton *>(control);
        QWidget *parent = button->parentWidget();
        const bool help = NameContainsHelp(button) || (KindOf(parent) == Edit && NameContainsHelp(parent));
        if (help)
            connect(button, &QAbstractButton::clicked, this, [this, button] { CalloutDispatch(button); });
        else
            connect(button, &QAbstractButton::clicked, this, [this] { DialogDispatch(); });
        button->installEventFilter(this);
        break;
    }
    case CheckBox: {
        auto *box = qobject_cast<QCheckBox *>(control);
        box->setFocusPolicy(Qt::StrongFocus);
        connect(box, &QCheckBox::toggled, this, [this] { ControlChange(); });
        // Only the user's click: a refill shows the answers as they are stored.
        if (!box->property("eitherOr").toString().isEmpty())
            connect(box, &QCheckBox::clicked, this, [this, box] { eitherOrClicked(box); });
        box->installEventFilter(this);
        break;
    }
    case Edit: {
        auto *edit = qobject_cast<QLineEdit *>(control);
        connect(edit, &QLineEdit::textChanged, this, [this] { ControlChange(); });
        edit->installEventFilter(this);
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint &at) { m_host.PopupPageMenu(edit->mapToGlobal(at)); });
        if (HasStyle(edit, EditReadOnly))
            edit->setFocusPolicy(Qt::ClickFocus);
        if (HasStyle(edit, EditOverrideable))
            edit->setReadOnly(true);
        break;
    }
    case Memo: {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(control)) {
            plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            plain->setTabChangesFocus(true);
            connect(plain, &QPlainTextEdit::textChanged, this, [this] { ControlChange(); });
        } else {
            auto *rich = qobject_cast<QTextEdit *>(control);
            rich->setLineWrapMode(QTextEdit::WidgetWidth);
            rich->setTabChangesFocus(true);
            connect(rich, &QTextEdit::textChanged, this, [this] { ControlChange(); });
        }
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(18);
        control->setFont(font);
        control->installEventFilter(this);
        if (HasStyle(control, MemoOverrideable))
            SetMemoReadOnly(control, true);
        if (HasStyle(control, MemoOverridden))
            SetMemoReadOnly(control, false);
        break;
    }
    case ComboBox: {
        auto *combo = qobject_cast<QComboBox *>(control);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { ControlChange(); });
        combo->installEventFilter(this);
        break;
    }
    default:
        // Labels keep the size the screen gives them; radio buttons reach the
        // store with the next transfer.
        break;
    }
}

int PageScreen::AnswerIndexOf(const QWidget *control)
{
    const int tag = TagOf(control);
    switch (KindOf(control)) {
    case ControlKinds::Edit: return kelvox::EditKinds::AnswerIndexOf(tag);
    case ControlKinds::CheckBox: return tag >= 1000 ? tag - 1000 : tag;
    default: return tag;
    }
}

void PageScreen::ShowOverride(QWidget *control, bool overridden)
{
    using namespace ControlKinds;
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        SetStyleName(edit, QLatin1String(overridden ? EditOverridden : EditOverrideable));
        edit->setReadOnly(!overridden);
        SetTextColour(edit, overridden ? 0xFFFF0000 : 0xFF000000);
    } else if (KindOf(control) == CheckBox) {
        SetStyleName(control, QLatin1String(overridden ? CheckBoxOverridden : CheckBoxOverrideable));
    }
}

void PageScreen::Answer2Components(QWidget *container)
{
    if (!m_case.hasAnswers() || m_state.CurrentPageType == -1)
        return;
    const kelvox::Case::Refill refill(m_case.core());
    fillControls(container);
    recheckReportedProblem();
}

void PageScreen::fillControls(QWidget *container)
{
    using namespace ControlKinds;
    const kelvox::TAnswer &store = m_case.answers();
    const int type = m_state.CurrentPageType;
    const int copy = m_state.CurrentCopy;
    try {
        for (QWidget *child : DirectChildren(container)) {
            const int tag = TagOf(child);
            switch (KindOf(child)) {
            case Label:
                if (tag != 0)
                    qobject_cast<QLabel *>(child)->setText(ToQ(store.Get(type, copy, tag)));
                break;
            case RadioButton:
                if (tag != 0)
                    SetRadioChosen(qobject_cast<QRadioButton *>(child), store.Get(type, copy, tag) == "X");
                break;
            case Memo: {
                const QString text = ToQ(kelvox::DecodeLineBreaks(store.Get(type, copy, tag)));
                if (MemoText(child) != text)
                    SetMemoText(child, text);
                break;
            }
            case ComboBox:
                qobject_cast<QComboBox *>(child)->setCurrentIndex(kelvox::Str2Int(store.Get(type, copy, tag)));
                break;
            case Edit: {
                auto *edit = qobject_cast<QLineEdit *>(child);
                const int index = kelvox::EditKinds::AnswerIndexOf(tag);
                std::string text;
                if (kelvox::EditKinds::AnswerToText(kelvox::EditKinds::KindOf(tag), type, store.Get(type, copy, index),
                                                    text))
                    SetEditText(edit, ToQ(text));
                if (HasStyle(edit, EditOverrideable) || HasStyle(edit, EditOverridden))
                    ShowOverride(edit, store.OvRide(type, copy, index));
                SetInputProblem(edit, !edit->isReadOnly() &&
                                          !kelvox::FieldTextProblem(checkedKind(edit), ToStd(edit->text())).empty());
                break;
            }
            case CheckBox: {
                auto *box = qobject_cast<QCheckBox *>(child);
                const int index = AnswerIndexOf(box);
                box->setChecked(store.Get(type, copy, index) == "X");
                if (tag >= 1000)
                    box->setText(box->isChecked() ? QStringLiteral("EST") : QString());
                if (HasStyle(box, CheckBoxOverrideable) || HasStyle(box, CheckBoxOverridden))
                    ShowOverride(box, store.OvRide(type, copy, index));
                break;
            }
            default: break;
            }
            if (HoldsPageControls(child))
                fillControls(child);
        }
    } catch (const std::exception &) {
        kelvox::ErrorMessage(14010, "Answer2Components");
    }
}

void PageScreen::Components2Answers(QWidget *container)
{
    if (!m_case.hasAnswers() || m_state.CurrentPageType == -1)
        return;
    readControls(container);
}

void PageScreen::readControls(QWidget *container)
{
    using namespace ControlKinds;
    kelvox::TAnswer &store = m_case.answers();
    const int type = m_state.CurrentPageType;
    const int copy = m_state.CurrentCopy;
    try {
        for (QWidget *child : DirectChildren(container)) {
            const int tag = TagOf(child);
            switch (KindOf(child)) {
            case Edit: {
                std::string answer;
                if (kelvox::EditKinds::TextToAnswer(kelvox::EditKinds::KindOf(tag),
                                                    ToStd(qobject_cast<QLineEdit *>(child)->text()), answer))
                    store.Set(type, copy, kelvox::EditKinds::AnswerIndexOf(tag), answer);
                break;
            }
            case Memo: store.Set(type, copy, tag, kelvox::EncodeLineBreaks(ToStd(MemoText(child)))); break;
            case ComboBox:
                store.Set(type, copy, tag, std::to_string(qobject_cast<QComboBox *>(child)->currentIndex()));
                break;
            case CheckBox:
                store.Set(type, copy, AnswerIndexOf(child), qobject_cast<QCheckBox *>(child)->isChecked() ? "X" : "");
                break;
            case RadioButton:
                if (tag != 0)
                    store.Set(type, copy, tag, qobject_cast<QRadioButton *>(child)->isChecked() ? "X" : "");
                break;
            default: break;
            }
            if (HoldsPageControls(child))
                readControls(child);
        }
    } catch (const std::exception &) {
        kelvox::ErrorMessage(14020, "Components2Answers");
    }
}

void PageScreen::Calculate()
{
    if (m_case.hasAnswers())
        kelvox::Calculate(m_case.core(), m_measurer);
}

void PageScreen::RecalcAndRefresh(bool withTransfer)
{
    if (withTransfer)
        Components2Answers(m_panel);
    {
        WaitCursor wait;
        Calculate();
    }
    Answer2Components(m_panel);
}

void PageScreen::CompleteCalc()
{
    RecalcAndRefresh(true);
    m_host.UpdateMenuItems();
}

void PageScreen::CalcOnExit(QWidget *sender)
{
    if (m_state.InCalcOnExit)
        return;
    m_state.InCalcOnExit = true;
    ++m_exitPasses;
    Finally clear([this] { m_state.InCalcOnExit = false; });

    if (auto *edit = qobject_cast<QLineEdit *>(sender)) {
        std::string reformatted;
        if (kelvox::EditKinds::ReformatOnExit(kelvox::EditKinds::KindOf(TagOf(edit)), ToStd(edit->text()),
                                              reformatted) ||
            (!edit->isReadOnly() && checkedKind(edit) == kelvox::FieldKind::Date &&
             kelvox::EditKinds::ReformatDate(ToStd(edit->text()), reformatted)))
            SetEditText(edit, ToQ(reformatted));
        if (!edit->isReadOnly())
            reportProblem(edit);
    }
    if (m_case.hasAnswers()) {
        Components2Answers(m_panel);
        Calculate();
        Answer2Components(m_panel);
    }
}

void PageScreen::ControlChange()
{
    m_case.setChanged(true);
}

void PageScreen::CalloutDispatch(QWidget *sender)
{
    if (KindOf(sender) != ControlKinds::Button)
        return;
    QList<QWidget *> callouts;
    for (const QVariant &held : sender->property("callouts").toList()) {
        if (auto *callout = qobject_cast<QWidget *>(held.value<QObject *>()))
            callouts.append(callout);
    }
    for (QWidget *child : DirectChildren(sender)) {
        if (KindOf(child) == ControlKinds::Callout)
            callouts.append(child);
    }
    for (QWidget *callout : callouts) {
        callout->setVisible(!callout->isVisible());
        if (callout->isVisible()) {
            callout->raise();
            m_callouts->opened(callout, sender);
        }
    }
    if (!m_callouts->anyOpen())
        m_callouts->closeAll();
}

void PageScreen::DialogDispatch()
{
    Answer2Components(m_panel);
    RecalcAndRefresh(false);
    Answer2Components(m_panel);
}

void PageScreen::Inserttoday(QWidget *focused)
{
    if (auto *edit = qobject_cast<QLineEdit *>(focused))
        edit->setText(ToQ(kelvox::ShortDateText(kelvox::Today())));
}

bool PageScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (m_clearing)
        return false;
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control)
        return false;
    switch (event->type()) {
    case QEvent::FocusOut:
        if (KindOf(control) != ControlKinds::Button && IsExitReason(static_cast<QFocusEvent *>(event)->reason()))
            CalcOnExit(control);
        break;
    case QEvent::FocusIn: m_host.ControlEntered(control); break;
    case QEvent::MouseButtonDblClick:
        if (KindOf(control) == ControlKinds::Edit && ControlKinds::HasStyle(control, ControlKinds::EditOverrideable))
            m_host.OverrideRequested(control);
        break;
    case QEvent::KeyPress:
        if (KindOf(control) == ControlKinds::Edit && qobject_cast<QLineEdit *>(control)->isReadOnly()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool types = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (types || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
                m_host.TypedIntoCalculated(ControlKinds::HasStyle(control, ControlKinds::EditOverrideable));
        }
        break;
    default: break;
    }
    return false;
}

kelvox::FieldKind PageScreen::checkedKind(const QLineEdit *edit) const
{
    const int tag = TagOf(edit);
    const kelvox::ScreenField *field =
        kelvox::FindScreenField(m_state.CurrentPageType, kelvox::EditKinds::AnswerIndexOf(tag));
    return kelvox::EditKinds::CheckedKind(kelvox::EditKinds::KindOf(tag),
                                          field && field->Kind == kelvox::FieldKind::Date);
}

void PageScreen::reportProblem(QLineEdit *edit)
{
    const int index = kelvox::EditKinds::AnswerIndexOf(TagOf(edit));
    const kelvox::FieldKind kind = checkedKind(edit);
    const std::string text = ToStd(edit->text());
    const std::string problem = kelvox::FieldTextProblem(kind, text);
    const bool reportedHere = m_reported && m_reported->PageType == m_state.CurrentPageType &&
                              m_reported->Copy == m_state.CurrentCopy && m_reported->Index == index;
    if (problem.empty()) {
        if (reportedHere) {
            m_reported.reset();
            m_host.ShowFieldProblem(QString());
        }
        return;
    }
    const kelvox::ScreenField *field = kelvox::FindScreenField(m_state.CurrentPageType, index);
    const std::string label = field ? field->Label : "This field";
    m_reported = Reported{m_state.CurrentPageType, m_state.CurrentCopy, index, kind};
    m_host.ShowFieldProblem(ToQ(label + ": " + text + " " + problem));
}

void PageScreen::recheckReportedProblem()
{
    if (!m_reported || !m_case.hasAnswers())
        return;
    const Reported &r = *m_reported;
    if (kelvox::FieldTextProblem(r.Kind, m_case.answers().Get(r.PageType, r.Copy, r.Index)).empty()) {
        m_reported.reset();
        m_host.ShowFieldProblem(QString());
    }
}

void PageScreen::eitherOrClicked(QCheckBox *box)
{
    if (!box->isChecked())
        return;
    QWidget *page = box;
    while (page->parentWidget() && page->parentWidget() != m_deck)
        page = page->parentWidget();
    const QString group = box->property("eitherOr").toString();
    QList<QCheckBox *> members;
    for (QCheckBox *other : page->findChildren<QCheckBox *>())
        if (other->property("eitherOr").toString() == group)
            members.append(other);
    for (QCheckBox *other : members)
        if (other != box)
            other->setChecked(false);
    // Marks the pass derives keep the user's choice only when overridden.
    using namespace ControlKinds;
    if (!m_case.hasAnswers() || !(HasStyle(box, CheckBoxOverrideable) || HasStyle(box, CheckBoxOverridden)))
        return;
    for (QCheckBox *member : members) {
        m_case.answers().SetOvRide(m_state.CurrentPageType, m_state.CurrentCopy, AnswerIndexOf(member), true);
        ShowOverride(member, true);
    }
    m_case.setChanged(true);
}

bool PageScreen::FocusAnswer(int index)
{
    for (QWidget *control : m_panel->findChildren<QWidget *>()) {
        const ControlKinds::Kind kind = KindOf(control);
        if (kind != ControlKinds::Edit && kind != ControlKinds::Memo && kind != ControlKinds::CheckBox &&
            kind != ControlKinds::ComboBox)
            continue;
        // Not an edit that stores nothing, nor the estimate box beside an amount.
        const int editKind = kelvox::EditKinds::KindOf(TagOf(control));
        if (kind == ControlKinds::Edit && (editKind < kelvox::EditKinds::Text || editKind > kelvox::EditKinds::Count))
            continue;
        if (kind == ControlKinds::CheckBox && TagOf(control) >= 1000)
            continue;
        if (AnswerIndexOf(control) != index || !control->isEnabled() || !control->isVisibleTo(m_panel))
            continue;
        control->setFocus(Qt::OtherFocusReason);
        return control->hasFocus() || control->window()->focusWidget() == control;
    }
    return false;
}

void PageScreen::focusFirstField()
{
    QWidget *candidate = m_panel->nextInFocusChain();
    for (int guard = 0; candidate && candidate != m_panel && guard < 10000; ++guard) {
        if (m_panel->isAncestorOf(candidate) && candidate->isEnabled() && candidate->isVisibleTo(m_panel) &&
            (candidate->focusPolicy() & Qt::TabFocus)) {
            bool editable = false;
            switch (KindOf(candidate)) {
            case ControlKinds::Edit: editable = !qobject_cast<QLineEdit *>(candidate)->isReadOnly(); break;
            case ControlKinds::Memo: editable = !ControlKinds::MemoReadOnly(candidate); break;
            case ControlKinds::CheckBox:
            case ControlKinds::ComboBox: editable = true; break;
            default: break;
            }
            if (editable) {
                candidate->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        candidate = candidate->nextInFocusChain();
    }
}

void PageScreen::scrollToTop()
{
    m_scrollBox->verticalScrollBar()->setValue(0);
    m_scrollBox->horizontalScrollBar()->setValue(0);
}

void PageScreen::LeaveField(QWidget *focused)
{
    if (!focused || !m_panel->isAncestorOf(focused))
        return;
    const QPointer<QWidget> left(focused);
    const int passes = m_exitPasses;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    // An inactive window moves no focus, so the field's exit pass runs here.
    if (left && m_exitPasses == passes)
        KelvoxApplication::guarded([this, &left] { CalcOnExit(left); });
}

void PageScreen::BringIntoView(QWidget *control)
{
    if (!control || !m_panel->isAncestorOf(control))
        return;
    // Measured against the visible part of the page, so that a field just
    // above or below it is brought into view.
    QWidget *view = m_scrollBox->viewport();
    const int top = control->mapTo(view, QPoint(0, 0)).y();
    const int height = view->height();
    if (top > height || top < 0) {
        QScrollBar *vertical = m_scrollBox->verticalScrollBar();
        vertical->setValue(vertical->value() + top - height / 2);
        m_scrollBox->horizontalScrollBar()->setValue(0);
    }
}
