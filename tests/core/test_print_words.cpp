// The answers only the printed forms read: the wording for one petitioner or
// two, and the texts some forms print apart.

#include "CalcTestCase.h"
#include "core/calc/PrintWords.h"

#include <vector>

using namespace kelvox;
using namespace kelvox::test;

namespace {

struct NumberCase {
    const char *name;
    const char *second;    // G7
    const char *marriedOn; // G16
    bool two;
};

class PetitionerNumber : public CalcCase, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(PetitionerNumber, FormsSpeakOfOneOrTwo)
{
    const NumberCase &n = GetParam();
    SetG(5, "Ann Carter");
    SetG(6, "38");
    SetG(7, n.second);
    SetG(8, "40");
    SetG(16, n.marriedOn);
    answers.NoOf18_2 = 2;
    Pass();

    // The same words on every form that speaks of the petitioners, every copy.
    for (const auto &[page, copy] :
         std::vector<std::pair<int, int>>{{1, 0}, {23, 0}, {3, 0}, {4, 1}, {15, 0}, {26, 0}}) {
        SCOPED_TRACE("page " + std::to_string(page) + " copy " + std::to_string(copy));
        EXPECT_EQ(T(page, copy, calc::kNoun), n.two ? "petitioners" : "petitioner");
        EXPECT_EQ(T(page, copy, calc::kPossessive), n.two ? "petitioners'" : "petitioner's");
        EXPECT_EQ(T(page, copy, calc::kVerbEnding), n.two ? "" : "s");
        EXPECT_EQ(T(page, copy, calc::kHas), n.two ? "have" : "has");
        EXPECT_EQ(T(page, copy, calc::kFirstSignatureLine), calc::SignatureLine());
        EXPECT_EQ(T(page, copy, calc::kFirstSignature), "Ann Carter, Petitioner");
        // No empty line and no bare ", Petitioner" for the second of one.
        EXPECT_EQ(T(page, copy, calc::kSecondSignatureLine), n.two ? calc::SignatureLine() : "");
        EXPECT_EQ(T(page, copy, calc::kSecondSignature), n.two ? std::string(n.second) + ", Petitioner" : "");
        EXPECT_EQ(T(page, copy, calc::kPetitionerNames),
                  n.two ? "Ann Carter and " + std::string(n.second) : "Ann Carter");
    }
    EXPECT_EQ(T(4, 2, calc::kNoun), "") << "a copy the case does not hold";

    EXPECT_EQ(T(1, 0, 80), "Ann Carter, age 38");
    EXPECT_EQ(T(1, 0, 81), n.two ? std::string(n.second) + ", age 40" : "");
    EXPECT_EQ(T(3, 0, 7), n.two ? "Ann Carter and " + std::string(n.second) : "Ann Carter");
    // The second adoptive parent's sections never print empty.
    EXPECT_EQ(T(22, 0, 80), n.two ? "Dale" : "None");
    EXPECT_EQ(T(28, 0, 82), n.two ? std::string(n.second) : "None");
}

const NumberCase kNumbers[] = {
    {"two", "Dale Carter", "6/14/2014", true},
    {"one", "", "", false},
    {"one_married", "", "6/14/2014", false},
    {"two_without_marriage_date", "Dale Carter", "", true},
};

INSTANTIATE_TEST_SUITE_P(Words, PetitionerNumber, ::testing::ValuesIn(kNumbers),
                         [](const auto &info) { return std::string(info.param.name); });

// A date and a place printed apart leave no stray separator when one is empty;
// what a page does not have typed comes from the general information.
TEST_F(CalcCase, TextsPrintedApart)
{
    SetG(9, "1487 Maple Hollow Drive");
    SetG(10, "Columbus");
    SetG(11, "Franklin");
    SetG(13, "43215");
    SetG(17, "Dayton, Ohio");
    SetG(26, "3/9/2026");
    Pass();
    EXPECT_EQ(T(1, 82), "");
    EXPECT_EQ(T(1, 83), "Dayton, Ohio");
    EXPECT_EQ(T(1, 18), " - Dayton, Ohio"); // the petition's own answer keeps its separator
    EXPECT_EQ(T(25, 80), "");
    EXPECT_EQ(T(25, 82), "3/9/2026");
    EXPECT_EQ(T(25, 84), "Columbus, Franklin County  43215");
    EXPECT_EQ(T(23, 80), "1487 Maple Hollow Drive");
    EXPECT_EQ(T(21, 80), "") << "no petitioners, no adoptive parents";

    Type(25, 7, "Dublin, Franklin County, Ohio");
    Type(23, 10, "9 Oak Lane");
    Pass();
    EXPECT_EQ(T(25, 84), "Dublin, Franklin County, Ohio");
    EXPECT_EQ(T(23, 80), "9 Oak Lane");
}

// A consent prints its person's capacity: a relation other than mother or
// father, typed on the petition, ticks "other" and names it, unless the
// consent has its own.
TEST_F(CalcCase, ConsentPrintsACapacityOtherThanParent)
{
    Type(2, 1, "X");
    Type(2, 2, "Rebecca Doe");
    Type(2, 3, "Mother");
    Type(2, 7, "X");
    Type(2, 8, "Franklin County Children Services");
    Type(2, 9, "Agency");
    answers.NoOf18_3 = 2;
    Pass();
    EXPECT_EQ(T(6, 0, 80), "");
    EXPECT_EQ(T(6, 0, 81), "");
    EXPECT_EQ(T(6, 1, 80), "Agency");
    EXPECT_EQ(T(6, 1, 81), "X");

    Type(6, 1, 8, "Permanent custodian");
    Pass();
    EXPECT_EQ(T(6, 1, 80), "Permanent custodian");
}

TEST(PrintOnlyAnswers, AreNoScreensAnswers)
{
    EXPECT_TRUE(calc::PrintOnlyAnswer(1, calc::kNoun));
    EXPECT_TRUE(calc::PrintOnlyAnswer(4, 29));
    EXPECT_TRUE(calc::PrintOnlyAnswer(1, 80));
    EXPECT_FALSE(calc::PrintOnlyAnswer(0, calc::kNoun)) << "the general page holds only what the user types";
    EXPECT_FALSE(calc::PrintOnlyAnswer(4, 28)) << "the notice's mark is on its screen";
    EXPECT_FALSE(calc::PrintOnlyAnswer(12, calc::kNoun)) << "the listing's answers are its own";
    EXPECT_FALSE(calc::PrintOnlyAnswer(1, 18));
    EXPECT_FALSE(calc::PrintOnlyAnswer(0, 0));
}

} // namespace
