#include "core/calc/PrintWords.h"

#include "core/answers/Answers.h"
#include "core/calc/CalcRules.h"

#include <algorithm>
#include <iterator>

namespace kelvox {
namespace calc {

namespace {

// Forms whose wording speaks of the petitioners, with the counter of their
// copies (none: copy 0 only).
struct WordedPage {
    int PageType;
    int TAnswer::*Copies;
};

constexpr WordedPage kWordedPages[] = {
    {1, nullptr},
    {2, nullptr},
    {23, nullptr},
    {3, nullptr},
    {4, &TAnswer::NoOf18_2},
    {5, &TAnswer::NoOf18_2},
    {6, &TAnswer::NoOf18_3},
    {7, &TAnswer::NoOf18_4},
    {8, nullptr},
    {9, nullptr},
    {10, nullptr},
    {11, nullptr},
    {13, nullptr},
    {15, nullptr},
    {16, nullptr},
    {17, nullptr},
    {20, nullptr},
    {21, nullptr},
    {22, nullptr},
    {25, nullptr},
    {26, nullptr},
    {27, nullptr},
    {28, nullptr},
};

// Texts some forms print apart from the answers their screens show.
struct PrintedApart {
    int PageType;
    int Index;
};

constexpr PrintedApart kPrintedApart[] = {
    {1, 80},   // the first petitioner, with age
    {1, 81},   // the second petitioner, with age, or empty
    {1, 82},   // date of marriage
    {1, 83},   // place of marriage
    {4, 29},   // the R.C. 3107.11(B) notice, or empty
    {6, 80},   // the consenting person's capacity "other"
    {6, 81},   // and its box
    {12, 200}, // petitioner / petitioners on the account's first page
    {21, 80},  // the adoptive parents
    {22, 80},  // the second adoptive parent's first name, or "None"
    {23, 80},  // the street address under the signatures
    {25, 80},  // date of marriage
    {25, 81},  // place of marriage
    {25, 82},  // date of birth
    {25, 83},  // place of birth
    {25, 84},  // city, county, state and ZIP code of residence
    {28, 80},  // case number,
    {28, 81},  // first and
    {28, 82},  // second adoptive parent,
    {28, 83},  // residence and
    {28, 84},  // judge, as typed on the page or else from the general information
};

void WritePetitionerWords(Target &t, const Source &g)
{
    const bool two = TwoPetitioners(g);
    t.Set(kFirstSignatureLine, SignatureLine());
    t.Set(kSecondSignatureLine, two ? SignatureLine() : std::string());
    t.Set(kFirstSignature, g(5).empty() ? std::string("Petitioner") : g(5) + ", Petitioner");
    t.Set(kSecondSignature, two ? g(7) + ", Petitioner" : std::string());
    t.Set(kNoun, two ? "petitioners" : "petitioner");
    t.Set(kNounCapital, two ? "Petitioners" : "Petitioner");
    t.Set(kPossessive, two ? "petitioners'" : "petitioner's");
    t.Set(kAdoptiveParents, two ? "adoptive parents" : "adoptive parent");
    t.Set(kIs, two ? "are" : "is");
    t.Set(kHas, two ? "have" : "has");
    t.Set(kVerbEnding, two ? "" : "s");
    t.Set(kPetitionerNames, JoinedNames(g));
    t.Set(kPossessiveCapital, two ? "Petitioners'" : "Petitioner's");
    t.Set(kAdoptiveParentsCapital, two ? "Adoptive parents" : "Adoptive parent");
}

} // namespace

bool TwoPetitioners(const Source &general)
{
    return general(7).find_first_not_of(' ') != std::string::npos;
}

const std::string &SignatureLine()
{
    static const std::string line(34, '_');
    return line;
}

const std::string &ContestNotice()
{
    static const std::string notice =
        "A FINAL DECREE OF ADOPTION, IF GRANTED, WILL RELIEVE YOU OF ALL PARENTAL RIGHTS AND RESPONSIBILITIES, "
        "INCLUDING THE RIGHT TO CONTACT THE MINOR, AND, EXCEPT WITH RESPECT TO A SPOUSE OF THE ADOPTION "
        "PETITIONER AND RELATIVES OF THAT SPOUSE, TERMINATE ALL LEGAL RELATIONSHIPS BETWEEN THE MINOR AND YOU "
        "AND THE MINOR'S OTHER RELATIVES, SO THAT THE MINOR THEREAFTER IS A STRANGER TO YOU AND YOUR RELATIVES "
        "FOR ALL PURPOSES. IF YOU WISH TO CONTEST THE ADOPTION, YOU MUST FILE AN OBJECTION TO THE PETITION "
        "WITHIN FOURTEEN DAYS AFTER PROOF OF SERVICE OF NOTICE OF THE FILING OF THE PETITION AND OF THE TIME "
        "AND PLACE OF HEARING IS GIVEN TO YOU. IF YOU WISH TO CONTEST THE ADOPTION, YOU MUST ALSO APPEAR AT THE "
        "HEARING. A FINAL DECREE OF ADOPTION MAY BE ENTERED IF YOU FAIL TO FILE AN OBJECTION TO THE ADOPTION "
        "PETITION OR APPEAR AT THE HEARING.";
    return notice;
}

bool PrintOnlyAnswer(int pageType, int index)
{
    for (const PrintedApart &p : kPrintedApart)
        if (p.PageType == pageType && p.Index == index)
            return true;
    if (index < kFirstSignatureLine || index > kAdoptiveParentsCapital)
        return false;
    return std::any_of(std::begin(kWordedPages), std::end(kWordedPages),
                       [pageType](const WordedPage &p) { return p.PageType == pageType; });
}

} // namespace calc

void CalcPrintWords(TAnswer &answers)
{
    const calc::Source g = calc::General(answers);
    for (const calc::WordedPage &page : calc::kWordedPages) {
        const int copies = page.Copies ? std::clamp(answers.*page.Copies, 0, kCopies) : 1;
        for (int c = 0; c < copies; ++c) {
            calc::Target t(answers, page.PageType, c);
            calc::WritePetitionerWords(t, g);
        }
    }
}

} // namespace kelvox
