#pragma once

namespace kelvox {

class TAnswer;

namespace calc {

// The words of a printed sentence about the petitioners, for one petitioner
// or two. There are two when the second petitioner's name (G7) holds more
// than blanks.
struct PetitionerWords final {
    bool Two = false;
    const char *Noun = "petitioner";         // "petitioners"
    const char *Has = "has";                 // "have"
    const char *Understands = "understands"; // "understand"
};

PetitionerWords Petitioners(const TAnswer &answers);

// Answers the pass writes for the printed page alone (the wording above, the
// signature lines that print only for a petitioner the case has): no screen
// shows them, and nothing but the pass writes them.
bool PrintedOnly(int pageType, int index);

} // namespace calc
} // namespace kelvox
