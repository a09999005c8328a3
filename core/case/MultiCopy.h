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

// The person a copy is for, from its answers: its answer 4, and for a notice
// whose answer 4 is empty the person concerned that the pass fills in
// (answer 18). Empty while nobody is named yet.
std::string PersonOfCopy(const TAnswer &store, int tag, int copy);
// How the tree, the menus and the chooser name a copy: "Page N" for the
// listing; the person, or "Copy N (no name yet)", for the others.
std::string CopyName(const TAnswer &store, int tag, int copy);

// The copy chooser: its question and one item per copy, its CopyName.
std::string Question(int tag);
std::vector<std::string> ChooserItems(const TAnswer &store, int tag);

// The page header: the form and page, and on a multi-copy form which copy of
// how many and whom it is for ("18.3 Consent to Adoption, copy 2 of 3: Jane
// Roe").
std::string PageHeading(const TAnswer &store, int pageType, int copy);

// Moves every later copy of the form down by one over copy `removed` and
// empties the last of the `copies` copies, flags included.
void RemoveCopy(TAnswer &store, int tag, int removed, int copies);

} // namespace MultiCopy

} // namespace kelvox
