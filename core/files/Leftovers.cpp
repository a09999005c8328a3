#include "core/files/Leftovers.h"

#include "core/files/SaveTarget.h"

#include <filesystem>
#include <set>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvox {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

namespace {

#if !defined(_WIN32)
bool OwnAndOlder(const struct stat &st, Clock::time_point before)
{
    const auto modified = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    return st.st_uid == ::geteuid() && modified < before;
}

// True when nobody holds a lock on the file: its writer is gone.
bool Unheld(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}
#endif

} // namespace

int LockWorkFolder(const std::string &folder)
{
#if !defined(_WIN32)
    const std::string path = (fs::path(folder) / kWorkLockName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    (void)folder;
    return -1;
#endif
}

void UnlockWorkFolder(int descriptor)
{
#if !defined(_WIN32)
    if (descriptor >= 0)
        ::close(descriptor);
#else
    (void)descriptor;
#endif
}

std::vector<std::string> RemoveStaleSaveTemporaries(const std::vector<std::string> &folders, Clock::time_point before)
{
    std::vector<std::string> removed;
#if !defined(_WIN32)
    std::set<std::string> seen;
    for (const std::string &folder : folders) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(folder, ec);
        if (ec || !seen.insert(canonical.string()).second)
            continue;
        fs::directory_iterator it(canonical, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!IsSaveTemporaryName(name))
                continue;
            const std::string path = it->path().string();
            struct stat st {};
            if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !OwnAndOlder(st, before) || !Unheld(path))
                continue;
            if (::unlink(path.c_str()) == 0)
                removed.push_back(path);
        }
    }
#else
    (void)folders;
    (void)before;
#endif
    return removed;
}

std::vector<std::string> RemoveStaleWorkFolders(const std::string &tempFolder, Clock::time_point before)
{
    std::vector<std::string> removed;
#if !defined(_WIN32)
    const std::string prefix(kPdfFolderPrefix);
    std::error_code ec;
    fs::directory_iterator it(tempFolder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string path = it->path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !OwnAndOlder(st, before))
            continue;
        const std::string lock = (it->path() / kWorkLockName).string();
        struct stat lockStat {};
        // A folder whose lock file is missing is one whose program died
        // before it could lock; only ever made by the program, so it is ours.
        if (::lstat(lock.c_str(), &lockStat) == 0 && (!S_ISREG(lockStat.st_mode) || !Unheld(lock)))
            continue;
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
        if (!removeError)
            removed.push_back(path);
    }
#else
    (void)tempFolder;
    (void)before;
#endif
    return removed;
}

} // namespace kelvox
