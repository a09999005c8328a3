/*
 * Runs the built kelvoxctl program through a shell in a fresh temporary folder and checks its
 * output, exit status and written files for the new, set, show, info, calc, message, print and
 * check commands. Kelvoxctl quotes every argument, collects standard output through a pipe and
 * standard error through a file in the folder, and returns both with the exit status. Cases then
 * reopen written files with OpenFile to compare the store directly. The exit status separates
 * usage errors (2) from files that cannot be read or written (1), and several tests confirm that a
 * failing command leaves no output file behind.
 */
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/ClientFile.h"
#include "core/messages/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvox;
namespace fs = std::filesystem;

namespace {

// Result of one run. Status is the exit code, or -1 when the shell could not be started or the
// program ended by a signal.
struct CtlRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Wraps arg in single quotes for the shell and turns each embedded quote into '\'' (close, escaped
// quote, reopen); for example it's becomes 'it'\''s'.
std::string Quoted(const std::string &arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string Slurp(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KelvoxctlTest : public ::testing::Test {
protected:
    // The folder is made before the skip check, so TearDown always has a real path to remove.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kelvoxctl-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
#if !defined(KELVOX_HAVE_KELVOXCTL)
        GTEST_SKIP() << "kelvoxctl is not part of this build";
#endif
        ASSERT_TRUE(fs::exists(Program())) << "kelvoxctl is not built: " << Program();
    }
    void TearDown() override
    {
        fs::remove_all(m_dir);
    }

    static fs::path Program()
    {
        return fs::path(KELVOX_PROGRAM_DIR) / "kelvoxctl";
    }
    std::string In(const std::string &name) const
    {
        return (m_dir / name).string();
    }

    // Standard error goes to stderr.txt in the folder rather than into the pipe, so Out holds only
    // standard output. The file is read after pclose, once the program has ended.
    CtlRun Kelvoxctl(const std::vector<std::string> &args) const
    {
        std::string command = Quoted(Program().string());
        for (const auto &arg : args)
            command += " " + Quoted(arg);
        command += " 2>" + Quoted(In("stderr.txt"));
        CtlRun run;
        FILE *pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            run.Out.append(buffer, n);
        const int status = ::pclose(pipe);
        // pclose returns the shell's wait status, so WEXITSTATUS gives the program's exit code
        // only when it exited normally.
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Err = Slurp(In("stderr.txt"));
        return run;
    }

    fs::path m_dir;
};

} // namespace

TEST_F(KelvoxctlTest, NewSetShowAndInfo)
{
    const CtlRun created = Kelvoxctl({"new", "-o", In("new.kvx")});
    ASSERT_EQ(created.Status, 0) << created.Err;
    EXPECT_EQ(Slurp(In("new.kvx")), Slurp(fs::path(KELVOX_PROGRAM_DIR) / "default.kvx"));

    // "!=" marks an answer as overridden, and an empty value after it still counts. Spaces around
    // a value are kept, and any "=" after the first belongs to the value.
    const CtlRun set = Kelvoxctl({"set", In("new.kvx"), "0:0:5=  Zoë Doe ", "3:0:7!=overridden",
                                  "3:0:8!=", "count:18_3=2", "6:1:4=Consent = yes", "count:18_2=3", "ws:2:4=12.50",
                                  "ws:0:0=Dr. A | Dayton", "-o", In("set.kvx")});
    ASSERT_EQ(set.Status, 0) << set.Err;

    TAnswer store;
    WSchedList worksheet;
    ASSERT_TRUE(OpenFile(In("set.kvx"), store, worksheet));
    EXPECT_EQ(store.Get(0, 0, 5), "  Zoë Doe ");
    EXPECT_TRUE(store.OvRide(3, 0, 7));
    EXPECT_FALSE(store.OvRide(0, 0, 5));
    // count:18_2=3 is expected to set NoOf18_2 and page counts 4 and 5, and count:18_3=2 to set
    // page count 6.
    EXPECT_EQ(store.NoOf18_2, 3);
    EXPECT_EQ(store.PgCt()[4], 3);
    EXPECT_EQ(store.PgCt()[5], 3);
    EXPECT_EQ(store.PgCt()[6], 2);
    // Setting ws:2:4 makes three worksheet rows, 0 to 2; the first two are otherwise empty.
    ASSERT_EQ(worksheet.RowCount(), 3);

    // Each shown line is TYPE:COPY:INDEX, the override flag and the value, separated by tabs. A
    // type followed by bare indices shows copy 0 of those indices, even when they are empty.
    EXPECT_EQ(Kelvoxctl({"show", In("set.kvx"), "0", "5", "6"}).Out, "0:0:5\t0\t  Zoë Doe \n0:0:6\t0\t\n");
    EXPECT_EQ(Kelvoxctl({"show", In("set.kvx"), "3:0"}).Out, "3:0:7\t1\toverridden\n3:0:8\t1\t\n");
    // With no selection, only answers that hold text or are overridden are listed. The Ohio values
    // were already in the file made by new, which matches default.kvx.
    EXPECT_EQ(Kelvoxctl({"show", In("set.kvx")}).Out,
              "0:0:5\t0\t  Zoë Doe \n0:0:12\t0\tOhio\n0:0:31\t0\tOhio\n3:0:7\t1\toverridden\n3:0:8\t1\t\n"
              "6:1:4\t0\tConsent = yes\n");
    // Each worksheet row prints as five tab-separated columns, and the | in the first column is
    // kept as plain text.
    EXPECT_EQ(Kelvoxctl({"show", In("set.kvx"), "ws"}).Out, "Dr. A | Dayton\t\t\t\t\n\t\t\t\t\n\t\t\t\t12.50\n");

    const CtlRun info = Kelvoxctl({"info", In("set.kvx")});
    ASSERT_EQ(info.Status, 0);
    // Everything before the first PgCt line is the five counts in this order. PgCt[34] being
    // present means 35 page types, which matches the refusal of page type 35 further down.
    EXPECT_EQ(info.Out.substr(0, info.Out.find("PgCt")), "NoOf18_2\t3\nNoOf18_3\t2\nNoOf18_4\t0\nNoOf18_9\t0\n"
                                                         "NoOfWorksheet\t0\n");
    EXPECT_NE(info.Out.find("PgCt[5]\t3\nPgCt[6]\t2\nPgCt[7]\t0\n"), std::string::npos);
    EXPECT_NE(info.Out.find("PgCt[34]\t0\n"), std::string::npos);
}

TEST_F(KelvoxctlTest, CalcWritesTheCalculatedCase)
{
    // The set reads default.kvx directly and writes elsewhere, so the shared default file is only
    // read.
    ASSERT_EQ(Kelvoxctl({"set", (fs::path(KELVOX_PROGRAM_DIR) / "default.kvx").string(), "0:0:5=Ann Roe",
                         "ws:0:3=10.00", "-o", In("case.kvx")})
                  .Status,
              0);
    const CtlRun calc = Kelvoxctl({"calc", In("case.kvx"), "-o", In("calc.kvx")});
    ASSERT_EQ(calc.Status, 0) << calc.Err;
    TAnswer store;
    WSchedList worksheet;
    ASSERT_TRUE(OpenFile(In("calc.kvx"), store, worksheet));
    EXPECT_EQ(store.Get(0, 0, 5), "Ann Roe");
    // show --calc on the case before calc prints the same name that the calculated file holds.
    EXPECT_EQ(Kelvoxctl({"show", "--calc", In("case.kvx"), "0", "5"}).Out, "0:0:5\t0\tAnn Roe\n");
}

TEST_F(KelvoxctlTest, MessageCommandPrintsBothTexts)
{
    const CtlRun run = Kelvoxctl({"message", "11070", "Form 18.2"});
    EXPECT_EQ(run.Status, 0);
    // Code 11070 with an argument prints the first text with the argument appended, then an empty
    // second text, hence the two newlines.
    EXPECT_EQ(run.Out, "1107-Error in New Form routine - Form 18.2\n\n");
    // For other codes, the program's output must match ComposeMessage in this process, with the
    // first and second text each on its own line. 65535 is the largest std::uint16_t code.
    for (const std::uint16_t code : {33013, 65535}) {
        const ComposedMessage m = ComposeMessage(code, "");
        EXPECT_EQ(Kelvoxctl({"message", std::to_string(code)}).Out, m.First + "\n" + m.Second + "\n");
    }
}

TEST_F(KelvoxctlTest, ExitStatusTellsUsageErrorsFromUnreadableFiles)
{
    ASSERT_EQ(Kelvoxctl({"new", "-o", In("ok.kvx")}).Status, 0);
    std::ofstream(In("bad.kvx"), std::ios::binary) << "Kelvox Demo\r\n5.0\r\n";
    std::string flag = Slurp(In("ok.kvx"));
    // Searching from offset 200 skips the early lines. The five bytes replaced are CRLF, 0, CRLF,
    // so only the digit becomes x.
    flag.replace(flag.find("\r\n0\r\n", 200), 5, "\r\nx\r\n"); // the first flag line
    std::ofstream(In("flag.kvx"), std::ios::binary) << flag;

    struct Case {
        std::vector<std::string> Args;
        int Status;
        const char *InStderr;
    };
    // Status 2 cases fail on the command line itself. Status 1 cases name a file that is missing,
    // malformed or cannot be written. InStderr is text the error message must contain.
    const std::vector<Case> cases = {
        {{}, 2, "usage"},
        {{"frobnicate"}, 2, "unknown command"},
        {{"show"}, 2, "usage: kelvoxctl show"},
        {{"show", In("ok.kvx"), "35"}, 2, "page type"},
        {{"show", In("ok.kvx"), "3", "101"}, 2, "answer index"},
        {{"show", In("ok.kvx"), "4:25"}, 2, "copy"},
        {{"set", In("ok.kvx"), "0:0:5=x"}, 2, "-o"},
        {{"set", In("ok.kvx"), "0:0=x", "-o", In("out.kvx")}, 2, "TYPE:COPY:INDEX"},
        {{"set", In("ok.kvx"), "count:18_5=1", "-o", In("out.kvx")}, 2, "18_2"},
        {{"set", In("ok.kvx"), "count:18_2=26", "-o", In("out.kvx")}, 2, "0 to 25"},
        {{"set", In("ok.kvx"), "ws:0:5=x", "-o", In("out.kvx")}, 2, "column"},
        {{"message", "seventy"}, 2, "code"},
        {{"show", In("missing.kvx")}, 1, "missing.kvx"},
        {{"show", In("bad.kvx")}, 1, "message 33020: 3302"},
        {{"info", In("flag.kvx")}, 1, "flag line"},
        {{"set", In("ok.kvx"), "0:0:5=x", "-o", In("no-folder/out.kvx")}, 1, "out.kvx"},
    };
    for (const Case &c : cases) {
        std::string name;
        for (const auto &a : c.Args)
            name += a + " ";
        SCOPED_TRACE(name);
        const CtlRun run = Kelvoxctl(c.Args);
        EXPECT_EQ(run.Status, c.Status);
        EXPECT_NE(run.Err.find(c.InStderr), std::string::npos) << run.Err;
    }
    // None of the failing set commands, including the one aimed at a missing folder, may leave
    // out.kvx behind.
    EXPECT_FALSE(fs::exists(In("out.kvx")));
}

TEST_F(KelvoxctlTest, PrintAssemblesTheChosenFormsAfterThePass)
{
    ASSERT_EQ(Kelvoxctl({"new", "-o", In("new.kvx")}).Status, 0);
    // The literal is split because a hex escape takes every following hex digit, so \xA9e would
    // otherwise read as one escape.
    ASSERT_EQ(Kelvoxctl({"set", In("new.kvx"), "0:0:4=2026-ADP-7",
                         "0:0:5=Ren\xC3\xA9"
                         "e",
                         "count:18_2=2", "-o", In("case.kvx")})
                  .Status,
              0);
    // --forms accepts both a form id and a form number, separated by commas. Standard output lists
    // each assembled page as TYPE:COPY with its template.
    const CtlRun run = Kelvoxctl({"print", In("case.kvx"), "--forms", "hea2757,18.2", "-o", In("out.rtf")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // With the 18_2 count at 2, pages 4 and 5 each appear as copies 0 and 1, ahead of page 22.
    EXPECT_EQ(run.Out, "4:0\tPAGE4.RTF\n5:0\tPAGE5.RTF\n4:1\tPAGE4.RTF\n5:1\tPAGE5.RTF\n22:0\tPAGE22.RTF\n");
    const std::string rtf = Slurp(In("out.rtf"));
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("2026-ADP-7"), std::string::npos) << "the pass carried the case number into the forms";
    // The two UTF-8 bytes of é must come out as one RTF Unicode escape with a ? fallback.
    EXPECT_NE(rtf.find("Ren\\u233?e"), std::string::npos);
    // The output carries owner read and write only, with no group or other bits.
    EXPECT_EQ(fs::status(In("out.rtf")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // An unknown form, an empty list and a missing --forms are all usage errors, and none of them
    // may create bad.rtf.
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"print", In("case.kvx"), "--forms", "18.2,20.1", "-o", In("bad.rtf")},
             {"print", In("case.kvx"), "--forms", "", "-o", In("bad.rtf")},
             {"print", In("case.kvx"), "-o", In("bad.rtf")},
         }) {
        EXPECT_EQ(Kelvoxctl(args).Status, 2);
    }
    EXPECT_FALSE(fs::exists(In("bad.rtf")));
}

// The draft marks overridden answers in red unless --marks says otherwise.
TEST_F(KelvoxctlTest, PrintMarksOverriddenAnswersWhereAsked)
{
    ASSERT_EQ(Kelvoxctl({"new", "-o", In("new.kvx")}).Status, 0);
    ASSERT_EQ(
        Kelvoxctl({"set", In("new.kvx"), "0:0:28=Calculated Name", "13:0:3!=Typed Over", "-o", In("case.kvx")}).Status,
        0);
    // red says whether the overridden answer must appear after \cf1, the RTF colour switch. The
    // calculated name at 0:0:28 is set without override as a contrast.
    const struct {
        std::vector<std::string> marks;
        bool red;
    } cases[] = {{{}, true},
                 {{"--marks", "rtf"}, true},
                 {{"--marks", "pdf,rtf"}, true},
                 {{"--marks", "all"}, true},
                 {{"--marks", "none"}, false},
                 {{"--marks", "pdf"}, false}};
    for (const auto &c : cases) {
        std::vector<std::string> args = {"print", In("case.kvx"), "--forms", "18.9", "-o", In("out.rtf")};
        args.insert(args.end(), c.marks.begin(), c.marks.end());
        // args.back() is the last --marks value, or the output path for the case that has no
        // --marks.
        SCOPED_TRACE(args.back());
        ASSERT_EQ(Kelvoxctl(args).Status, 0);
        const std::string rtf = Slurp(In("out.rtf"));
        EXPECT_NE(rtf.find("Typed Over"), std::string::npos);
        EXPECT_EQ(rtf.find("\\cf1 Typed Over") != std::string::npos, c.red);
    }
    // An unknown --marks value is a usage error that names the option and writes nothing.
    const CtlRun bad = Kelvoxctl({"print", In("case.kvx"), "--forms", "18.9", "-o", In("bad.rtf"), "--marks", "red"});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_NE(bad.Err.find("--marks"), std::string::npos) << bad.Err;
    EXPECT_FALSE(fs::exists(In("bad.rtf")));
}

TEST_F(KelvoxctlTest, CheckListsWhatIsMissingAndExitsOneWhenAnythingIs)
{
    ASSERT_EQ(Kelvoxctl({"new", "-o", In("new.kvx")}).Status, 0);
    // Every fact the forms need, one notice and one consent.
    std::vector<std::string> args = {"set", In("new.kvx"), "-o", In("complete.kvx")};
    // These answers, plus one copy each of 18_2 and 18_3, are what check must find complete: empty
    // output and status 0.
    for (const char *fact : {"0:0:0=Franklin",
                             "0:0:1=Baby Girl Doe",
                             "0:0:2=Hon. Ruth Hale",
                             "0:0:3=Jane Ann Roe",
                             "0:0:4=2026-AD-0017",
                             "0:0:5=Mary Roe",
                             "0:0:18=Jane Ann Doe",
                             "0:0:19=Jane Ann Roe",
                             "0:0:26=03/02/2019",
                             "0:0:28=Ann Counsel",
                             "0:0:34=0012345",
                             "0:0:35=Ella Doe",
                             "0:0:42=X",
                             "2:0:1=X",
                             "2:0:2=Ella Doe",
                             "2:0:3=Mother",
                             "3:0:4=04/01/2026",
                             "3:0:5=9:00 a.m.",
                             "3:0:6=Courtroom 2",
                             "16:0:4=04/02/2026",
                             "16:0:5=10:00 a.m.",
                             "16:0:6=Courtroom 3",
                             "count:18_2=1",
                             "count:18_3=1"})
        args.push_back(fact);
    const CtlRun set = Kelvoxctl(args);
    ASSERT_EQ(set.Status, 0) << set.Err;
    const CtlRun complete = Kelvoxctl({"check", In("complete.kvx")});
    EXPECT_EQ(complete.Status, 0) << complete.Out;
    EXPECT_EQ(complete.Out, "");
    EXPECT_EQ(complete.Err, "");

    // Clearing 0:0:4 and 0:0:34 leaves two empty facts. check reports each on one line, with the
    // page and section it belongs to.
    ASSERT_EQ(Kelvoxctl({"set", In("complete.kvx"), "0:0:4=", "0:0:34=", "-o", In("missing.kvx")}).Status, 0);
    const CtlRun missing = Kelvoxctl({"check", In("missing.kvx")});
    EXPECT_EQ(missing.Status, 1);
    // With every form checked, the first fact gives a count of forms (16), while the second lists
    // its four forms by number.
    EXPECT_EQ(missing.Out, "General Information, Court and caption: Case number is empty; needed by 16 of the forms "
                           "checked\n"
                           "General Information, Attorney for the petitioners: Attorney registration number is "
                           "empty; needed by 18.0, 18.9, 19.0 and 19.2\n");
    // --forms limits both the report and the exit status. ExpenseWorksheet needs neither fact, so
    // it exits 0; the unknown form 20.1 is a usage error; a missing file exits 1.
    const CtlRun narrowed = Kelvoxctl({"check", In("missing.kvx"), "--forms", "18.1,18.3"});
    EXPECT_EQ(narrowed.Status, 1);
    EXPECT_EQ(narrowed.Out, "General Information, Court and caption: Case number is empty; needed by 18.1 and 18.3\n");
    EXPECT_EQ(Kelvoxctl({"check", In("missing.kvx"), "--forms", "ExpenseWorksheet"}).Status, 0);
    EXPECT_EQ(Kelvoxctl({"check", In("missing.kvx"), "--forms", "20.1"}).Status, 2);
    EXPECT_EQ(Kelvoxctl({"check", In("nowhere.kvx")}).Status, 1);
}

TEST_F(KelvoxctlTest, PrintToPdfThroughLibreOffice)
{
    ASSERT_EQ(Kelvoxctl({"new", "-o", In("new.kvx")}).Status, 0);
    ASSERT_EQ(Kelvoxctl({"set", In("new.kvx"), "0:0:4=2026-ADP-9", "-o", In("case.kvx")}).Status, 0);

    // Without LibreOffice on the PATH: a clear failure and no file.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", m_dir.c_str(), 1);
    // PATH now names only the temporary folder, which holds no programs, so LibreOffice cannot be
    // found. PATH is restored right after the run, before any check can end the test.
    const CtlRun missing = Kelvoxctl({"print", In("case.kvx"), "--forms", "18.0", "--pdf", In("none.pdf")});
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(missing.Status, 1);
    EXPECT_NE(missing.Err.find("LibreOffice is not installed"), std::string::npos) << missing.Err;
    EXPECT_FALSE(fs::exists(In("none.pdf")));

    // With the real PATH the conversion must succeed, and the PDF is owner read-write only.
    const CtlRun run = Kelvoxctl({"print", In("case.kvx"), "--forms", "18.0", "--pdf", In("out.pdf")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(fs::status(In("out.pdf")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    std::string text;
    // pdftotext with - writes the PDF's text to standard output. If it cannot run, text stays
    // empty and the finds below fail.
    if (FILE *pipe = ::popen(("pdftotext " + Quoted(In("out.pdf")) + " -").c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        ::pclose(pipe);
    }
    EXPECT_NE(text.find("PETITION FOR ADOPTION OF MINOR"), std::string::npos) << text;
    EXPECT_NE(text.find("2026-ADP-9"), std::string::npos) << text;
    // pdftotext ends each page with a form feed, so three form feeds mean three pages.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3) << "one page per template of form 18.0";
}

// Every output is written as a save is: nothing is emptied or replaced before
// the whole document is written, and links and read-only files are respected.
TEST_F(KelvoxctlTest, OutputsAreWrittenAsASaveIs)
{
    ASSERT_EQ(Kelvoxctl({"new", "-o", In("case.kvx")}).Status, 0);
    const std::string earlier = "an earlier document that must stay whole";
    // place writes the earlier text and then sets exactly perms, replacing whatever bits the umask
    // gave.
    const auto place = [&](const std::string &name, fs::perms perms) {
        std::ofstream(In(name), std::ios::binary) << earlier;
        fs::permissions(In(name), perms, fs::perm_options::replace);
    };
    place("read-only.rtf", fs::perms::owner_read);
    place("linked.rtf", fs::perms::owner_read | fs::perms::owner_write);
    // The hard link gives linked.rtf a second name, and the tool is expected to refuse to split
    // it.
    fs::create_hard_link(In("linked.rtf"), In("second-name.rtf"));
    struct Case {
        std::vector<std::string> Args;
        const char *InStderr;
        std::string Untouched;
    };
    // Each case must fail with status 1, print InStderr, and leave Untouched byte for byte. An
    // empty Untouched skips that last check.
    const std::vector<Case> cases = {
        {{"print", In("case.kvx"), "--forms", "18.1", "-o", In("read-only.rtf")}, "no permission", In("read-only.rtf")},
        {{"print", In("case.kvx"), "--forms", "18.1", "-o", In("linked.rtf")}, "hard links", In("linked.rtf")},
        {{"set", In("case.kvx"), "0:0:5=x", "-o", In("read-only.rtf")}, "no permission", In("read-only.rtf")},
        {{"print", In("case.kvx"), "--forms", "18.1", "-o", "/dev/full"}, "not a regular file", ""},
        {{"print", In("case.kvx"), "--forms", "18.1", "-o", In("no-folder/out.rtf")}, "out.rtf", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Args.back());
        const CtlRun run = Kelvoxctl(c.Args);
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find(c.InStderr), std::string::npos) << run.Err;
        if (!c.Untouched.empty()) {
            EXPECT_EQ(Slurp(c.Untouched), earlier);
        }
    }
    // /dev/full must still be a character device after the refused write.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // A symbolic link is written at its target and stays a link.
    fs::create_directory(In("real"));
    // The link points into real, where out.rtf does not exist yet, so the write creates the target
    // through the link.
    fs::create_symlink(In("real/out.rtf"), In("link.rtf"));
    const CtlRun linked = Kelvoxctl({"print", In("case.kvx"), "--forms", "18.1", "-o", In("link.rtf")});
    ASSERT_EQ(linked.Status, 0) << linked.Err;
    EXPECT_TRUE(fs::is_symlink(In("link.rtf")));
    EXPECT_EQ(Slurp(In("real/out.rtf")).rfind("{\\rtf1", 0), 0u);
}

TEST_F(KelvoxctlTest, DoubleDashEndsTheOptionsAndRowsKeepWithinTheBound)
{
    // A file whose name starts with -o tests that -- stops option parsing.
    ASSERT_EQ(Kelvoxctl({"new", "-o", In("-o.kvx")}).Status, 0);
    const fs::path before = fs::current_path();
    // The relative name needs the temporary folder as the current directory. The previous one is
    // restored before any check runs.
    fs::current_path(m_dir);
    const CtlRun dashed = Kelvoxctl({"info", "--", "-o.kvx"});
    const CtlRun refused = Kelvoxctl({"info", "-o.kvx"});
    fs::current_path(before);
    EXPECT_EQ(dashed.Status, 0) << dashed.Err;
    EXPECT_NE(dashed.Out.find("PgCt[0]"), std::string::npos) << dashed.Out;
    EXPECT_EQ(refused.Status, 2);
    EXPECT_NE(refused.Err.find("put -- before"), std::string::npos) << refused.Err;

    // Worksheet row indices run from 0 to 9999: 10000 is refused with that range in the message,
    // and 9999 is accepted.
    const CtlRun tooMany = Kelvoxctl({"set", In("-o.kvx"), "ws:10000:0=x", "-o", In("rows.kvx")});
    EXPECT_EQ(tooMany.Status, 2);
    EXPECT_NE(tooMany.Err.find("0 to 9999"), std::string::npos) << tooMany.Err;
    EXPECT_EQ(Kelvoxctl({"set", In("-o.kvx"), "ws:9999:0=x", "-o", In("rows.kvx")}).Status, 0);
}
