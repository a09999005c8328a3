#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kelvox {

// What a program that was killed leaves behind, and a later start removes:
// only the user's own, only what no running program still holds (a lock on
// its lock file) and only what was made before that start.

// The temporary folders a PDF conversion works in: kPdfFolderPrefix and six
// characters in the system's temporary folder, holding kWorkLockName, which
// the converting program keeps locked (LockWorkFolder) while it works.
inline constexpr const char *kPdfFolderPrefix = "kelvox-pdf-";
inline constexpr const char *kWorkLockName = "kelvox.lock";

// Locks folder's kWorkLockName, creating it; the returned descriptor holds the
// lock until closed (-1 when it cannot be taken).
int LockWorkFolder(const std::string &folder);
void UnlockWorkFolder(int descriptor);

// Removes the stale save temporaries (IsSaveTemporaryName) in each folder.
// Returns the paths removed.
std::vector<std::string> RemoveStaleSaveTemporaries(const std::vector<std::string> &folders,
                                                    std::chrono::system_clock::time_point before);

// Removes the stale conversion folders in tempFolder. Returns the paths removed.
std::vector<std::string> RemoveStaleWorkFolders(const std::string &tempFolder,
                                                std::chrono::system_clock::time_point before);

} // namespace kelvox
