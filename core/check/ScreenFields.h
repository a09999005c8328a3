#pragma once

#include "core/forms/FieldKind.h"

#include <span>
#include <string>

namespace kelvox {

// A field of a page screen as the screen shows it. The table is generated
// with the screens from their page descriptions, so its words are the screen's.
struct ScreenField final {
    int PageType; // the screen's page type; page 14 shows the listing pages after the first
    int Index;
    FieldKind Kind;
    FieldMode Mode;
    const char *Group;  // the title of the framed group around it; empty outside one
    const char *Label;  // the words the screen shows for it
    const char *Either; // the marks of one page that exclude each other share it; empty for none
};

// Every field, ordered by page type and answer index.
std::span<const ScreenField> ScreenFields();
// Null when no screen shows the answer.
const ScreenField *FindScreenField(int pageType, int index);
// The field of a page copy: where the page's own screen has none, the screen
// its later copies show (the listing pages after the first).
const ScreenField *FindScreenOfCopy(int pageType, int copy, int index);

// A field's words with its group: "Person to be adopted: Date of birth".
std::string FieldWords(const ScreenField &field);

// Empty when the text reads as a field of the kind wants it (empty text always
// does); otherwise what is wrong, to follow the text: "is not a date (month/day/year)".
std::string FieldTextProblem(FieldKind kind, const std::string &text);

} // namespace kelvox
