#pragma once

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvox {

// What a store's last pass derived for its listings and wrote into each listing
// page. Holds only with the lasting wraps it was made with.
struct ListingMemo final {
    std::uint64_t Wraps = 0; // the lasting wraps' Id; 0: nothing remembered
    std::vector<WSchedList::Row> Rows;
    int AccountLines = 0, WorksheetLines = 0, AccountPages = 0, WorksheetPages = 0;
    bool AccountCapped = false, WorksheetCapped = false;
    double NotMarked = 0, Marked = 0;
    // The general page's answers the account pages were written with (the
    // caption and the second petitioner), and their page count.
    std::array<std::string, 5> Names;
    int NamesPages = -1;
    // Each page copy's stamp just after the pass wrote it.
    std::array<AnswerList::Stamp, kCopies> AccountWritten{}, WorksheetWritten{};
};

} // namespace kelvox
