#include "core/case/MultiCopy.h"

#include "core/answers/Answers.h"

namespace kelvox::MultiCopy {

int Counter(const TAnswer &store, int tag)
{
    const CopyForm *form = FindCopyForm(tag);
    return form ? store.Copies(form->Counter) : 0;
}

void SetCounter(TAnswer &store, int tag, int copies)
{
    const CopyForm *form = FindCopyForm(tag);
    if (!form || !form->UserCopies)
        return;
    store.SetCopies(form->Counter, copies);
    for (int type : PageTypes(tag))
        store.PgCt()[static_cast<std::size_t>(type)] = copies;
}

std::vector<int> PageTypes(int tag)
{
    const CopyForm *form = FindCopyForm(tag);
    if (!form)
        return {};
    return {form->Pages.begin(), form->Pages.begin() + form->PageCount};
}

std::string FormName(int tag)
{
    const CopyForm *form = FindCopyForm(tag);
    return form ? form->Name : std::string();
}

std::string Question(int tag)
{
    const CopyForm *form = FindCopyForm(tag);
    return "There is more than one page of " + std::string(form ? form->Name : "Form 18.9") +
           ". Please make your selection in the drop-down box below";
}

std::vector<std::string> ChooserItems(const TAnswer &store, int tag)
{
    std::vector<std::string> items;
    const CopyForm *form = FindCopyForm(tag);
    if (!form)
        return items;
    const bool listing = PageOf(form->Shown).Listing;
    // Page 1 of Form 18.2 names the person of each copy, for either page.
    const int pageType = form->Tag == CopyTag::Notice18_2Page2 ? CopyFormOf(CopyTag::Notice18_2).Shown : form->Shown;
    for (int i = 0, n = store.Copies(form->Counter); i < n; ++i) {
        if (listing) {
            items.push_back("Page " + std::to_string(i + 1));
            continue;
        }
        const std::string &name = store.Get(pageType, i, 4);
        items.push_back(name.empty() ? "Extra Blank" : name);
    }
    return items;
}

void RemoveCopy(TAnswer &store, int tag, int removed, int copies)
{
    for (int type : PageTypes(tag)) {
        const int answers = FieldsPerPage(type);
        for (int k = removed; k <= copies - 2; ++k) {
            for (int i = 0; i <= answers; ++i) {
                store.Set(type, k, i, store.Get(type, k + 1, i));
                store.SetOvRide(type, k, i, store.OvRide(type, k + 1, i));
            }
        }
        if (copies < 1)
            continue;
        for (int i = 0; i <= answers; ++i) {
            store.Set(type, copies - 1, i, std::string());
            store.SetOvRide(type, copies - 1, i, false);
        }
    }
}

} // namespace kelvox::MultiCopy
