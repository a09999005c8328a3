#pragma once

#include "core/forms/FormCatalogue.h"

#include <string>
#include <vector>

namespace kelvox {

class TAnswer;

// The commands of the forms that exist once per person: their counters, the
// copies the chooser offers, and the moving of answers when a copy is
// deleted. A multi-copy tag is 4, 5 (Form 18.2), 6 (18.3), 7 (18.4) or 12
// (the listing of 18.9); any other names no form.
namespace MultiCopy {

int Counter(const TAnswer &store, int tag);
// Sets the counter and the page-copy counts of the form's page types; only
// for the forms whose copies the user adds.
void SetCounter(TAnswer &store, int tag, int copies);
// The page types of one copy that New and Delete keep.
std::vector<int> PageTypes(int tag);
std::string FormName(int tag);

// The copy chooser: its question and one item per copy, the copy's answer 4
// ("Extra Blank" when empty) or, for the listing, "Page N".
std::string Question(int tag);
std::vector<std::string> ChooserItems(const TAnswer &store, int tag);

// Moves every later copy of the form down by one over copy `removed` and
// empties the last of the `copies` copies, flags included.
void RemoveCopy(TAnswer &store, int tag, int removed, int copies);

} // namespace MultiCopy

} // namespace kelvox
