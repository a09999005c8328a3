#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace kelvox {

// A fact the forms print and the court expects; left empty, the form prints a
// blank line where it belongs.
struct RequiredFact final {
    int PageType;
    int Index;
    const char *Label;   // the words of the screen on which it is typed
    std::uint32_t Forms; // the forms of the print dialog that print it: bit n is form n of the form table
    bool PerCopy;        // asked of every copy of its page that those forms print
};

std::span<const RequiredFact> RequiredFacts();

// The bit of a form of the form table.
constexpr std::uint32_t FormBit(int form)
{
    return std::uint32_t{1} << form;
}

} // namespace kelvox
