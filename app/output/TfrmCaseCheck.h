#pragma once

#include "core/check/CaseCheck.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class TfrmCaseCheck;
}

// The list of the case check: one line per problem, naming the form, page and
// field. A double-click closes it with GoToField and the problem chosen.
// Before printing it asks whether to go on; from the menu it only shows.
class TfrmCaseCheck final : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Show, BeforePrint, BeforePreview, BeforeExport };
    // The result of a double-click; Accepted goes on, Rejected goes back.
    static constexpr int GoToField = 2;

    TfrmCaseCheck(std::vector<kelvox::CaseProblem> problems, Purpose purpose, QWidget *parent = nullptr);
    ~TfrmCaseCheck() override;

    int lineCount() const;
    QString lineText(int line) const;
    // Selects a line and goes to its field, as a double-click does.
    void goToLine(int line);
    // The problem whose field the user chose to go to.
    const std::optional<kelvox::CaseProblem> &chosen() const { return m_chosen; }

private:
    std::unique_ptr<Ui::TfrmCaseCheck> ui;
    std::vector<kelvox::CaseProblem> m_problems;
    std::optional<kelvox::CaseProblem> m_chosen;
};
