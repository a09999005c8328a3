#pragma once

#include "core/forms/FormCatalogue.h"

#include <array>
#include <string>
#include <vector>

namespace kelvox {

class RtfMerge;
class TAnswer;

struct PageCopy final {
    int PageType = 0;
    int Copy = 0;
    bool operator==(const PageCopy &) const = default;
};

// The page copies a form puts into the document, in order.
std::vector<PageCopy> FormPages(int form, const TAnswer &answers);
std::vector<PageCopy> SelectedPages(const FormSelection &ticked, const TAnswer &answers);

// Merges the pages of the ticked forms into the merge's document text. False,
// with nothing merged, when no form is ticked.
bool AssembleDocument(RtfMerge &merge, const FormSelection &ticked, const TAnswer &answers,
                      const std::string &templateFolder);

// True when one of the fixed MS Word paths exists (never off Windows).
bool WordInstalled();

} // namespace kelvox
