#pragma once

#include <string>

namespace kelvox {

// What identifies a file's content on disk closely enough to see that
// another program wrote it: which file, its size and its modification time.
struct FileStamp final {
    bool Exists = false;
    unsigned long long Device = 0;
    unsigned long long Inode = 0;
    long long Size = 0;
    long long ModifiedNs = 0;

    bool operator==(const FileStamp &) const = default;
};

// The stamp of the file path leads to (through symbolic links).
FileStamp StampOf(const std::string &path);

// Where a save of path puts its bytes, and what it finds there.
struct SaveTarget final {
    std::string Path; // path, or the file its symbolic links lead to
    bool Exists = false;
    bool ReadOnly = false;   // the file exists and may not be written
    bool Regular = true;     // false for a folder, a device, a FIFO: never replaced
    unsigned long Links = 0; // the names the existing file has (hard links)
};

// Follows symbolic links, also one that leads nowhere yet (the save creates
// the file there). Throws FileError for a loop of links.
SaveTarget InspectSaveTarget(const std::string &path);

// A save writes a temporary file named ".~kvx" and six characters beside its
// target, short enough for every name the file system takes.
inline constexpr const char *kSaveTemporaryPrefix = ".~kvx";
bool IsSaveTemporaryName(const std::string &fileName);

} // namespace kelvox
