/*
 * Carries the window's state to and from the settings file in the settings folder. MainState holds
 * folders and recent files as QString, while the settings structures hold std::string. FoldersOf
 * and SetFolders copy every folder through the kFolders table of member pointers, so a folder
 * present in both structures needs only one line there. Read seeds the settings with the current
 * folders before loading. RemoveLeftovers searches the recent cases' folders, so it should run
 * after Read.
 */
#include "app/shell/SettingsFile.h"

#include "app/case/MainState.h"
#include "core/files/Leftovers.h"
#include "core/files/Settings.h"
#include "core/misc/Misc.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace SettingsFile {

namespace {

QString ToQ(const std::string &text)
{
    return QString::fromStdString(text);
}
std::string ToStd(const QString &text)
{
    return text.toStdString();
}

// Each folder of the window's state with its place in the settings.
const std::pair<QString MainState::*, std::string kelvox::Folders::*> kFolders[] = {
    {&MainState::SettingsFolder, &kelvox::Folders::SettingsFolder},
    {&MainState::ProgramFolder, &kelvox::Folders::ProgramFolder},
    {&MainState::ClientFileFolder, &kelvox::Folders::ClientFileFolder},
    {&MainState::RtfWorkFolder, &kelvox::Folders::RtfWorkFolder},
    {&MainState::TemplateFolder, &kelvox::Folders::TemplateFolder},
    {&MainState::PtfFolder, &kelvox::Folders::PtfFolder},
    {&MainState::DataFolder, &kelvox::Folders::DataFolder},
    {&MainState::ScreenFolder, &kelvox::Folders::ScreenFolder},
};

// The settings folder with a separator ensured by AddPathSeparator, then kSettingsFileName.
std::string SettingsPath(const MainState &state)
{
    return kelvox::AddPathSeparator(ToStd(state.SettingsFolder)) + kelvox::kSettingsFileName;
}

} // namespace

kelvox::Folders FoldersOf(const MainState &state)
{
    kelvox::Folders folders;
    // Each pair names the same folder in both structures; toStdString converts to UTF-8, and
    // fromStdString reads it back as UTF-8.
    for (const auto &[window, settings] : kFolders)
        folders.*settings = ToStd(state.*window);
    return folders;
}

void SetFolders(MainState &state, const kelvox::Folders &folders)
{
    for (const auto &[window, settings] : kFolders)
        state.*window = ToQ(folders.*settings);
}

QString Read(MainState &state)
{
    kelvox::ProgramSettings settings;
    // Paths starts as the current folders, so a folder that LoadSettings leaves untouched keeps
    // its start-up value instead of becoming empty.
    settings.Paths = FoldersOf(state);
    std::string problem;
    const bool read = kelvox::LoadSettings(SettingsPath(state), settings, problem);
    // Copied back even when loading failed, so the folders read before the failure are kept.
    SetFolders(state, settings.Paths);
    state.WordProcessorName = ToQ(settings.WordProcessorName);
    // Cleared first so that a second Read replaces the list instead of adding to it.
    state.RecentFiles.clear();
    for (const std::string &recent : settings.RecentFiles)
        state.RecentFiles.append(ToQ(recent));
    // An empty string means success; any other text is the failure for the caller to show.
    return read ? QString() : ToQ(problem);
}

void Write(const MainState &state)
{
    kelvox::ProgramSettings settings;
    settings.Paths = FoldersOf(state);
    settings.WordProcessorName = ToStd(state.WordProcessorName);
    for (const QString &recent : state.RecentFiles)
        settings.RecentFiles.push_back(ToStd(recent));
    kelvox::WriteINI(SettingsPath(state), settings);
}

void RemoveLeftovers(const MainState &state, std::chrono::system_clock::time_point startedAt)
{
    // Where saves write their temporaries: beside every case this user works on.
    std::vector<std::string> folders = {ToStd(state.ClientFileFolder), ToStd(state.SettingsFolder)};
    // Each recent case adds its folder; for example, a recent file /data/cases/one.case adds
    // /data/cases.
    for (const QString &recent : state.RecentFiles)
        folders.push_back(ToStd(QFileInfo(recent).absolutePath()));
    kelvox::RemoveStaleSaveTemporaries(folders, startedAt);
    // The system temp folder is searched with the same startedAt, so work folders made after this
    // program started are left alone.
    kelvox::RemoveStaleWorkFolders(ToStd(QDir::tempPath()), startedAt);
}

} // namespace SettingsFile
