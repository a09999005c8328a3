#include "FuzzFile.h"
#include "core/files/FileError.h"
#include "core/files/Settings.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

using namespace kelvox;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

// The start-up path: the settings file read by name, with its bounds, and
// what was read written back as shutdown does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzFile file(data, size);
    if (file.Path().empty())
        return 0;
    ProgramSettings settings;
    std::string problem;
    const bool read = LoadSettings(file.Path(), settings, problem);
    Check(read == problem.empty());
    // Every recent path costs at least one line of the file.
    Check(settings.RecentFiles.size() <= size + 1);
    for (const std::string &path : settings.RecentFiles)
        Check(path.size() <= 3 * kMostSettingsLineBytes);

    std::ostringstream out;
    try {
        WriteINI(out, settings);
    } catch (const FileError &) {
        // A line whose UTF-8 form outgrew the bound is refused, never written.
        return 0;
    }
    std::istringstream again(out.str());
    ProgramSettings reread;
    reread.Paths = settings.Paths;
    ReadINI(again, reread);
    Check(reread.RecentFiles == settings.RecentFiles);
    return 0;
}
