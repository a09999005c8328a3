#pragma once

#include "core/files/Folders.h"

#include <QString>

#include <chrono>

struct MainState;

// The window's state and the settings file kelvox.ini in the settings folder.
namespace SettingsFile {

kelvox::Folders FoldersOf(const MainState &state);
void SetFolders(MainState &state, const kelvox::Folders &folders);

// Reads the folders, the word processor and the recent files. What was read
// before a failure stands and the rest keeps its default; the failure is
// returned, empty when there was none.
QString Read(MainState &state);
void Write(const MainState &state);

// What killed programs of this user left: save temporaries beside the cases
// it works on, and the folders of PDF conversions made before startedAt that
// nobody holds.
void RemoveLeftovers(const MainState &state, std::chrono::system_clock::time_point startedAt);

} // namespace SettingsFile
