#include "core/files/CaseLock.h"

#include "core/files/Recovery.h"
#include "core/files/SaveTarget.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#if !defined(_WIN32)
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace kelvox {

namespace fs = std::filesystem;

namespace {

constexpr const char *kFirstLine = "Kelvox case lock";
constexpr std::size_t kMostNameBytes = 255;

std::string Field(const std::string &text, const char *key)
{
    std::istringstream in(text);
    const std::string head = std::string(key) + "=";
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, head.size(), head) == 0)
            return line.substr(head.size());
    }
    return {};
}

std::string OneLine(std::string text)
{
    for (char &c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

bool ReadHolder(const std::string &path, LockHolder &holder)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string text(4096, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return ParseLockFile(text, holder);
}

// A holder on this machine whose process is gone left the lock behind.
bool Stale(const LockHolder &holder)
{
    const LockHolder self = ThisProcess();
#if !defined(_WIN32)
    if (holder.Machine == self.Machine && holder.Process > 0)
        return ::kill(static_cast<pid_t>(holder.Process), 0) != 0 && errno == ESRCH;
#endif
    return false;
}

bool IsThisProcess(const LockHolder &holder)
{
    const LockHolder self = ThisProcess();
    return holder.Machine == self.Machine && holder.Process == self.Process;
}

} // namespace

LockHolder ThisProcess()
{
    LockHolder self;
#if !defined(_WIN32)
    if (const passwd *pw = ::getpwuid(::geteuid()))
        self.User = pw->pw_name;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0)
        self.Machine = host;
    self.Process = static_cast<long>(::getpid());
#endif
    if (self.User.empty())
        if (const char *user = std::getenv("USER"))
            self.User = user;
    self.Since = UtcTimeText(RecoveryClock::now());
    return self;
}

std::string LockFileText(const LockHolder &holder)
{
    return std::string(kFirstLine) + "\nuser=" + OneLine(holder.User) + "\nmachine=" + OneLine(holder.Machine) +
           "\nprocess=" + std::to_string(holder.Process) + "\nsince=" + OneLine(holder.Since) + "\n";
}

bool ParseLockFile(const std::string &text, LockHolder &holder)
{
    if (text.compare(0, std::strlen(kFirstLine), kFirstLine) != 0)
        return false;
    LockHolder read;
    read.User = Field(text, "user");
    read.Machine = Field(text, "machine");
    read.Since = Field(text, "since");
    try {
        read.Process = std::stol(Field(text, "process"));
    } catch (const std::exception &) {
        return false;
    }
    holder = std::move(read);
    return true;
}

std::string CaseLockPath(const std::string &casePath)
{
    std::string target = casePath;
    try {
        target = InspectSaveTarget(casePath).Path;
    } catch (const std::exception &) {
    }
    const fs::path file(target);
    std::string name = file.filename().string();
    std::string lockName = ".~lock." + name + "#";
    if (lockName.size() > kMostNameBytes) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "~%016zx", std::hash<std::string>{}(name));
        name.resize(kMostNameBytes - 8 - std::strlen(hash));
        // Never cut a UTF-8 sequence.
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80)
            name.pop_back();
        if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0)
            name.pop_back();
        lockName = ".~lock." + name + hash + "#";
    }
    return (file.parent_path() / lockName).string();
}

CaseLock::Outcome CaseLock::Take(const std::string &casePath, std::unique_ptr<CaseLock> &lock, LockHolder &holder,
                                 std::string &problem)
{
    lock.reset();
    const std::string path = CaseLockPath(casePath);
#if defined(_WIN32)
    lock.reset(new CaseLock(path));
    return Outcome::Taken;
#else
    const LockHolder self = ThisProcess();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Readable by others, so that whoever finds the case held learns by whom.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            const std::string text = LockFileText(self);
            const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            ::close(fd);
            if (!written) {
                ::unlink(path.c_str());
                problem = "the lock file " + path + " cannot be written";
                return Outcome::NotPossible;
            }
            lock.reset(new CaseLock(path));
            return Outcome::Taken;
        }
        if (errno != EEXIST) {
            problem = std::strerror(errno);
            return Outcome::NotPossible;
        }
        LockHolder found;
        const bool named = ReadHolder(path, found);
        if (named && IsThisProcess(found)) {
            lock.reset(new CaseLock(path));
            return Outcome::Taken;
        }
        if (named && !Stale(found)) {
            holder = found;
            return Outcome::HeldByOther;
        }
        ::unlink(path.c_str());
    }
    problem = "the lock file " + path + " keeps coming back";
    return Outcome::NotPossible;
#endif
}

CaseLock::~CaseLock()
{
    Release();
}

void CaseLock::Release()
{
    if (!m_held)
        return;
    m_held = false;
    LockHolder found;
    if (ReadHolder(m_path, found) && IsThisProcess(found)) {
        std::error_code ec;
        fs::remove(m_path, ec);
    }
}

std::string CaseLock::HolderText(const LockHolder &holder, const std::string &when)
{
    const std::string user = holder.User.empty() ? std::string("someone") : holder.User;
    const std::string machine = holder.Machine.empty() ? std::string("another computer") : holder.Machine;
    std::string text = user + " on " + machine;
    if (IsThisProcess(holder))
        return text;
    if (holder.Machine == ThisProcess().Machine)
        text += " (another Kelvox window, process " + std::to_string(holder.Process) + ")";
    if (!when.empty())
        text += " since " + when;
    return text;
}

} // namespace kelvox
