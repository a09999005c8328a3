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

std::string PersonOfCopy(const TAnswer &store, int tag, int copy)
{
    const CopyForm *form = FindCopyForm(tag);
    if (!form || PageOf(form->Shown).Listing)
        return {};
    // Page 1 of Form 18.2 names the person of each copy, for either page.
    const bool notice = form->Counter == CopyCounter::NoOf18_2;
    const int pageType = notice ? CopyFormOf(CopyTag::Notice18_2).Shown : form->Shown;
    if (const std::string &name = store.Get(pageType, copy, 4); !name.empty())
        return name;
    return notice ? store.Get(pageType, copy, 18) : std::string();
}

std::string CopyName(const TAnswer &store, int tag, int copy)
{
    const CopyForm *form = FindCopyForm(tag);
    if (form && PageOf(form->Shown).Listing)
        return "Page " + std::to_string(copy + 1);
    const std::string person = PersonOfCopy(store, tag, copy);
    return person.empty() ? "Copy " + std::to_string(copy + 1) + " (no name yet)" : person;
}

std::vector<std::string> ChooserItems(const TAnswer &store, int tag)
{
    std::vector<std::string> items;
    const CopyForm *form = FindCopyForm(tag);
    if (!form)
        return items;
    for (int i = 0, n = store.Copies(form->Counter); i < n; ++i)
        items.push_back(CopyName(store, tag, i));
    return items;
}

std::string PageHeading(const TAnswer &store, int pageType, int copy)
{
    const PageInfo &page = PageOf(pageType);
    std::string heading = page.Form;
    if (*page.Page != '\0')
        heading += std::string(", ") + page.Page;
    const int copies = store.Copies(page.Counter);
    if (page.Counter == CopyCounter::None || copies < 2)
        return heading;
    heading += ", copy " + std::to_string(copy + 1) + " of " + std::to_string(copies);
    for (const CopyForm &form : CopyFormTable()) {
        if (form.Counter != page.Counter || form.Shown != pageType)
            continue;
        if (const std::string person = PersonOfCopy(store, static_cast<int>(form.Tag), copy); !person.empty())
            heading += ": " + person;
        break;
    }
    return heading;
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
