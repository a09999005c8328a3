#pragma once

#include "core/files/Folders.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace kelvox {

inline constexpr const char *kSettingsFileName = "kelvox.ini";
inline constexpr const char *kDefaultWordProcessor = "WINWORD.EXE";
// Every line holds a folder, a path or a count; paths are far shorter.
inline constexpr std::size_t kMostSettingsLineBytes = std::size_t(64) << 10;

// What the settings file carries, beside the folders it may replace.
struct ProgramSettings final {
    Folders Paths;
    std::string WordProcessorName = kDefaultWordProcessor;
    std::vector<std::string> RecentFiles; // most recent first
};

// SettingsFolder + separator + "kelvox.ini".
std::string SettingsFilePath(const Folders &folders);

// Lines 1 to 4 replace ClientFileFolder, TemplateFolder, PtfFolder and
// ScreenFolder unless empty; line 5 is WordProcessorName as it stands (empty
// when the file ends before it); line 6 counts the recent paths that follow,
// which are appended to RecentFiles. Throws FileError, naming the line, when
// the count is not a number or a line is longer than kMostSettingsLineBytes;
// what was read before that line stays in settings.
void ReadINI(std::istream &in, ProgramSettings &settings);
void WriteINI(std::ostream &out, const ProgramSettings &settings);

// The same on a file: ReadINI throws FileError when the file cannot be opened
// or is not a regular file; WriteINI replaces the file as SaveFile does and
// throws FileError on failure.
void ReadINI(const std::string &path, ProgramSettings &settings);
void WriteINI(const std::string &path, const ProgramSettings &settings);

// Start-up's reading: a missing file leaves the defaults. False, with the
// reason in problem, when the file cannot be read whole; settings then keep
// what was read before the failure.
bool LoadSettings(const std::string &path, ProgramSettings &settings, std::string &problem);

} // namespace kelvox
