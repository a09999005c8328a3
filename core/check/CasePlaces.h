#pragma once

#include <string>

namespace kelvox {

// Where a page copy lies, in the words of the window's tree: "General
// Information", "18.2 Notice of Hearing, notice 2, page 1".
std::string PagePlace(int pageType, int copy);

// Where a field lies, for a message or a line of the case check: "18.2 Notice
// of Hearing, notice 1, page 2, Costs: Publication".
std::string FieldPlace(int pageType, int copy, int index);

} // namespace kelvox
