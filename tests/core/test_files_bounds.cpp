/*
 * Tests that damaged, oversized or unusual client and settings files are refused with a message
 * that names the line and the limit, and that nothing half-read reaches the caller. Each test
 * builds a valid case text with Written and damages one line with WithLine, or writes the text
 * into a TempFolder with WriteBytes. It then reads the text back through ReadClientFile, OpenFile,
 * ReadInto, LoadSettings or ReadWholeCase. A refusal arrives either as a thrown FileError, turned
 * into text by FileErrorText, or as a code and message gathered by a CollectingSink that is alive
 * during the read. Reads that could block run under EndsWithin, so a hang fails the test instead
 * of stalling the run.
 */
#include "ClientFileText.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/Calculate.h"
#include "core/files/ClientFile.h"
#include "core/files/FileError.h"
#include "core/files/Settings.h"
#include "core/messages/CollectingSink.h"
#include "core/output/DeterministicMeasurer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kelvox;
namespace fs = std::filesystem;

namespace {

// Owns a fresh, uniquely named folder under the system temporary directory and deletes it with all
// its contents at scope end, so files written by one test never meet another's.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is kept in a
        // writable std::string and passed through data().
        std::string pattern = (fs::temp_directory_path() / "kelvox-bounds-XXXXXX").string();
        // If mkdtemp fails, m_path stays empty and File returns just the name it is given.
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~TempFolder()
    {
        // The error_code overload keeps remove_all from throwing out of the destructor, for
        // example when the folder was never made.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    // File("") gives the folder's own path with a trailing separator; the oversize test opens it
    // to check that a folder is refused.
    std::string File(const std::string &name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

// Binary mode writes the bytes unchanged, \r\n and embedded NULs included, and trunc replaces
// whatever an earlier case left at the same path.
void WriteBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The text of a valid case with line `number` (from 1) replaced.
std::string WithLine(std::string text, int number, const std::string &line)
{
    std::size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find("\r\n", start) + 2;
    // Only the bytes before the line's own \r\n are replaced, so the line count and every later
    // line stay where they were.
    const std::size_t end = text.find("\r\n", start);
    return text.replace(start, end - start, line);
}

// Other exception types pass through. When nothing is thrown, the fixed text contains none of the
// phrases the tests search for, so a read that should have failed makes those searches fail.
std::string FileErrorText(const std::function<void()> &work)
{
    try {
        work();
    } catch (const FileError &e) {
        return e.what();
    }
    return "<no FileError>";
}

// Runs work on its own thread; false when it has not ended within the time.
bool EndsWithin(std::chrono::seconds limit, const std::function<void()> &work)
{
    // std::launch::async starts a real thread, so wait_for measures wall time. The returned
    // future's destructor still waits for work to end, which is why a blocked read must be
    // released before the test returns.
    auto done = std::async(std::launch::async, work);
    return done.wait_for(limit) == std::future_status::ready;
}

} // namespace

// A count the program never writes, a marker the counts do not lead to, a
// flag that is not one: each names its line and reads nothing into a wrong page.
TEST(DamagedClientFile, PageBlocksAreCheckedAgainstTheCounts)
{
    // One answer on page type 3, copy 0, answer 1; each damaged case must keep it out of the read
    // store.
    TAnswer store;
    WSchedList worksheet;
    store.Set(3, 0, 1, "third page's answer");
    const std::string valid = Written(store, worksheet);
    struct Case {
        const char *name;
        std::string text;
        std::string expected; // in the FileError, or in message 33020's text
    };
    // Line 4 is PgCt[0]; line 40 the first marker; page type 0's block has 203 lines.
    const Case cases[] = {
        {"count of -5", WithLine(valid, 4, "-5"), "line 4: the page count -5 of page type 0 is outside -1 to 25"},
        {"count of 26", WithLine(valid, 5, "26"), "line 5: the page count 26 of page type 1"},
        {"count one too high", WithLine(valid, 4, "1"),
         "line 243: \"***** Page 1; Cont 0\" stands where the page counts lead to \"***** Page 0; Cont 1\""},
        {"marker edited", WithLine(valid, 40, "***** Page 9; Cont 0"), "line 40: \"***** Page 9; Cont 0\""},
        {"flag not a number", WithLine(valid, 42, std::string("x\0y", 3)),
         "line 42: \"x\\x00y\" is not an override flag"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CollectingSink sink;
        TAnswer read;
        WSchedList rows;
        std::istringstream in(c.text);
        std::string text;
        // A case may end in either of two ways: a false return with exactly one message 33020, or
        // a thrown FileError. Either way its text must contain the expected phrase.
        try {
            EXPECT_FALSE(ReadClientFile(in, read, rows));
            ASSERT_EQ(sink.Codes(), std::vector<std::uint16_t>{33020});
            text = sink.Messages().front().Texts.First;
        } catch (const FileError &e) {
            text = e.what();
        }
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        // Whichever way the read ends, the third page's answer must not have been taken in, since
        // the damage lies before it.
        EXPECT_NE(read.Get(3, 0, 1), "third page's answer");
    }
}

TEST(DamagedClientFile, MessagesNameTheFileAndTheReasonWithControlsEscaped)
{
    TempFolder folder;
    // The name holds a raw ESC and a clear-screen sequence; the message must show it spelled out
    // as \x1B and contain neither ESC nor NUL.
    const std::string path = folder.File("bad\x1b[2J.kvx");
    TAnswer store;
    WSchedList worksheet;
    const std::string valid = Written(store, worksheet);
    struct Case {
        const char *name;
        std::string text;
        std::uint16_t code;
        std::string expected;
    };
    const Case cases[] = {
        {"empty", "", 33010, "3301-An error occurred when Kelvox attempted to open the client file. "},
        {"header with a NUL", WithLine(valid, 1, std::string("Kel\0vox", 7)), 33010,
         "its first line reads \"Kel\\x00vox\""},
        {"version 5", WithLine(valid, 2, "5.0"), 33020, "line 2: \"5.0\" is a format version"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the same path; trunc in WriteBytes leaves only this case's bytes in
        // it.
        WriteBytes(path, c.text);
        CollectingSink sink;
        TAnswer read;
        WSchedList rows;
        EXPECT_FALSE(OpenFile(path, read, rows));
        ASSERT_EQ(sink.Codes(), std::vector<std::uint16_t>{c.code});
        const std::string &first = sink.Messages().front().Texts.First;
        EXPECT_NE(first.find("bad\\x1B[2J.kvx"), std::string::npos) << first;
        EXPECT_NE(first.find(c.expected), std::string::npos) << first;
        EXPECT_EQ(first.find('\x1b'), std::string::npos);
        EXPECT_EQ(first.find('\0'), std::string::npos);
    }
}

TEST(ClientFileBounds, AnswersUpToTheLineLimitReadBackAndLongerOnesAreRefused)
{
    TAnswer store;
    WSchedList worksheet;
    // An answer of exactly kMostClientLineBytes bytes must be written and read back whole.
    store.Set(0, 0, 3, std::string(kMostClientLineBytes, 'q'));
    // A line break is stored as " | ", three bytes: the limit holds the line as written.
    store.Set(0, 0, 4, std::string(kMostClientLineBytes / 3, '\n'));
    const std::string text = Written(store, worksheet);
    TAnswer read;
    WSchedList rows;
    // ReadInto reads the text from memory; the answer at the limit must come back at its full
    // size.
    ASSERT_EQ(ReadInto(text, read, rows).Result, true);
    EXPECT_EQ(read.Get(0, 0, 3).size(), kMostClientLineBytes);

    // One byte over the limit: Written throws, and its message names the answer as page type, copy
    // and index, and the limit as "1 MiB".
    store.Set(0, 0, 5, std::string(kMostClientLineBytes + 1, 'q'));
    const std::string refused = FileErrorText([&] { Written(store, worksheet); });
    EXPECT_NE(refused.find("answer 0:0:5"), std::string::npos) << refused;
    EXPECT_NE(refused.find("1 MiB"), std::string::npos) << refused;
    // Each stored line break is written as three bytes, so kMostClientLineBytes / 3 + 1 breaks
    // exceed the limit although the answer itself is far shorter.
    store.Set(0, 0, 5, std::string(kMostClientLineBytes / 3 + 1, '\n'));
    EXPECT_THROW(Written(store, worksheet), FileError);
}

TEST(ClientFileBounds, OversizedInputEndsAtOnceWithTheLimitNamed)
{
    TempFolder folder;
    TAnswer store;
    WSchedList worksheet;
    const std::string valid = Written(store, worksheet);
    const std::string twoMiB = folder.File("two-mib-line.kvx");
    WriteBytes(twoMiB, WithLine(valid, 41, std::string(2u << 20, 'x')));
    const std::string twentyMB = folder.File("twenty-mb-answer.kvx");
    WriteBytes(twentyMB, WithLine(valid, 43, std::string(20'000'000, 'y')));
    const std::string rows = folder.File("rows.kvx");
    WSchedList many;
    // Exactly kMostWorksheetRows rows, the most a file may hold; this written text is also the one
    // read back at the end.
    many.Rows.assign(kMostWorksheetRows, WSchedList::Row{"Payee", "Court Costs", "1/2/2024", "1.00", ""});
    const std::string tenThousand = Written(store, many);
    std::string twenty = tenThousand;
    // The search text expects the row count written as 10000, so it only matches when
    // kMostWorksheetRows is 10000.
    const std::size_t at = twenty.find("Row Count\r\n10000\r\n");
    // Newlines before the label plus one give the label's line number; plus two give the line of
    // the count, which the message must name.
    const auto rowCountLine = std::count(twenty.begin(), twenty.begin() + static_cast<long>(at), '\n') + 2;
    // 18 is the length of "Row Count\r\n10000\r\n" (9 + 2 + 5 + 2); the replacement has the same
    // length, so no later line moves.
    twenty.replace(at, 18, "Row Count\r\n20000\r\n");
    WriteBytes(rows, twenty);

    struct Case {
        std::string path;
        std::string expected;
    };
    // /dev/zero is a character device that never ends, and folder.File("") is the temporary folder
    // itself; both must be refused before any reading.
    const Case cases[] = {
        {twoMiB, "line 41 is longer than 1 MiB"},
        {twentyMB, "line 43 is longer than 1 MiB"},
        {rows, "line " + std::to_string(rowCountLine) + ": the worksheet has 20000 rows, more than the 10000"},
        {"/dev/zero", "is not a regular file"},
        {folder.File(""), "it is a folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        std::string text;
        // The refusal must come within 20 seconds, so reading /dev/zero to its end or buffering a
        // whole oversized line fails the case.
        ASSERT_TRUE(EndsWithin(std::chrono::seconds(20), [&] {
            TAnswer read;
            WSchedList readRows;
            text = FileErrorText([&] { OpenFile(c.path, read, readRows); });
        }));
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }

    // The most rows a file holds read back.
    TAnswer read;
    WSchedList readRows;
    ASSERT_EQ(ReadInto(tenThousand, read, readRows).Result, true);
    EXPECT_EQ(readRows.RowCount(), kMostWorksheetRows);
    // One row past the most gives a FileError when written.
    many.Rows.emplace_back();
    EXPECT_THROW(Written(store, many), FileError);
}

TEST(ClientFileBounds, AFifoIsRefusedWithoutWaitingForAWriter)
{
    TempFolder folder;
    const std::string fifo = folder.File("case.kvx");
    // A named pipe: a plain open for reading blocks until some process opens it for writing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string caseText;
    std::string settingsText;
    // The case open and the settings load both run on the same thread, so the settings load runs
    // only after the case open has returned.
    const bool ended = EndsWithin(std::chrono::seconds(5), [&] {
        TAnswer store;
        WSchedList rows;
        caseText = FileErrorText([&] { OpenFile(fifo, store, rows); });
        ProgramSettings settings;
        LoadSettings(fifo, settings, settingsText);
    });
    // Each write-side open releases one blocked reader, the first for the case open and the second
    // for the settings load, so the future's destructor can return and the test can fail instead
    // of hanging.
    if (!ended) {
        // Lets the blocked reader go, so that the test ends.
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        ::close(fd);
        ::close(::open(fifo.c_str(), O_WRONLY));
    }
    ASSERT_TRUE(ended) << "opening a FIFO waits for a writer";
    EXPECT_NE(caseText.find("is not a regular file"), std::string::npos) << caseText;
    EXPECT_NE(settingsText.find("is not a regular file"), std::string::npos) << settingsText;
}

TEST(SettingsBounds, ALineOverTheLimitKeepsWhatCameBefore)
{
    TempFolder folder;
    const std::string ini = folder.File("kelvox.ini");
    WriteBytes(ini, "/cases\r\n" + std::string(kMostSettingsLineBytes + 1, 't') + "\r\n/ptf\r\n");
    ProgramSettings settings;
    settings.Paths.TemplateFolder = "/default/RTF";
    std::string problem;
    EXPECT_FALSE(LoadSettings(ini, settings, problem));
    EXPECT_NE(problem.find("line 2 is longer than 64 KiB"), std::string::npos) << problem;
    EXPECT_EQ(settings.Paths.ClientFileFolder, "/cases");
    EXPECT_EQ(settings.Paths.TemplateFolder, "/default/RTF");

    // A missing file is no failure; a line at the limit reads.
    EXPECT_TRUE(LoadSettings(folder.File("none.ini"), settings, problem));
    // The last line is "/" plus kMostSettingsLineBytes − 1 bytes, exactly the limit; the test
    // expects it back as the only recent file.
    WriteBytes(ini, "\r\n\r\n\r\n\r\nWINWORD.EXE\r\n1\r\n/" + std::string(kMostSettingsLineBytes - 1, 'p') + "\r\n");
    ProgramSettings read;
    EXPECT_TRUE(LoadSettings(ini, read, problem)) << problem;
    ASSERT_EQ(read.RecentFiles.size(), 1u);
    EXPECT_EQ(read.RecentFiles.front().size(), kMostSettingsLineBytes);
}

// Open reads into a case of its own: nothing reaches the caller's store
// unless the whole file read.
TEST(ReadWholeCase, GivesACaseOnlyWhenSeedAndFileReadWhole)
{
    TempFolder folder;
    TAnswer seedStore;
    WSchedList seedRows;
    seedStore.Set(0, 0, 12, "Ohio");
    // The seed case holds answer 0:0:12; reading b.kvx must not show it, because b.kvx has its own
    // page type 0.
    SaveFile(folder.File("default.kvx"), seedStore, seedRows);
    TAnswer store;
    WSchedList rows;
    rows.Rows.assign(3, WSchedList::Row{"B's payee", "Court Costs", "", "5.00", ""});
    store.Set(0, 0, 5, "B");
    // A page count of −1 for page type 1 is saved and must read back without harm.
    store.PgCt()[1] = -1;
    SaveFile(folder.File("b.kvx"), store, rows);
    WriteBytes(folder.File("bad.kvx"), WithLine(Written(store, rows), 5, "x"));
    WriteBytes(folder.File("flag.kvx"), WithLine(Written(store, rows), 44, "x"));

    CollectingSink sink;
    bool seedFailed = true;
    // seedFailed starts true, so the false after a good read shows that ReadWholeCase set it.
    auto read = ReadWholeCase(folder.File("b.kvx"), folder.File("default.kvx"), seedFailed);
    ASSERT_TRUE(read);
    EXPECT_FALSE(seedFailed);
    EXPECT_EQ(read->Store->Get(0, 0, 5), "B");
    EXPECT_EQ(read->Store->Get(0, 0, 12), ""); // page type 0 is in the file
    EXPECT_EQ(read->Worksheet.RowCount(), 3);

    EXPECT_THROW(ReadWholeCase(folder.File("bad.kvx"), folder.File("default.kvx"), seedFailed), FileError);
    EXPECT_FALSE(ReadWholeCase(folder.File("flag.kvx"), folder.File("default.kvx"), seedFailed));
    EXPECT_FALSE(seedFailed);
    // A seed with a bad header makes the read fail even for a good b.kvx, and seedFailed tells
    // that the seed was the cause.
    WriteBytes(folder.File("default.kvx"), "Other\r\n");
    EXPECT_FALSE(ReadWholeCase(folder.File("b.kvx"), folder.File("default.kvx"), seedFailed));
    EXPECT_TRUE(seedFailed);
}

// The pass wraps no more rows than the listings print.
TEST(ListingBounds, RowsPastTheListingsAreNotWrapped)
{
    DeterministicMeasurer measurer;
    TAnswer store;
    WSchedList worksheet;
    const std::string name = "Franklin County Probate Court, 373 South High Street";
    worksheet.Rows.assign(kMostWorksheetRows, WSchedList::Row{name, "Court Costs", "1/2/2024", "1.00", ""});
    CollectingSink sink;
    kelvox::Calculate(store, worksheet, measurer);
    // Each listing prints at most 24 pages: 709 account and 1,440 worksheet lines.
    const std::uint64_t printable = (709 + 2 * 1440 + 10) * name.size();
    EXPECT_LT(measurer.CharactersMeasured(), 4 * printable)
        << "measured " << measurer.CharactersMeasured() << " characters for " << worksheet.RowCount() << " rows";
    EXPECT_EQ(store.NoOf18_9, 24);
    EXPECT_EQ(store.NoOfWorksheet, 24);
    EXPECT_EQ(store.Get(12, 0, 82), "10,000.00") << "every row is totalled";
}
