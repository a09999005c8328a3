#include "MergeOutcome.h"
#include "core/answers/Answers.h"
#include "core/forms/FormCatalogue.h"
#include "core/output/DeterministicMeasurer.h"
#include "core/output/RtfMerge.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "FuzzInput.h"

using namespace kelvox;
namespace fs = std::filesystem;

namespace {

// Both merges on the same steps; any difference is a finding.
template <class Steps>
void Compare(const char *what, const TAnswer &answers, const std::string &dataFolder, bool wingdings,
             const Steps &steps)
{
    const DeterministicMeasurer measurer;
    const auto [want, got] = BothMerges(answers, measurer, dataFolder, wingdings, 24, steps);
    if (got == want)
        return;
    std::fprintf(stderr, "%s: the program's merge differs from the described one\n", what);
    std::fprintf(stderr, "threw %d/%d, font size %d/%d, messages %zu/%zu, document %s, work list %s, page text %s\n",
                 got.Threw, want.Threw, got.FontSize, want.FontSize, got.Messages.size(), want.Messages.size(),
                 got.Document == want.Document ? "same" : "differs", got.WorkList == want.WorkList ? "same" : "differs",
                 got.PageText == want.PageText ? "same" : "differs");
    std::abort();
}

// A folder of this process's own, in memory where the system has such a
// folder, removed at the end.
class Scratch final {
public:
    Scratch()
    {
        std::error_code ec;
        const fs::path shm("/dev/shm");
        m_path = (fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) /
                 ("kelvox_fuzz_merge_" + std::to_string(::getpid()));
        fs::create_directories(m_path);
    }
    ~Scratch()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path &Path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path &Folder()
{
    static const Scratch scratch;
    return scratch.Path();
}

} // namespace

// Bytes: page type, copy, then NUL-separated answers for the page, then the
// field widths, the check-box choice, and the template text. The text is
// merged on its own and, written out with its page data, as a document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const int pageType = input.Int(0, kPageTypes - 1);
    const int copy = input.Int(0, 2);
    // One store for every input, its answers given back as they were: a new
    // store costs more than both merges.
    static TAnswer answers;
    std::vector<int> set;
    const int fields = FieldsPerPage(pageType);
    const int given = input.Int(0, 8);
    for (int i = 0; i < given && !input.Empty(); ++i) {
        const int k = input.Int(0, fields);
        const bool overridden = input.Byte() & 1;
        answers.Set(pageType, copy, k, input.String());
        answers.SetOvRide(pageType, copy, k, overridden);
        set.push_back(k);
    }
    const int widthCount = input.Int(0, fields + 1);
    std::vector<double> widths;
    for (int i = 0; i < widthCount; ++i)
        widths.push_back(input.Int(0, 80) / 10.0);
    const bool wingdings = input.Byte() & 1;
    const bool badPageData = input.Byte() % 8 == 0;
    const std::string text = input.Rest();

    Compare("TransferAnswers", answers, ".", wingdings, [&](auto &m) {
        m.SetPageText(text);
        m.TransferAnswers(pageType, copy, widths);
    });

    const int n = TemplateNumber(pageType, copy);
    std::ofstream(Folder() / ("PAGE" + std::to_string(n) + ".RTF"), std::ios::binary) << text;
    std::ofstream page(Folder() / ("PAGE" + std::to_string(n) + ".DAT"), std::ios::binary);
    for (std::size_t k = 0; k < widths.size(); ++k)
        page << k << (k % 3 ? " 1 0 0 1 " : " 4 0 0 0.5 ") << widths[k] << " 0\r\n";
    if (badPageData)
        page << "0 1 0 0 1 x 0\r\n";
    page.close();
    const std::string folder = Folder().string();
    Compare("document", answers, folder, wingdings, [&](auto &m) {
        m.StartDocument(folder, n);
        m.AppendPage(pageType, copy, folder);
    });
    for (const int k : set) {
        answers.Set(pageType, copy, k, std::string());
        answers.SetOvRide(pageType, copy, k, false);
    }
    return 0;
}
