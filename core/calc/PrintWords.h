#pragma once

#include <string>

namespace kelvox {

class TAnswer;

namespace calc {

class Source;

// Answers that only the printed forms read: no screen shows them and the user
// never types them. The pass writes them at indices no other rule or screen
// uses, so a client file keeps its meaning and an old case simply gains them.
//
// The petitioner words stand at the same indices on every form that speaks of
// the petitioners, so that its wording reads right for one petitioner and for
// two without a second template.
enum PetitionerWord : int {
    kFirstSignatureLine = 86,  // a line to sign on
    kSecondSignatureLine = 87, // the same, or empty for one petitioner
    kFirstSignature = 88,      // "NAME, Petitioner"
    kSecondSignature = 89,     // the same for the second petitioner, or empty
    kNoun = 90,                // petitioner / petitioners
    kNounCapital = 91,         // Petitioner / Petitioners
    kPossessive = 92,          // petitioner's / petitioners'
    kAdoptiveParents = 93,     // adoptive parent / adoptive parents
    kIs = 94,                  // is / are
    kHas = 95,                 // has / have
    kVerbEnding = 96,          // "s" / "": asks, states / ask, state
    kPetitionerNames = 97,     // the names, joined by " and "
    kPossessiveCapital = 98,   // Petitioner's / Petitioners'
    kAdoptiveParentsCapital = 99,
};

// Two petitioners when the second petitioner's name is filled in.
bool TwoPetitioners(const Source &general);

// A line to sign on, as wide as a signature cell of the templates.
const std::string &SignatureLine();

// The warning R.C. 3107.11(B) requires, in its own words, on the notice to a
// parent said to have failed without justifiable cause to provide more than
// de minimis contact with the minor or to provide for its maintenance and support.
const std::string &ContestNotice();

// True for an answer that only the printed forms read (petitioner words and
// the texts some forms print apart, such as a date written out on its own).
bool PrintOnlyAnswer(int pageType, int index);

} // namespace calc

// The petitioner words of every form that speaks of the petitioners, on
// every copy the case holds. Runs after the rules of the forms.
void CalcPrintWords(TAnswer &answers);

} // namespace kelvox
