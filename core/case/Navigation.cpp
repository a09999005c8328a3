#include "core/case/Navigation.h"

#include "core/answers/Answers.h"
#include "core/forms/FormCatalogue.h"

namespace kelvox::Navigation {

namespace {

const PageInfo *Row(int pageType)
{
    return pageType >= 0 && pageType < kPageTypes ? &PageTable()[static_cast<std::size_t>(pageType)] : nullptr;
}

int CopiesOf(int pageType, const TAnswer &store)
{
    return store.Copies(PageOf(pageType).Counter);
}

std::optional<int> Target(const Step &step, int copy, const TAnswer &store)
{
    switch (step.Kind) {
    case StepKind::None: return std::nullopt;
    case StepKind::Page: return PageTag(step.Target, 0);
    case StepKind::SameCopy: return PageTag(step.Target, copy);
    case StepKind::NextCopy: return PageTag(step.Target, copy + 1);
    case StepKind::PriorCopy:
        if (copy < 1)
            return std::nullopt;
        return PageTag(step.Target, copy - 1);
    case StepKind::NextCopyOr:
        return copy < CopiesOf(step.Target, store) - 1 ? PageTag(step.Target, copy + 1) : PageTag(step.Else, 0);
    case StepKind::LastCopy: return PageTag(step.Target, CopiesOf(step.Target, store) - 1);
    }
    return std::nullopt;
}

bool Shown(const Step &step, int copy, const TAnswer &store)
{
    switch (step.Kind) {
    case StepKind::None: return false;
    case StepKind::NextCopy: return copy < CopiesOf(step.Target, store) - 1;
    case StepKind::PriorCopy: return copy > 0;
    default: return true;
    }
}

} // namespace

std::optional<int> NextPage(int pageType, int copy, const TAnswer &store)
{
    const PageInfo *row = Row(pageType);
    return row ? Target(row->Next, copy, store) : std::nullopt;
}

std::optional<int> PriorPage(int pageType, int copy, const TAnswer &store)
{
    const PageInfo *row = Row(pageType);
    return row ? Target(row->Prior, copy, store) : std::nullopt;
}

bool NextShown(int pageType, int copy, const TAnswer &store)
{
    const PageInfo *row = Row(pageType);
    return row && Shown(row->Next, copy, store);
}

bool PriorShown(int pageType, int copy, const TAnswer &store)
{
    const PageInfo *row = Row(pageType);
    return row && Shown(row->Prior, copy, store);
}

} // namespace kelvox::Navigation
