#include "CalcTestCase.h"

#include "core/check/CaseCheck.h"
#include "core/check/CasePlaces.h"
#include "core/check/RequiredFacts.h"
#include "core/check/ScreenFields.h"
#include "core/misc/Misc.h"
#include "core/output/DeterministicMeasurer.h"
#include "core/output/PrtSend.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvox;

namespace {

const std::string kProgramDir = KELVOX_PROGRAM_DIR;

FormSelection Every()
{
    FormSelection forms{};
    forms.fill(true);
    return forms;
}

FormSelection Only(std::initializer_list<const char *> keys)
{
    FormSelection forms{};
    for (const char *key : keys)
        forms[static_cast<size_t>(FindForm(key))] = true;
    return forms;
}

// A case with every fact the forms need, one notice and one consent.
class CheckedCase : public test::CalcCase {
protected:
    void SetUp() override
    {
        SetTodayForTests(EncodeDate(2026, 12, 11));
        SetG(0, "Franklin");
        SetG(1, "Baby Girl Doe");
        SetG(2, "Hon. Ruth Hale");
        SetG(3, "Jane Roe");
        SetG(4, "2026-AD-0017");
        SetG(5, "Mary Roe");
        SetG(16, "06/14/2009");
        SetG(18, "Jane Ann Doe");
        SetG(19, "Jane Ann Roe");
        SetG(26, "03/02/2019");
        SetG(28, "Ann Counsel");
        SetG(34, "0012345");
        SetG(35, "Ella Doe");
        SetG(36, "Mother");
        SetG(42, "X");
        Type(2, 1, "X");
        Type(2, 2, "Ella Doe");
        Type(2, 3, "Mother");
        Type(3, 4, "04/01/2026");
        Type(3, 5, "9:00 a.m.");
        Type(3, 6, "Courtroom 2");
        Type(16, 4, "04/02/2026");
        Type(16, 5, "10:00 a.m.");
        Type(16, 6, "Courtroom 3");
        Type(13, 7, "0012345");
        Type(5, 0, 17, "12.50");
        answers.NoOf18_2 = 1;
        answers.NoOf18_3 = 1;
        worksheet.Rows = {{"Franklin County Probate Court", "Court Costs", "2/3/2026", "$125.00", "X"}};
    }
    void TearDown() override { SetTodayForTests(0); }

    std::vector<std::string> Lines(const FormSelection &forms, const FitCheck *fit = nullptr)
    {
        Pass();
        std::vector<std::string> lines;
        for (const CaseProblem &p : CheckCase(answers, worksheet, forms, fit))
            lines.push_back(p.Line());
        return lines;
    }
};

TEST_F(CheckedCase, ACompleteCaseHasNoProblem)
{
    DeterministicMeasurer measurer;
    const FitCheck fit{measurer, kProgramDir + "/RTF", kProgramDir + "/DAT"};
    EXPECT_EQ(Lines(Every(), &fit), std::vector<std::string>{});
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(CheckedCase, EachKindOfProblemIsNamedWhereItIsMended)
{
    SetG(4, "");                // a fact every form needs (18.4 prints no entry in this case)
    SetG(34, " ");              // blanks are nothing
    SetG(26, "31/02/2020");     // not a date
    Type(5, 0, 19, "12,34.5x"); // not an amount, on the notice's second page
    Override(2, 0, 12, "soon"); // an overridden date is the user's own
    Type(2, 18, "pending");     // a derived date that is not overridden is not
    SetG(43, "X");              // ticked beside "Consent is required"
    worksheet.Rows[0][WSchedList::AmountDue] = "2x";
    const std::vector<std::string> lines = Lines(Every());
    const std::vector<std::string> expected = {
        "General Information, Court and caption: Case number is empty; needed by 16 of the forms checked",
        "General Information, Person to be adopted: Date of birth: 31/02/2020 is not a date (month/day/year)",
        "General Information, Attorney for the petitioners: Attorney registration number is empty; needed by "
        "18.0, 18.9, 19.0 and 19.2",
        "General Information, Person A - first parent or other person whose consent is at issue: \"Consent is "
        "required\" and \"Consent is not required\" are ticked together; they exclude each other",
        "18.0 Petition for Adoption of Minor, page 2, Persons whose consent is required: Date of birth: soon is not "
        "a date (month/day/year)",
        "18.2 Notice of Hearing, notice 1, page 2, Costs: Publication: 12,34.5x is not an amount",
        "Expense Worksheet, row 1, Amount Due: 2x is not an amount",
    };
    EXPECT_EQ(lines, expected);
    // The check reports through its list, never through the message catalogue.
    EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(CheckedCase, OnlyTheFormsTickedAreAskedFor)
{
    SetG(34, "");
    Type(3, 4, "");
    answers.NoOf18_2 = 0;
    // The registration number is not on 18.1; the hearing is, and 18.2 has no notice to print.
    EXPECT_EQ(Lines(Only({"18.1", "18.2"})),
              std::vector<std::string>{
                  "18.1 Judgment Entry Setting Hearing, Hearing: Date of hearing is empty; needed by 18.1"});
    EXPECT_EQ(Lines(Only({"ExpenseWorksheet"})), std::vector<std::string>{});
}

TEST_F(CheckedCase, EveryCopyOfANoticeAndAConsentNeedsItsPerson)
{
    SetG(47, "John Doe"); // the second notice goes to person B
    answers.NoOf18_2 = 3; // the third is typed by hand, and is not yet
    const std::vector<std::string> lines = Lines(Only({"18.2", "18.3"}));
    EXPECT_EQ(lines, std::vector<std::string>{
                         "18.2 Notice of Hearing, notice 3, page 2, Addressee: Name is empty; needed by 18.2"});
}

TEST_F(CheckedCase, AnAnswerTooLongForItsLineIsNamedOnThePageThatPrintsIt)
{
    DeterministicMeasurer measurer;
    const FitCheck fit{measurer, kProgramDir + "/RTF", kProgramDir + "/DAT"};
    SetG(1, std::string(400, 'W'));
    const std::vector<CaseProblem> problems = [&] {
        Pass();
        return CheckCase(answers, worksheet, Only({"18.8"}), &fit);
    }();
    ASSERT_FALSE(problems.empty());
    for (const CaseProblem &p : problems) {
        EXPECT_EQ(p.What, CaseProblem::Kind::TooLong);
        EXPECT_EQ(p.PageType, 11);
        EXPECT_NE(p.Message.find("is too long for its line on the printed form"), std::string::npos) << p.Line();
    }
    EXPECT_EQ(problems.front().Line(),
              "18.8 Adoption Certificate for Parents, Caption: In the matter of the adoption of is too long "
              "for its line on the printed form, which prints REDUCE TEXT there");
    EXPECT_TRUE(sink.Messages().empty());
}

// The table of required facts uses the words of the screens it names, and its
// forms are those of the print dialog.
TEST(RequiredFactTable, LabelsAreTheScreensAndFormsThePrintDialogs)
{
    for (const RequiredFact &fact : RequiredFacts()) {
        SCOPED_TRACE(std::to_string(fact.PageType) + ":" + std::to_string(fact.Index));
        const ScreenField *field = FindScreenField(fact.PageType, fact.Index);
        ASSERT_NE(field, nullptr);
        EXPECT_STREQ(field->Label, fact.Label);
        EXPECT_NE(field->Mode, FieldMode::Derived) << "a required fact is typed, or can be overridden";
        EXPECT_NE(fact.Forms, 0u);
        EXPECT_EQ(fact.Forms & (FormBit(FindForm("GenInfo")) | FormBit(FindForm("ExpenseWorksheet"))), 0u);
    }
    const auto factAt = [](int pageType, int index) {
        const auto facts = RequiredFacts();
        return *std::find_if(facts.begin(), facts.end(),
                             [&](const RequiredFact &f) { return f.PageType == pageType && f.Index == index; });
    };
    EXPECT_EQ(factAt(6, 4).Forms, FormBit(FindForm("18.3")));
    EXPECT_EQ(factAt(5, 2).Forms, FormBit(FindForm("18.2")));
    EXPECT_EQ(factAt(16, 4).Forms, FormBit(FindForm("19.01")));
    EXPECT_EQ(factAt(0, 3).Forms & FormBit(FindForm("ConsentToChangeName")), 0u);
    EXPECT_NE(factAt(0, 4).Forms & FormBit(FindForm("HEA2757")), 0u);
}

TEST(ScreenFieldTable, KnowsTheDatesAmountsAndEitherOrMarksOfTheScreens)
{
    const auto fields = ScreenFields();
    EXPECT_TRUE(std::is_sorted(fields.begin(), fields.end(), [](const ScreenField &a, const ScreenField &b) {
        return std::pair{a.PageType, a.Index} < std::pair{b.PageType, b.Index};
    }));
    // The dates the calculations read, and fields whose words name a date.
    for (const auto &[type, index] : {std::pair{0, 16}, {0, 26}, {0, 37}, {3, 4}, {26, 8}})
        EXPECT_EQ(FindScreenField(type, index)->Kind, FieldKind::Date) << type << ":" << index;
    // A derived text that holds a date among other words is no date field.
    EXPECT_EQ(FindScreenField(1, 18)->Kind, FieldKind::Text);
    EXPECT_EQ(FindScreenField(5, 19)->Kind, FieldKind::Amount);
    EXPECT_STREQ(FindScreenField(5, 19)->Label, "Publication");
    EXPECT_STREQ(FindScreenField(0, 42)->Either, FindScreenField(0, 43)->Either);
    EXPECT_STRNE(FindScreenField(0, 42)->Either, FindScreenField(0, 54)->Either);
    EXPECT_STREQ(FindScreenField(6, 5)->Either, FindScreenField(6, 9)->Either);
    EXPECT_EQ(FindScreenField(0, 25), nullptr);
    EXPECT_EQ(FieldPlace(5, 0, 19), "18.2 Notice of Hearing, notice 1, page 2, Costs: Publication");
    EXPECT_EQ(FieldPlace(12, 1, 6), "18.9 Petitioner's Account, listing page 2, Date, line 1");
}

struct ProblemCase {
    FieldKind kind;
    const char *text;
    const char *problem;
};

TEST(FieldText, ProblemsByKind)
{
    const ProblemCase cases[] = {
        {FieldKind::Date, "31/02/2020", "is not a date (month/day/year)"},
        {FieldKind::Date, "tomorrow", "is not a date (month/day/year)"},
        {FieldKind::Date, "2/29/2024", ""},
        {FieldKind::Date, "  ", ""},
        {FieldKind::Amount, "12,34.5x", "is not an amount"},
        {FieldKind::Amount, "$2,000.00", ""},
        {FieldKind::WholeAmount, "two", "is not an amount"},
        {FieldKind::Percentage, "abc%", "is not a percentage"},
        {FieldKind::Percentage, "12.5%", ""},
        {FieldKind::Count, "three", "is not a number"},
        {FieldKind::Count, "", ""},
        {FieldKind::Text, "31/02/2020", ""},
    };
    for (const ProblemCase &c : cases)
        EXPECT_EQ(FieldTextProblem(c.kind, c.text), c.problem) << c.text;
}

} // namespace
