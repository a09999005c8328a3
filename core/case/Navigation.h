#pragma once

#include <optional>

namespace kelvox {

class TAnswer;

// Prior and Next step through the pages of one form. From a page copy they
// lead to a page tag, or nowhere; their buttons show where the rules say.
namespace Navigation {

std::optional<int> NextPage(int pageType, int copy, const TAnswer &store);
std::optional<int> PriorPage(int pageType, int copy, const TAnswer &store);
bool NextShown(int pageType, int copy, const TAnswer &store);
bool PriorShown(int pageType, int copy, const TAnswer &store);

} // namespace Navigation

} // namespace kelvox
