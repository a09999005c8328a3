#include "Command.h"
#include "Support.h"

#include "core/forms/EditKinds.h"
#include "core/forms/FormCatalogue.h"

#include <iostream>

namespace kelvoxctl {

// The numbers the screen and template generators take from the catalogue, as
// JSON; tools/catalogue.json holds the same, and a test compares the two.
int RunCatalogue(Arguments &args)
{
    if (!args.Positional().empty())
        throw UsageError("catalogue takes no arguments");
    namespace K = kelvox::EditKinds;
    std::cout << "{\n  \"editKinds\": {\"text\": " << K::Text << ", \"whole\": " << K::WholeAmount
              << ", \"percent\": " << K::Percentage << ", \"amount\": " << K::Amount << ", \"count\": " << K::Count
              << "},\n  \"pages\": [\n";
    const auto &pages = kelvox::PageTable();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const kelvox::PageInfo &page = pages[i];
        std::cout << "    {\"type\": " << page.Type << ", \"fields\": " << page.FieldsPerPage
                  << ", \"screen\": " << page.Screen << ", \"laterScreen\": " << page.LaterScreen
                  << ", \"listing\": " << (page.Listing ? "true" : "false") << '}'
                  << (i + 1 < pages.size() ? ",\n" : "\n");
    }
    std::cout << "  ]\n}\n";
    return ExitOk;
}

} // namespace kelvoxctl
