#include "core/output/PrtSend.h"

#include "core/answers/Answers.h"
#include "core/output/RtfMerge.h"

#include <algorithm>
#include <filesystem>

namespace kelvox {

namespace {

// Copies beyond the store are never addressed, whatever a count says.
int Copies(int count)
{
    return std::clamp(count, 0, kCopies);
}

} // namespace

std::vector<PageCopy> FormPages(int form, const TAnswer &answers)
{
    std::vector<PageCopy> pages;
    if (form < 0 || form >= kFormCount)
        return pages;
    const FormEntry &entry = FormTable()[static_cast<std::size_t>(form)];
    const int copies = entry.Counter == CopyCounter::None ? 1 : Copies(answers.Copies(entry.Counter));
    for (int copy = 0; copy < copies; ++copy)
        for (int k = 0; k < entry.PageCount; ++k)
            pages.push_back({entry.Pages[static_cast<std::size_t>(k)], copy});
    if (entry.After >= 0)
        pages.push_back({entry.After, 0});
    return pages;
}

std::vector<PageCopy> SelectedPages(const FormSelection &ticked, const TAnswer &answers)
{
    std::vector<PageCopy> pages;
    for (int form = 0; form < kFormCount; ++form)
        if (ticked[static_cast<size_t>(form)])
            for (const PageCopy &p : FormPages(form, answers))
                pages.push_back(p);
    return pages;
}

bool AssembleDocument(RtfMerge &merge, const FormSelection &ticked, const TAnswer &answers,
                      const std::string &templateFolder)
{
    const std::vector<PageCopy> pages = SelectedPages(ticked, answers);
    if (pages.empty())
        return false;
    merge.StartDocument(templateFolder, pages.front().PageType);
    for (std::size_t k = 1; k < pages.size(); ++k)
        merge.AppendPage(pages[k].PageType, pages[k].Copy, templateFolder);
    return true;
}

bool WordInstalled()
{
#ifdef _WIN32
    static const char *const kPaths[] = {
        "C:\\Program Files (x86)\\Microsoft Office\\root\\Office16\\winword.exe",
        "C:\\Program Files (x86)\\Microsoft Office\\Office16\\winword.exe",
        "C:\\Program Files\\Microsoft Office\\Office16\\winword.exe",
        "C:\\Program Files (x86)\\Microsoft Office\\Office15\\winword.exe",
        "C:\\Program Files\\Microsoft Office\\Office15\\winword.exe",
        "C:\\Program Files (x86)\\Microsoft Office\\Office14\\winword.exe",
        "C:\\Program Files\\Microsoft Office\\Office14\\winword.exe",
        "C:\\Program Files (x86)\\Microsoft Office\\Office13\\winword.exe",
        "C:\\Program Files\\Microsoft Office\\Office13\\winword.exe",
        "C:\\Program Files (x86)\\Microsoft Office\\Office12\\winword.exe",
        "C:\\Program Files\\Microsoft Office\\Office12\\winword.exe",
        "C:\\Program Files (x86)\\Microsoft Office\\Office11\\winword.exe",
        "C:\\Program Files\\Microsoft Office\\Office11\\winword.exe",
        "C:\\Program Files (x86)\\Microsoft Office\\Office10\\winword.exe",
        "C:\\Program Files\\Microsoft Office\\Office10\\winword.exe",
    };
    std::error_code ec;
    for (const char *path : kPaths)
        if (std::filesystem::exists(path, ec))
            return true;
#endif
    return false;
}

} // namespace kelvox
