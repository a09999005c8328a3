#include "core/files/CaseLock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

using namespace kelvox;
namespace fs = std::filesystem;

namespace {

class CaseLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kelvox-lock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_case = (m_dir / "Smith.kvx").string();
        std::ofstream(m_case) << "a case";
    }
    void TearDown() override
    {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::replace);
        fs::remove_all(m_dir);
    }
    // A lock file as another program would leave it.
    void LeaveLock(const std::string &machine, long process)
    {
        LockHolder holder;
        holder.User = "jane";
        holder.Machine = machine;
        holder.Process = process;
        holder.Since = "2026-12-11T17:45:03.250Z";
        std::ofstream(CaseLockPath(m_case)) << LockFileText(holder);
    }
    static long GonePid()
    {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }

    fs::path m_dir;
    std::string m_case;
};

} // namespace

TEST_F(CaseLockTest, TakenBesideTheCaseNamingThisProgramAndReleased)
{
    std::unique_ptr<CaseLock> lock;
    LockHolder holder;
    std::string problem;
    ASSERT_EQ(CaseLock::Take(m_case, lock, holder, problem), CaseLock::Outcome::Taken) << problem;
    EXPECT_EQ(CaseLockPath(m_case), (m_dir / ".~lock.Smith.kvx#").string());
    std::ifstream in(CaseLockPath(m_case));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LockHolder read;
    ASSERT_TRUE(ParseLockFile(text, read));
    EXPECT_EQ(read.Process, static_cast<long>(::getpid()));
    EXPECT_EQ(read.Machine, ThisProcess().Machine);
    EXPECT_FALSE(read.User.empty());
    lock.reset();
    EXPECT_FALSE(fs::exists(CaseLockPath(m_case)));
}

TEST_F(CaseLockTest, HeldByALiveProgramOrAnotherMachineIsNotTaken)
{
    struct Case {
        const char *name;
        std::string machine;
        long process;
        CaseLock::Outcome outcome;
    };
    const Case cases[] = {
        {"live process here", ThisProcess().Machine, static_cast<long>(::getppid()), CaseLock::Outcome::HeldByOther},
        {"another machine", "other-host", GonePid(), CaseLock::Outcome::HeldByOther},
        {"gone process here", ThisProcess().Machine, GonePid(), CaseLock::Outcome::Taken},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LeaveLock(c.machine, c.process);
        std::unique_ptr<CaseLock> lock;
        LockHolder holder;
        std::string problem;
        EXPECT_EQ(CaseLock::Take(m_case, lock, holder, problem), c.outcome);
        if (c.outcome == CaseLock::Outcome::HeldByOther) {
            EXPECT_FALSE(lock);
            EXPECT_EQ(holder.User, "jane");
            EXPECT_EQ(holder.Machine, c.machine);
            EXPECT_NE(CaseLock::HolderText(holder, "on December 11").find("jane on " + c.machine), std::string::npos);
            // The holder's lock stays.
            EXPECT_TRUE(fs::exists(CaseLockPath(m_case)));
        } else {
            ASSERT_TRUE(lock);
        }
        fs::remove(CaseLockPath(m_case));
    }
}

TEST_F(CaseLockTest, ReleaseLeavesALockThatIsNoLongerOurs)
{
    std::unique_ptr<CaseLock> lock;
    LockHolder holder;
    std::string problem;
    ASSERT_EQ(CaseLock::Take(m_case, lock, holder, problem), CaseLock::Outcome::Taken);
    LeaveLock("other-host", 7);
    lock.reset();
    EXPECT_TRUE(fs::exists(CaseLockPath(m_case)));
}

TEST_F(CaseLockTest, LinksShareOneLockAndLongNamesFit)
{
    const std::string link = (m_dir / "link.kvx").string();
    fs::create_symlink("Smith.kvx", link);
    EXPECT_EQ(CaseLockPath(link), CaseLockPath(m_case));

    const std::string longName = (m_dir / (std::string(251, 'l') + ".kvx")).string();
    const std::string lockPath = CaseLockPath(longName);
    EXPECT_LE(fs::path(lockPath).filename().string().size(), 255u);
    EXPECT_NE(lockPath, CaseLockPath((m_dir / (std::string(250, 'l') + "m.kvx")).string()));
    std::unique_ptr<CaseLock> lock;
    LockHolder holder;
    std::string problem;
    EXPECT_EQ(CaseLock::Take(longName, lock, holder, problem), CaseLock::Outcome::Taken) << problem;
}

TEST_F(CaseLockTest, AFolderWithoutRoomForTheLockSaysWhy)
{
    std::unique_ptr<CaseLock> lock;
    LockHolder holder;
    std::string problem;
    EXPECT_EQ(CaseLock::Take((m_dir / "no-folder" / "case.kvx").string(), lock, holder, problem),
              CaseLock::Outcome::NotPossible);
    EXPECT_FALSE(problem.empty());
}
