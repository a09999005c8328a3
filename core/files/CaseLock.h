#pragma once

#include <memory>
#include <string>

namespace kelvox {

// Who holds a case: the hidden lock file beside it names them.
struct LockHolder final {
    std::string User;
    std::string Machine;
    long Process = 0;
    std::string Since; // UTC, as 2026-12-11T17:45:03.250Z
};

// The lock file of a case: ".~lock." + the case's file name + "#" in the
// folder of the file its path leads to (through symbolic links), shortened
// with a hash of the name where the file system would not take it.
std::string CaseLockPath(const std::string &casePath);

// One program's hold on one case, from opening it to closing it, so that a
// second program (another window, or another person on a shared drive) does
// not write over its saves. Released when destroyed.
class CaseLock final {
public:
    enum class Outcome { Taken, HeldByOther, NotPossible };

    ~CaseLock();
    CaseLock(const CaseLock &) = delete;
    CaseLock &operator=(const CaseLock &) = delete;

    // Takes the lock of casePath. A lock left by a process of this machine
    // that is gone, or one that names nobody, is stale and taken over. With
    // HeldByOther, holder names who has the case; with NotPossible (a
    // read-only folder, say), problem says why.
    static Outcome Take(const std::string &casePath, std::unique_ptr<CaseLock> &lock, LockHolder &holder,
                        std::string &problem);

    const std::string &Path() const { return m_path; }
    // Removes the lock file while it still names this process.
    void Release();

    // "jane on host7 since December 11, 2026 ..." as a message says it;
    // when is the holder's time as the user reads it.
    static std::string HolderText(const LockHolder &holder, const std::string &when);

private:
    explicit CaseLock(std::string path) : m_path(std::move(path)) {}
    std::string m_path;
    bool m_held = true;
};

// The lock file's content, exposed for tests.
std::string LockFileText(const LockHolder &holder);
bool ParseLockFile(const std::string &text, LockHolder &holder);
LockHolder ThisProcess();

} // namespace kelvox
