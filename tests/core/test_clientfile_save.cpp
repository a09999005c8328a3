/*
 * Checks SaveFile, WriteINI and the start-up cleanup against a real temporary folder. Each test
 * starts from case.kvx saved with one answer, and its bytes are kept in m_previous so a failed
 * save can be shown to leave the file unchanged. Failures that depend on folder permissions run in
 * a child through InChild. Crashes are produced by killing a forked saver with SIGKILL, after
 * which the file must be one whole case and every leftover must carry a save-temporary name. Later
 * tests cover links, long names and the removal of stale temporaries and conversion folders.
 */
#include "ClientFileText.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/ClientFile.h"
#include "core/files/FileError.h"
#include "core/files/Leftovers.h"
#include "core/files/SaveTarget.h"
#include "core/files/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <csignal>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvox;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so CRLF line ends compare byte for byte with Written.
std::string Bytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveTest : public ::testing::Test {
protected:
    // SetUp ends with a saved case whose bytes are the baseline for every failure check.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kelvox-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_target = m_dir / "case.kvx";
        m_store.Set(0, 0, 5, "Previous Petitioner");
        SaveFile(m_target.string(), m_store, m_worksheet);
        m_previous = Bytes(m_target);
    }
    // Tests make the folder read-only, so full owner rights are restored first; otherwise
    // remove_all could not delete its entries.
    void TearDown() override
    {
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::replace);
        fs::remove_all(m_dir);
    }

    // Names are sorted, so a whole-folder listing compares equal to a literal vector and any
    // temporary left by a save shows up.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
    fs::path m_target;
    TAnswer m_store;
    WSchedList m_worksheet;
    std::string m_previous;
};

// Runs body in a child process and returns its exit status. As root the child
// takes an unprivileged user, so that folder permissions bind it.
int InChild(const std::function<int()> &body)
{
    // The child leaves by _exit so no test-framework or static teardown runs twice. Exit code 99
    // means it could not drop root. The parent gets the exit code, or -1 if a signal ended the
    // child.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0) {
            const passwd *nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                ::_exit(99);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(SaveTest, WritesTheCaseOwnerOnlyAndLeavesNoTemporaryFile)
{
    m_store.Set(0, 0, 5, "New Petitioner");
    ::umask(022);
    // With umask 022 a plain create would give 0644; the saved file must still be 0600.
    SaveFile(m_target.string(), m_store, m_worksheet);
    EXPECT_EQ(Bytes(m_target), Written(m_store, m_worksheet));
    struct stat info {};
    ASSERT_EQ(::stat(m_target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"case.kvx"});
}

TEST_F(SaveTest, ReadOnlyFolderLeavesThePreviousFileIntact)
{
    // Read and execute only: the folder can be listed but takes no new entries, so the save cannot
    // create its temporary.
    fs::permissions(m_dir,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    m_store.Set(0, 0, 5, "Must Not Land");
    const int status = InChild([&] {
        try {
            SaveFile(m_target.string(), m_store, m_worksheet);
            return 1;
        } catch (const FileError &) {
            return 0;
        }
    });
    // 0 means FileError was thrown, 1 means the save claimed success, and 99 means root could not
    // be dropped.
    EXPECT_EQ(status, 0) << "the save must fail with FileError";
    EXPECT_EQ(Bytes(m_target), m_previous);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"case.kvx"});
}

TEST_F(SaveTest, SaveKilledMidWayLeavesThePreviousFileIntact)
{
    // A case large enough that writing and flushing it takes a while.
    TAnswer big;
    // 900 characters in every field of every page type and copy, with all page counts at 24, make
    // a file well above the 1 MiB threshold below.
    const std::string longText(900, 'z');
    for (int i = 0; i < kPageTypes; ++i) {
        big.PgCt()[size_t(i)] = 24;
        for (int j = 0; j < kCopies; ++j)
            for (int k = 0; k <= FieldsPerPage(i); ++k)
                big.Set(i, j, k, longText);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            SaveFile(m_target.string(), big, m_worksheet);
        } catch (...) {
        }
        ::_exit(0);
    }
    // Kill it as soon as its temporary file holds part of the case.
    bool seen = false;
    // Polls up to 20000 times, 200 µs apart. Any entry other than case.kvx that is larger than 1
    // MiB is taken as the save's partly written temporary.
    for (int i = 0; i < 20000 && !seen; ++i) {
        for (const auto &entry : fs::directory_iterator(m_dir)) {
            std::error_code ec;
            if (entry.path().filename() != "case.kvx" && fs::file_size(entry.path(), ec) > 1024 * 1024)
                seen = true;
        }
        if (!seen)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(seen) << "the save never showed a temporary file";
    // A signalled status proves the kill came before the child's _exit, so the save really was
    // interrupted.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save finished before it could be killed";
    EXPECT_EQ(Bytes(m_target), m_previous);
}

// Saves alternate between two cases in a child that is killed at random
// moments; after every kill the file is one of them, whole, and a later save
// in the same folder still works.
TEST_F(SaveTest, SavesKilledAtRandomMomentsLeaveAWholeCase)
{
    // Both cases share their shape and differ only in fill character and name, so a torn mix of
    // the two cannot match either byte string.
    auto fillCase = [](TAnswer &store, const std::string &name, char fill) {
        for (int i = 0; i < kPageTypes; ++i) {
            store.PgCt()[size_t(i)] = 3;
            for (int j = 0; j < 4; ++j)
                for (int k = 1; k <= FieldsPerPage(i); ++k)
                    store.Set(i, j, k, std::string(40, fill));
        }
        store.Set(0, 0, 5, name);
    };
    TAnswer first;
    TAnswer second;
    fillCase(first, "First Petitioner", 'a');
    fillCase(second, "Second Petitioner", 'b');
    WSchedList rows;
    // The same 50 worksheet rows go with both cases, so only the answers tell them apart.
    rows.Rows.assign(50, WSchedList::Row{"Payee", "Service", "1/2/2020", "10.00", "9.00"});
    const std::string firstBytes = Written(first, rows);
    const std::string secondBytes = Written(second, rows);
    SaveFile(m_target.string(), first, rows);

    // A fresh seed each run, carried in SCOPED_TRACE so a failing run can be repeated.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int kills = 0;
    int killedMidSave = 0;
    std::set<std::string> leftovers;
    // Up to 300 kills within 10 seconds. Each child saves the two cases in turn until killed, and
    // exits 3 if a save throws, which fails the signal check.
    while (kills < 300 && std::chrono::steady_clock::now() < deadline) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) {
                try {
                    SaveFile(m_target.string(), i % 2 ? first : second, rows);
                } catch (...) {
                    ::_exit(3);
                }
            }
        }
        // A wait of 0 to 19999 µs lands the kill at a random point, inside a save or between
        // saves.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "a save failed in the child";
        ++kills;

        const std::string bytes = Bytes(m_target);
        // The whole file must equal one case byte for byte; the reopen then checks the name and
        // all 50 rows.
        ASSERT_TRUE(bytes == firstBytes || bytes == secondBytes)
            << "after kill " << kills << " the file holds " << bytes.size() << " bytes of neither case";
        TAnswer read;
        WSchedList readRows;
        ASSERT_TRUE(OpenFile(m_target.string(), read, readRows));
        EXPECT_EQ(read.Get(0, 0, 5), bytes == firstBytes ? "First Petitioner" : "Second Petitioner");
        EXPECT_EQ(readRows.RowCount(), 50);

        // A temporary name not seen before counts this kill as one that landed inside a save.
        bool fresh = false;
        for (const std::string &name : FolderEntries())
            if (name != "case.kvx" && leftovers.insert(name).second)
                fresh = true;
        killedMidSave += fresh;
    }
    std::cout << kills << " kills, " << killedMidSave << " inside a save\n";
    EXPECT_GE(kills, 20);
    EXPECT_GT(killedMidSave, 0) << "no kill landed inside a save";
    // Every leftover must be recognised by IsSaveTemporaryName.
    for (const std::string &name : leftovers)
        EXPECT_TRUE(IsSaveTemporaryName(name)) << name;

    // What the killed saves left behind does not stand in the way of the next.
    SaveFile(m_target.string(), m_store, m_worksheet);
    // A save after all the kills must still succeed beside the leftovers and write exactly the new
    // case.
    EXPECT_EQ(Bytes(m_target), Written(m_store, m_worksheet));
}

TEST_F(SaveTest, MissingFolderIsAFileError)
{
    // A target in a folder that does not exist throws FileError, and case.kvx keeps its earlier
    // bytes.
    EXPECT_THROW(SaveFile((m_dir / "no-such-folder" / "case.kvx").string(), m_store, m_worksheet), FileError);
    EXPECT_EQ(Bytes(m_target), m_previous);
}

TEST_F(SaveTest, SettingsFileIsReplacedTheSameWay)
{
    ProgramSettings settings;
    settings.RecentFiles = {"/a/one.kvx"};
    const fs::path ini = m_dir / "kelvox.ini";
    WriteINI(ini.string(), settings);
    struct stat info {};
    ASSERT_EQ(::stat(ini.c_str(), &info), 0);
    // The settings file is written 0600, like a case.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string before = Bytes(ini);

    // The folder is read-only again. WriteINI in the child must throw FileError and leave
    // kelvox.ini as it was.
    fs::permissions(m_dir,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    settings.RecentFiles.push_back("/b/two.kvx");
    EXPECT_EQ(InChild([&] {
                  try {
                      WriteINI(ini.string(), settings);
                      return 1;
                  } catch (const FileError &) {
                      return 0;
                  }
              }),
              0);
    EXPECT_EQ(Bytes(ini), before);
}

TEST_F(SaveTest, ReadOnlyCaseIsReportedAndStays)
{
    // Read-only case file: the save reports no permission, neither content nor mode change, and no
    // temporary is left.
    fs::permissions(m_target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    m_store.Set(0, 0, 5, "Must Not Land");
    std::string what;
    try {
        SaveFile(m_target.string(), m_store, m_worksheet);
    } catch (const FileError &e) {
        what = e.what();
    }
    EXPECT_NE(what.find("no permission"), std::string::npos) << what;
    EXPECT_EQ(Bytes(m_target), m_previous);
    EXPECT_EQ(fs::status(m_target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"case.kvx"});
}

TEST_F(SaveTest, SymbolicLinkIsSavedAtItsTargetAndStaysALink)
{
    fs::create_directory(m_dir / "elsewhere");
    const fs::path link = m_dir / "elsewhere" / "link.kvx";
    // The relative target is resolved from the link's folder, so ../case.kvx is m_dir/case.kvx.
    // After the save the link is still a link and the new bytes are in case.kvx.
    fs::create_symlink("../case.kvx", link);
    m_store.Set(0, 0, 5, "Through The Link");
    SaveFile(link.string(), m_store, m_worksheet);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Bytes(m_target), Written(m_store, m_worksheet));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"case.kvx", "elsewhere"}));
}

TEST_F(SaveTest, HardLinkedCaseIsNotSplitUnlessTold)
{
    const fs::path other = m_dir / "other-name.kvx";
    fs::create_hard_link(m_target, other);
    m_store.Set(0, 0, 5, "New Petitioner");
    std::string what;
    try {
        SaveFile(m_target.string(), m_store, m_worksheet);
    } catch (const FileError &e) {
        what = e.what();
    }
    // A second hard link makes the plain save refuse, with a message counting the other names;
    // Links reports 2.
    EXPECT_NE(what.find("1 other name(s) (hard links)"), std::string::npos) << what;
    EXPECT_EQ(Bytes(m_target), m_previous);
    EXPECT_EQ(InspectSaveTarget(m_target.string()).Links, 2u);

    // HardLinks::Split writes the new case at m_target while other-name.kvx keeps the previous
    // bytes, so the two names become separate files.
    SaveFile(m_target.string(), m_store, m_worksheet, HardLinks::Split);
    EXPECT_EQ(Bytes(m_target), Written(m_store, m_worksheet));
    EXPECT_EQ(Bytes(other), m_previous);
}

TEST_F(SaveTest, EveryNameTheFileSystemTakesCanBeSaved)
{
    // The lengths include .kvx. 255 is the usual per-name limit on Linux file systems.
    for (const std::size_t length : {249u, 255u}) {
        const fs::path target = m_dir / (std::string(length - 4, 'n') + ".kvx");
        SaveFile(target.string(), m_store, m_worksheet);
        EXPECT_EQ(Bytes(target), Written(m_store, m_worksheet)) << length;
        fs::remove(target);
    }
}

TEST_F(SaveTest, StartUpRemovesOnlyStaleTemporaries)
{
    const auto start = std::chrono::system_clock::now();
    const auto write = [&](const char *name) {
        std::ofstream(m_dir / name) << "a case half written";
        return (m_dir / name).string();
    };
    const std::string stale = write(".~kvxAb12Cd");
    const std::string held = write(".~kvxHeld00");
    const std::string notOurs = write(".~kvx-notours");
    const std::string userFile = write("notes.txt");
    // Four files are dated an hour before start. fresh, written afterwards, is dated an hour
    // ahead, so it is newer than start.
    for (const std::string &path : {stale, held, notOurs, userFile})
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string fresh = write(".~kvxFresh0");
    fs::last_write_time(fresh, fs::file_time_type::clock::now() + std::chrono::hours(1));
    // A save still writing holds its temporary locked.
    const int fd = ::open(held.c_str(), O_RDONLY);
    // An exclusive flock on the held file stands for a save still writing. It is released only
    // after the cleanup has run.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    // The same folder is passed twice, with and without a trailing slash, and stale must appear
    // once. The rest stay: held is locked, .~kvx-notours and notes.txt are not taken as save
    // temporaries, and fresh is newer than start.
    const auto removed = RemoveStaleSaveTemporaries({m_dir.string(), m_dir.string() + "/"}, start);
    ::close(fd);
    EXPECT_EQ(removed, std::vector<std::string>{stale});
    for (const std::string &path : {held, notOurs, userFile, fresh})
        EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(stale));
}

TEST_F(SaveTest, StartUpRemovesOnlyStaleConversionFolders)
{
    const auto start = std::chrono::system_clock::now();
    // Builds a conversion folder with output inside, optionally adds a lock file that nobody
    // holds, and dates the folder an hour back.
    const auto folder = [&](const char *name, bool lockFile) {
        const fs::path path = m_dir / name;
        fs::create_directories(path / "out");
        std::ofstream(path / "out" / "case.pdf") << "%PDF of a whole case";
        if (lockFile)
            std::ofstream(path / kWorkLockName) << "";
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
        return path.string();
    };
    const std::string stale = folder("kelvox-pdf-aaaaaa", true);
    const std::string died = folder("kelvox-pdf-bbbbbb", false);
    const std::string working = folder("kelvox-pdf-cccccc", false);
    const std::string other = folder("libreoffice-xyz", false);
    // LockWorkFolder holds the lock on working. Its date is set back again afterwards, so only the
    // held lock tells it apart from the others.
    const int lock = LockWorkFolder(working);
    ASSERT_GE(lock, 0);
    fs::last_write_time(working, fs::file_time_type::clock::now() - std::chrono::hours(1));

    auto removed = RemoveStaleWorkFolders(m_dir.string(), start);
    UnlockWorkFolder(lock);
    std::sort(removed.begin(), removed.end());
    // A lock file nobody holds and no lock file at all both count as stale. The held folder and
    // libreoffice-xyz stay.
    EXPECT_EQ(removed, (std::vector<std::string>{stale, died}));
    EXPECT_TRUE(fs::exists(working));
    EXPECT_TRUE(fs::exists(other));
}
