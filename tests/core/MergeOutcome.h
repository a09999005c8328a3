#pragma once

// What a merge leaves behind, for holding the program's merge to the one
// walked as described: tests and the merge fuzzer run both on the same steps.

#include "core/answers/Answers.h"
#include "core/messages/CollectingSink.h"
#include "core/output/RtfMerge.h"
#include "literal/LiteralMerge.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct MergeOutcome final {
    bool Threw = false;
    std::string Document, PageText, WingdingsSelector;
    std::vector<std::string> WorkList;
    int FontSize = 0;
    std::vector<std::pair<std::uint16_t, std::string>> Messages;

    bool operator==(const MergeOutcome &) const = default;
};

template <class Merge, class Steps> MergeOutcome RunMerge(Merge &merge, const Steps &steps)
{
    kelvox::CollectingSink sink;
    MergeOutcome o;
    try {
        steps(merge);
    } catch (const std::runtime_error &) {
        o.Threw = true;
    }
    o.Document = merge.DocumentText();
    o.PageText = merge.PageText();
    o.WingdingsSelector = merge.WingdingsSelector();
    o.WorkList = merge.WorkList();
    o.FontSize = merge.CurrentFontSize();
    for (const kelvox::RaisedMessage &m : sink.Messages())
        o.Messages.emplace_back(m.Code, m.CallerText);
    return o;
}

// The same steps, from the same start, on the described merge (first) and on
// the program's (second). Steps take either merge.
template <class Steps>
std::pair<MergeOutcome, MergeOutcome> BothMerges(const kelvox::TAnswer &answers, const kelvox::TextMeasurer &measurer,
                                                 const std::string &dataFolder, bool wingdings, int fontSize,
                                                 const Steps &steps)
{
    kelvox::literal::Merge described(answers, measurer, dataFolder);
    kelvox::RtfMerge program(answers, measurer, dataFolder);
    described.UseWingdings = program.UseWingdings = wingdings;
    described.SetCurrentFontSize(fontSize);
    program.SetCurrentFontSize(fontSize);
    MergeOutcome want = RunMerge(described, steps);
    return {std::move(want), RunMerge(program, steps)};
}
