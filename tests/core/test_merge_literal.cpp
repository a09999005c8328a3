// The program's merge against the merge walked as described: same document,
// same work list, same page text, same font size and the same messages, for
// the shipped templates with real cases and for generated templates.

#include "MergeOutcome.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/Calculate.h"
#include "core/files/ClientFile.h"
#include "core/messages/CollectingSink.h"
#include "core/output/DeterministicMeasurer.h"
#include "core/output/PrtSend.h"
#include "core/output/RtfMerge.h"
#include "literal/LiteralMerge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace kelvox;
namespace fs = std::filesystem;

namespace {

// Checks that the program's merge (RtfMerge) and the merge walked as described (literal::Merge)
// give the same outcome for the same inputs. Each test hands ExpectSame a generic lambda of merge
// steps, which is instantiated once for each merge type, and every part of the two outcomes is
// then compared. The shipped-template test loads real case files, calculates them, and assembles
// every form with and without Wingdings. The generated tests draw page texts, answers, column
// widths and page data files from a seeded Generator, so any failing seed can be replayed. Answers
// in one TAnswer build up across seeds, because each seed overwrites only the fields of the page
// type and copy it draws.
const std::string kProgramDir = KELVOX_PROGRAM_DIR;

// Runs the same steps on both merges, from the same font size, and compares.
template <class Steps>
void ExpectSame(const TAnswer &answers, const TextMeasurer &measurer, const std::string &dataFolder, bool wingdings,
                int fontSize, const Steps &steps, const std::string &what)
{
    // steps is a generic lambda, so the same written sequence of calls runs against both merge
    // types from the same starting font size.
    const auto [want, got] = BothMerges(answers, measurer, dataFolder, wingdings, fontSize, steps);
    // Every part is checked with EXPECT rather than ASSERT, so one mismatch still reports the
    // others, and `what` names the case in each failure.
    EXPECT_EQ(got.Threw, want.Threw) << what;
    EXPECT_EQ(got.Document, want.Document) << what;
    EXPECT_EQ(got.WorkList, want.WorkList) << what;
    EXPECT_EQ(got.PageText, want.PageText) << what;
    EXPECT_EQ(got.WingdingsSelector, want.WingdingsSelector) << what;
    EXPECT_EQ(got.FontSize, want.FontSize) << what;
    EXPECT_EQ(got.Messages, want.Messages) << what;
}

// --- The shipped templates ---------------------------------------------------

struct ShippedCase {
    // Becomes the suffix of the test name through the name generator passed to
    // INSTANTIATE_TEST_SUITE_P.
    const char *name;
    std::string path;
};

class ShippedDocuments : public ::testing::TestWithParam<ShippedCase> {};

TEST_P(ShippedDocuments, EveryFormAsDescribed)
{
    TAnswer answers;
    WSchedList worksheet;
    // ASSERT ends the case when the file can't be opened, since every later step needs loaded
    // answers.
    ASSERT_TRUE(OpenFile(GetParam().path, answers, worksheet));
    const DeterministicMeasurer measurer;
    // Calculating first means both merges read the same computed answers, not only the typed ones.
    kelvox::Calculate(answers, worksheet, measurer);
    FormSelection all;
    // Selects every form, so the document holds each page the case produces.
    all.fill(true);
    const std::string templates = kProgramDir + "/RTF";
    const std::string data = kProgramDir + "/DAT";
    // An empty page selection would make both merges agree trivially, so that case is rejected up
    // front.
    ASSERT_FALSE(SelectedPages(all, answers).empty());
    for (const bool wingdings : {false, true}) {
        ExpectSame(
            answers, measurer, data, wingdings, 24,
            [&](auto &m) {
                // The program's merge takes the free AssembleDocument and the described one takes
                // literal::AssembleDocument; `if constexpr` compiles only the branch that matches,
                // and decay_t strips the reference that `auto &` adds.
                if constexpr (std::is_same_v<std::decay_t<decltype(m)>, RtfMerge>)
                    AssembleDocument(m, all, answers, templates);
                else
                    literal::AssembleDocument(m, all, answers, templates);
            },
            std::string("every form, Wingdings ") + (wingdings ? "on" : "off"));
    }
    // Each template on its own page type, also those no form puts first.
    for (const auto &entry : fs::directory_iterator(templates)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a prefix test, so only files whose names begin with "PAGE" are
        // taken.
        if (name.rfind("PAGE", 0) != 0)
            continue;
        // stoi reads the leading digits and stops at the first non-digit, so "PAGE12.RTF" gives
        // page type 12.
        const int type = std::stoi(name.substr(4));
        // Each template is started with Wingdings off and size 24, so any difference comes from
        // the template alone.
        ExpectSame(
            answers, measurer, data, false, 24, [&](auto &m) { m.StartDocument(templates, type); }, name);
    }
}

// Each case becomes its own test, named Merge/ShippedDocuments.EveryFormAsDescribed/Default and so
// on.
INSTANTIATE_TEST_SUITE_P(Merge, ShippedDocuments,
                         ::testing::Values(ShippedCase{"Default", kProgramDir + "/default.kvx"},
                                           ShippedCase{"Typical", std::string(KELVOX_BENCH_CASES_DIR) + "/typical.kvx"},
                                           ShippedCase{"Worst", std::string(KELVOX_BENCH_CASES_DIR) + "/worst.kvx"}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Generated templates -----------------------------------------------------

class Generator {
public:
    // One engine per seed keeps each case reproducible: the same seed always draws the same
    // sequence.
    explicit Generator(unsigned seed) : m_random(seed) {}

    // The modulo maps a draw onto 0..n-1, so n must be positive; Below(9) gives 0 to 8.
    int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }
    // True for about one draw in n.
    bool OneIn(int n) { return Below(n) == 0; }
    // A braced list binds to the array reference and deduces T and N, so Pick({...}) needs no
    // named array; each call uses one draw.
    template <class T, std::size_t N> const T &Pick(const T (&items)[N]) { return items[Below(static_cast<int>(N))]; }

    // "\r\n" is listed twice, so it is drawn about two times in six.
    std::string LineBreak() { return Pick({"\r\n", "\r\n", "\r", "\n", "\r\n\r\n", "\n\r"}); }

    // A variable, often with line breaks between its characters, sometimes
    // broken: an unknown marker, a letter for a digit, no closing "/".
    std::string Variable(int highest)
    {
        // The nine characters before the terminating null; Below(9) never reaches the null.
        static const char kMarkers[] = "*<#+$@%^&";
        // One time in ten the marker is a character outside this set.
        std::string marker(1, OneIn(10) ? Pick({'x', '/', '\\', ' '}) : kMarkers[Below(9)]);
        // Fields are mostly 0..11; one time in four they are drawn from 0 up to the page's highest
        // field.
        int field = Below(OneIn(4) ? highest + 1 : 12);
        // One time in forty the field lies 1 to 5 past the highest, a number the page doesn't
        // have.
        if (OneIn(40))
            field = highest + 1 + Below(5);
        std::string digits = std::to_string(field);
        // One time in eight the digits are replaced by malformed, padded or empty ones.
        if (OneIn(8))
            digits = Pick({"0", "03", "007", "1a", "a", "12x", "1234", ""});
        // The closing "/" is left out one time in ten; a well-formed result looks like "/#3/".
        std::string parts[] = {"/", marker, digits, OneIn(10) ? std::string() : "/"};
        std::string text;
        for (const std::string &part : parts)
            for (const char c : part) {
                text += c;
                // A line break may follow any character, so "/#3/" can come out as "/#\r\n3/".
                if (OneIn(6))
                    text += LineBreak();
            }
        return text;
    }

    std::string FontSize()
    {
        // Besides plain sizes, these include a missing number, a letter after the digits, values
        // past the int range, a negative size and line breaks inside or after the word.
        return Pick({"\\fs20 ", "\\fs21 ", "\\fs24\\b ", "\\fs9 ", "\\fs13}", "\\fs2x ", "\\fs99999999999 ",
                     "\\fs2147483647 ", "\\fs2147483648 ", "\\fs007 ", "\\fs", "\\fs\r\n28 ", "\\fs28\r\n", "\\fs-4 ",
                     "\\fs3/", "\\f1\\fs16 "});
    }

    std::string FontTable()
    {
        // One time in three the Wingdings font is numbered exactly 2; otherwise any number from 0
        // to 199.
        const std::string number = std::to_string(Below(3) == 0 ? 2 : Below(200));
        // The variants put Wingdings in the font table under a drawn number, give it in capitals,
        // mention it only outside the table, or leave it out altogether.
        return Pick(
            {std::string("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f") + number + "\\fnil\\fcharset2 Wingdings;}}",
             std::string("{\\rtf1{\\fonttbl{\\flomajor\\f31500 Times;}{\\f") + number + " WINGDINGS 3;}}",
             std::string("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}Wingdings "),
             std::string("{\\rtf1{\\fonttbl{\\f0 Arial;}}"), std::string("{\\rtf1 Wingdings \\f")});
    }

    std::string Text(int highest, bool header)
    {
        // One text in four has no font table at all.
        std::string t = OneIn(4) ? std::string() : FontTable();
        // Header texts always get the \'b7 escape and other texts do one time in three; half of
        // the time it sits between \v and \v0.
        if (header || OneIn(3))
            t += OneIn(2) ? "\r\n\\v\\'b7\\v0 " : "\\'b7";
        // Between 0 and 39 pieces.
        const int pieces = Below(40);
        for (int k = 0; k < pieces; ++k) {
            // Out of nine draws, three add a variable, one a size word, one a line break, one a
            // broken-variable snippet and three plain text or RTF words.
            switch (Below(9)) {
            case 0:
            case 1:
            case 2: t += Variable(highest); break;
            case 3: t += FontSize(); break;
            case 4: t += LineBreak(); break;
            case 5:
                // A "/" or a size word among what a broken variable closes up.
                t += Pick({"/#/\r\n#3/", "//\r\n#4/", "/#\\\r\nfs18 x", "/x\r\n\\fs22 ", "/#1\r\n/#2/",
                           "/&\r\n/\r\n&1/", "/#12\r\n\\fs16 "});
                break;
            default: t += Pick({"Name: ", "and/or ", "1/2 ", "\\par ", "{\\b x}", " ", "\\cf2 ", "}", "'", "\\'b7"});
            }
        }
        // Sometimes the text ends inside a variable or a size word.
        if (OneIn(3))
            t += Pick({"/", "/#", "/#1", "/#12", "/#123", "/\r\n", "/#\r\n", "/#1\r\n\r\n", "\\fs2", "\\fs24"});
        else if (!OneIn(4))
            t += " end}\r\n";
        return t;
    }

    std::string Answer()
    {
        // Answers cover empty text, numbers, money, valid and invalid dates, RTF control
        // characters, multibyte and malformed byte sequences, every kind of line break, text that
        // looks like a variable, the " | " line-break form and text too long for any field.
        return Pick({"",
                     "X",
                     "x",
                     "Yes",
                     "Jane Doe",
                     "1,234.5",
                     "$(12.50)",
                     "-7",
                     "0.0625",
                     "abc",
                     "1/5/2020",
                     "13/45/2020",
                     "a\\b{c}d",
                     "{\\field x}",
                     "Jos\xC3\xA9 Mu\xC3\xB1oz",
                     "\xE2\x98\x83\xF0\x9F\x98\x80",
                     "\xFF\xC3",
                     "\x80",
                     "Jos\xC3\xA9\nline two",
                     "line one\r\nline two",
                     "a\rb",
                     "a\nb",
                     "ends\r",
                     "\nstarts",
                     "A&B",
                     "/#3/",
                     "12 Elm St | Akron",
                     "A long text that fits in no narrow field at any size at all",
                     "TEXT",
                     "REDUCE TEXT"});
    }

    void FillAnswers(TAnswer &answers, int type, int copy)
    {
        // FieldsPerPage gives the page type's highest field number; fields above 14 are never
        // filled.
        const int highest = FieldsPerPage(type);
        for (int field = 0; field <= std::min(highest, 14); ++field) {
            answers.Set(type, copy, field, Answer());
            // One field in four is marked overridden.
            answers.SetOvRide(type, copy, field, OneIn(4));
        }
    }

    std::vector<double> Widths()
    {
        // Between 0 and 15 widths, so an empty list is tried too.
        std::vector<double> widths(static_cast<std::size_t>(Below(16)));
        for (double &w : widths)
            w = Pick({0.0, 0.01, 0.3, 0.5, 1.5, 3.0});
        return widths;
    }

    std::string DataFile()
    {
        std::string text;
        // Between 0 and 17 lines, numbered from 0.
        const int lines = Below(18);
        for (int k = 0; k < lines; ++k) {
            // A typical line reads "0 1 0 0.00 1.00 1.50 0"; the value before the final 0 is
            // drawn.
            text += std::to_string(k) + (OneIn(3) ? " 4 0 0.00 2.00 " : " 1 0 0.00 1.00 ") +
                    Pick({"1.50", "0.30", "3", "0.00", "2.25"}) + " 0";
            if (OneIn(5))
                text += " trailing words";
            // One line in six ends with a bare line feed instead of CR LF.
            text += OneIn(6) ? "\n" : "\r\n";
        }
        if (OneIn(6))
            text += Pick({"0 1 0 0 1 x 0\r\n", "0 1.5 0 0 1 1 0\r\n", "0 1 0 0 1\r\n", "\r\n0 1 0 0 1 1 0\r\n",
                          "+-1 +4 0 1e0 2 inf 0\n", "0 1 0 0 1 1 0\r\r\n", " \t \r\n\r\n", "0\v1 0 0 1 1 0\f\r\n",
                          "\r\r\n"});
        return text;
    }

private:
    // Every method draws from this one engine, so reordering draws anywhere changes every later
    // case for the same seed.
    std::mt19937 m_random;
};

// The page types the generated tests pick from.
const int kPageTypesToTry[] = {0, 3, 4, 12, 14, 15, 16, 24};

TEST(MergeAsDescribed, GeneratedPageTexts)
{
    const DeterministicMeasurer measurer;
    // Shared across seeds, so answers left by earlier seeds stay in fields the current seed
    // doesn't overwrite.
    TAnswer answers;
    for (unsigned seed = 1; seed <= 1500; ++seed) {
        Generator g(seed);
        const int type = g.Pick(kPageTypesToTry);
        const int copy = g.Below(3);
        g.FillAnswers(answers, type, copy);
        const std::string text = g.Text(FieldsPerPage(type), false);
        const std::vector<double> widths = g.Widths();
        // The starting sizes include odd values and -1.
        const int fontSize = g.Pick({24, 20, 21, 11, 10, -1});
        ExpectSame(
            answers, measurer, ".", g.OneIn(2), fontSize,
            [&](auto &m) {
                // Both merges get the same text before the answers are transferred into it.
                m.SetPageText(text);
                m.TransferAnswers(type, copy, widths);
            },
            "seed " + std::to_string(seed));
        // Stops at the first failing seed, so the report names one seed to replay.
        if (HasFailure())
            return;
    }
}

TEST(MergeAsDescribed, NumbersInGeneratedTexts)
{
    // Empty answers suffice, since only GetNumFromText is compared.
    const TAnswer answers;
    const DeterministicMeasurer measurer;
    // Both merges are built once and reused; SetPageText replaces the text for each position.
    literal::Merge described(answers, measurer, ".");
    RtfMerge program(answers, measurer, ".");
    for (unsigned seed = 1; seed <= 200; ++seed) {
        Generator g(seed);
        std::string text;
        // Joins 0 to 11 tokens such as signs, size words, limit values and braces.
        for (int k = g.Below(12); k > 0; --k)
            text += g.Pick({"\\fs", "12", "+", "-", "+-5", "--5", "2147483647", "2147483648", "-2147483648", "0", "x",
                            " ", "\\", "{", "}", "\r", "\n", "99999999999999999999"});
        // p runs to two past the last index, so reading at the end and past it is compared too.
        for (std::size_t p = 0; p <= text.size() + 1; ++p) {
            CollectingSink wantSink;
            described.SetPageText(text);
            const int want = described.GetNumFromText(p);
            // The described merge's codes are taken before the program's call, so they hold only
            // what the described call raised.
            const std::vector<std::uint16_t> wantCodes = wantSink.Codes();
            CollectingSink gotSink;
            program.SetPageText(text);
            // ASSERT stops at the first mismatch; the message shows the text in quotes and the
            // position.
            ASSERT_EQ(program.GetNumFromText(p), want) << "\"" << text << "\" at " << p;
            ASSERT_EQ(gotSink.Codes(), wantCodes) << "\"" << text << "\" at " << p;
        }
    }
}

// Whole documents from generated template and page data files: a few files
// written for each seed, and several documents merged from them.
TEST(MergeAsDescribed, GeneratedDocuments)
{
    // A random suffix gives each run its own folder, so runs at the same time don't share files.
    const fs::path folder =
        fs::temp_directory_path() / ("kelvox_merge_literal_" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const DeterministicMeasurer measurer;
    TAnswer answers;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Generator g(seed);
        std::vector<int> types;
        for (int k = 0; k < 3; ++k) {
            const int type = g.Pick(kPageTypesToTry);
            types.push_back(type);
            // Both template numbers for the type get a template and a data file; seven texts in
            // eight get the header.
            for (const int n : {TemplateNumber(type, 0), TemplateNumber(type, 1)}) {
                // Binary mode writes "\r\n" and lone "\n" byte for byte, so the merges read the
                // line breaks exactly as generated.
                std::ofstream(folder / ("PAGE" + std::to_string(n) + ".RTF"), std::ios::binary)
                    << g.Text(FieldsPerPage(type), !g.OneIn(8));
                std::ofstream(folder / ("PAGE" + std::to_string(n) + ".DAT"), std::ios::binary) << g.DataFile();
            }
        }
        // Up to twelve documents per seed, stopping once a failure is recorded.
        for (int run = 0; run < 12 && !::testing::Test::HasFailure(); ++run) {
            // The first page always uses copy 0; its type is one of the seed's three.
            std::vector<std::pair<int, int>> pages{{types[static_cast<std::size_t>(g.Below(3))], 0}};
            // 0 to 4 further pages, each with copy 0, 1 or 2.
            for (int k = g.Below(5); k > 0; --k)
                pages.emplace_back(types[static_cast<std::size_t>(g.Below(3))], g.Below(3));
            // Answers are filled for every page before merging, so both merges read the same
            // answers.
            for (const auto &[type, copy] : pages)
                g.FillAnswers(answers, type, copy);
            // One document in four is started again after its pages are appended.
            const bool startAgain = g.OneIn(4);
            ExpectSame(
                answers, measurer, folder.string(), g.OneIn(2), 24,
                [&](auto &m) {
                    m.StartDocument(folder.string(), pages.front().first);
                    for (std::size_t k = 1; k < pages.size(); ++k)
                        m.AppendPage(pages[k].first, pages[k].second, folder.string());
                    if (startAgain)
                        m.StartDocument(folder.string(), pages.back().first);
                },
                "seed " + std::to_string(seed) + ", document " + std::to_string(run));
        }
        // Removed rather than rewritten: a file rewritten in place may be
        // written out to the disk at once.
        for (const auto &entry : fs::directory_iterator(folder))
            fs::remove(entry.path());
        if (::testing::Test::HasFailure())
            break;
    }
    // Runs after a failure too, because the break above only leaves the seed loop.
    fs::remove_all(folder);
}

} // namespace
