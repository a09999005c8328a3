#include "core/files/SaveTarget.h"

#include "core/files/FileError.h"
#include "core/messages/Messages.h"

#include <cstring>
#include <filesystem>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvox {

namespace fs = std::filesystem;

FileStamp StampOf(const std::string &path)
{
    FileStamp stamp;
#if !defined(_WIN32)
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.Exists = true;
    stamp.Device = st.st_dev;
    stamp.Inode = st.st_ino;
    stamp.Size = st.st_size;
    stamp.ModifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
#else
    std::error_code ec;
    if (!fs::exists(path, ec))
        return stamp;
    stamp.Exists = true;
    stamp.Size = static_cast<long long>(fs::file_size(path, ec));
    stamp.ModifiedNs = fs::last_write_time(path, ec).time_since_epoch().count();
#endif
    return stamp;
}

SaveTarget InspectSaveTarget(const std::string &path)
{
    SaveTarget target;
    fs::path at(path);
    std::error_code ec;
    for (int hops = 0; fs::is_symlink(at, ec); ++hops) {
        if (hops >= 40)
            throw FileError(path, "Cannot save " + Printable(path) + ": its symbolic links go round in a loop");
        const fs::path next = fs::read_symlink(at, ec);
        if (ec)
            throw FileError(path, "Cannot save " + Printable(path) + ": " + ec.message());
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    target.Path = at.string();
#if !defined(_WIN32)
    struct stat st {};
    if (::stat(target.Path.c_str(), &st) != 0)
        return target;
    target.Exists = true;
    target.Regular = S_ISREG(st.st_mode);
    target.Links = static_cast<unsigned long>(st.st_nlink);
    // The superuser may write anything; a file marked read-only still stays so.
    if (::geteuid() == 0)
        target.ReadOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    else
        target.ReadOnly = ::access(target.Path.c_str(), W_OK) != 0;
#else
    target.Exists = fs::exists(at, ec);
    target.Links = target.Exists ? static_cast<unsigned long>(fs::hard_link_count(at, ec)) : 0;
    target.ReadOnly = target.Exists && (fs::status(at, ec).permissions() & fs::perms::owner_write) == fs::perms::none;
#endif
    return target;
}

bool IsSaveTemporaryName(const std::string &fileName)
{
    const std::string prefix(kSaveTemporaryPrefix);
    if (fileName.size() != prefix.size() + 6 || fileName.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < fileName.size(); ++i) {
        const char c = fileName[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace kelvox
