#include "app/shell/SettingsFile.h"

#include "app/case/MainState.h"
#include "core/files/Leftovers.h"
#include "core/files/Settings.h"
#include "core/misc/Misc.h"

#include <QDir>
#include <QFileInfo>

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

std::string SettingsPath(const MainState &state)
{
    return kelvox::AddPathSeparator(ToStd(state.SettingsFolder)) + kelvox::kSettingsFileName;
}

} // namespace

kelvox::Folders FoldersOf(const MainState &state)
{
    kelvox::Folders folders;
    folders.SettingsFolder = ToStd(state.SettingsFolder);
    folders.ProgramFolder = ToStd(state.ProgramFolder);
    folders.ClientFileFolder = ToStd(state.ClientFileFolder);
    folders.RtfWorkFolder = ToStd(state.RtfWorkFolder);
    folders.TemplateFolder = ToStd(state.TemplateFolder);
    folders.PtfFolder = ToStd(state.PtfFolder);
    folders.DataFolder = ToStd(state.DataFolder);
    folders.ScreenFolder = ToStd(state.ScreenFolder);
    return folders;
}

void SetFolders(MainState &state, const kelvox::Folders &folders)
{
    state.SettingsFolder = ToQ(folders.SettingsFolder);
    state.ProgramFolder = ToQ(folders.ProgramFolder);
    state.ClientFileFolder = ToQ(folders.ClientFileFolder);
    state.RtfWorkFolder = ToQ(folders.RtfWorkFolder);
    state.TemplateFolder = ToQ(folders.TemplateFolder);
    state.PtfFolder = ToQ(folders.PtfFolder);
    state.DataFolder = ToQ(folders.DataFolder);
    state.ScreenFolder = ToQ(folders.ScreenFolder);
}

QString Read(MainState &state)
{
    kelvox::ProgramSettings settings;
    settings.Paths = FoldersOf(state);
    std::string problem;
    const bool read = kelvox::LoadSettings(SettingsPath(state), settings, problem);
    SetFolders(state, settings.Paths);
    state.WordProcessorName = ToQ(settings.WordProcessorName);
    state.RecentFiles.clear();
    for (const std::string &recent : settings.RecentFiles)
        state.RecentFiles.append(ToQ(recent));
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
    for (const QString &recent : state.RecentFiles)
        folders.push_back(ToStd(QFileInfo(recent).absolutePath()));
    kelvox::RemoveStaleSaveTemporaries(folders, startedAt);
    kelvox::RemoveStaleWorkFolders(ToStd(QDir::tempPath()), startedAt);
}

} // namespace SettingsFile
