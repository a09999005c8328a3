#include "calc/Petitioners.h"

#include "answers/Answers.h"

namespace kelvox::calc {

PetitionerWords Petitioners(const TAnswer &answers)
{
    const std::string &second = answers.Page(0, 0).Text(7);
    if (second.find_first_not_of(' ') == std::string::npos)
        return {};
    return {true, "petitioners", "have", "understand"};
}

bool PrintedOnly(int pageType, int index)
{
    switch (pageType) {
    case 12: return index == 200;
    case 13: return index >= 42 && index <= 48;
    default: return false;
    }
}

} // namespace kelvox::calc
