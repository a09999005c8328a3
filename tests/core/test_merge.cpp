/*
 * Checks how RtfMerge fills answer variables into RTF page text. The Merge fixture wraps a body
 * between a fixed font-table header and a tail, runs TransferAnswers for one page type and copy,
 * and compares the slice between them, while CollectingSink gathers any message codes reported.
 * Parameterised tables cover each variable marker, Wingdings font lookup, number reading and page
 * data parsing. Later tests load templates and .DAT width files from disk, join pages into one
 * document, and check the work list and line-end helpers. Files written here go under the temp
 * directory, named with a per-run id, and are removed at the end of each test.
 */
#include "core/answers/Answers.h"
#include "core/messages/CollectingSink.h"
#include "core/misc/Misc.h"
#include "core/output/RtfMerge.h"
#include "core/output/TextMeasurer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <random>

using namespace kelvox;

namespace {

// Other builds on this machine run the same tests at the same time.
const std::string &RunId()
{
    // One random value per process, kept in a function-local static so every test in this run
    // builds the same folder and file names while parallel runs get different ones.
    static const std::string id = std::to_string(std::random_device{}());
    return id;
}

// Holds the RTF templates and page data files the disk-based tests read; KELVOX_TEST_DATA_DIR must
// be defined by the build.
const std::string kRtfDir = std::string(KELVOX_TEST_DATA_DIR) + "/rtf";

// Every character is half the point size wide.
class HalfEmMeasurer final : public TextMeasurer {
public:
    // Width is the code point count, not the byte count, times half the point size: "Jane" at 10
    // points measures 4 × 10 × 0.5 = 20. The font name is ignored.
    double TextWidth(const std::string &utf8, const std::string &, double pointSize) const override
    {
        return static_cast<double>(Utf8ToCodePoints(utf8).size()) * pointSize * 0.5;
    }
};

// Font 0 is the body font and font 2 is a Wingdings entry, so check boxes restore \f0 and the
// Wingdings test can select \f2.
const std::string kFontTable = "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f2\\fnil\\fcharset2 Wingdings;}}";

class Merge : public ::testing::Test {
protected:
    // Every Merge test runs with the Windows platform set; TearDown restores the machine's own
    // platform so suites that follow are not affected.
    void SetUp() override { SetPlatform(WindowsPlatform()); }
    void TearDown() override { SetPlatform(ThisPlatform()); }

    // Merges a body at 10 points (size word 20) on a page and gives back the body.
    std::string MergeBody(int pageType, const std::string &body, int copy = 0)
    {
        const std::string head = kFontTable + "\\fs20 ";
        const std::string tail = " end}";
        merge.SetPageText(head + body + tail);
        // TransferAnswers replaces the variables in the page text in place, using the answers of
        // the given page type and copy and the field widths in widths.
        merge.TransferAnswers(pageType, copy, widths);
        const std::string &t = merge.PageText();
        // The head and tail are fixed so the body can be cut back out by length; these checks make
        // a merge that alters the head or shortens the text fail visibly before the slice is
        // taken.
        EXPECT_EQ(t.substr(0, head.size()), head);
        EXPECT_GE(t.size(), head.size() + tail.size());
        return t.substr(head.size(), t.size() - head.size() - tail.size());
    }

    // Starts empty; each test sets only the answers it reads, so any other field merges as an
    // empty answer.
    TAnswer answers;
    HalfEmMeasurer measurer;
    // answers and measurer are declared above the merge because members are constructed in
    // declaration order and the merge is built from them.
    RtfMerge merge{answers, measurer, kRtfDir};
    // Index n holds the width of field n; ten fields of 3.0 each give the fitted fields in the
    // marker cases room at the body size.
    std::vector<double> widths = std::vector<double>(10, 3.0);
    // Collects the message codes reported during the test; most tests expect it to stay empty.
    CollectingSink sink;
};

// One row per marker: the answer set for field 3 of copy 0, its override flag and the exact RTF
// expected in place of the body. The rows show amounts ($) stripped of signs and commas, rounded
// to two decimals and right-aligned in 12 characters; whole numbers (@) rounded and padded to 8;
// percentages (%) times 100 with three decimals; only an upper-case X ticking a box; and braces
// and backslashes in answers escaped so they print as text.
struct MarkerCase {
    const char *name;
    int pageType;
    const char *body;
    const char *answer; // answer 3 of the page
    bool overridden;
    const char *printed;
};

class Markers : public Merge, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(Markers, PrintAnswer)
{
    const MarkerCase &c = GetParam();
    answers.Set(c.pageType, 0, 3, c.answer);
    // A marked override wraps the printed answer in \cf1 and \cf0, except under the whole-number
    // and check-box markers, which the rows show stay unmarked.
    answers.SetOvRide(c.pageType, 0, 3, c.overridden);
    EXPECT_EQ(MergeBody(c.pageType, c.body), c.printed);
    // No row may report a message, not even the ones with empty or unparsable answers.
    EXPECT_TRUE(sink.Codes().empty());
}

// Check boxes print as ballot boxes, size 12 points, then the size and font of
// the body come back.
const MarkerCase kMarkerCases[] = {
    {"Text", 3, "Name: /#3/", "Jane Doe", false, "Name: Jane Doe"},
    {"TextPlus", 3, "/+3/", "Jane Doe", false, "Jane Doe"},
    {"TextOverridden", 3, "/#3/", "Jane Doe", true, "\\cf1 Jane Doe\\cf0 "},
    {"AmountEmpty", 3, "/$3/", "", false, "        0.00"},
    {"AmountEmptyOnAccountPage", 12, "/$3/", "", false, ""},
    {"AmountEmptyOnWorksheetPage", 24, "/$3/", "", false, ""},
    {"AmountWithSigns", 3, "/$3/", "$1,234.5", false, "    1,234.50"},
    {"AmountOverridden", 3, "/$3/", "7", true, "\\cf1         7.00\\cf0 "},
    {"WholeNumber", 3, "/@3/", "12345.6", false, "  12,346"},
    {"WholeNumberOverriddenIsUnmarked", 3, "/@3/", "12345.6", true, "  12,346"},
    {"Percentage", 3, "/%3/", "0.0625", false, "6.250%"},
    {"PercentageHalf", 3, "/%3/", "0.5", false, "50.000%"},
    {"PercentageEmpty", 3, "/%3/", "", false, ""},
    {"LongDate", 3, "/^3/", "1/5/2020", false, "January 5, 2020"},
    {"LongDateNotADate", 3, "/^3/", "soon", false, "soon"},
    {"CheckBoxTicked", 3, "/&3/", "X", false, "\\fs24 \\u9746?\\fs20\\f0 "},
    {"CheckBoxLowerCase", 3, "/&3/", "x", false, "\\fs24 \\u9744?\\fs20\\f0 "},
    {"CheckBoxYes", 3, "/&3/", "Yes", false, "\\fs24 \\u9744?\\fs20\\f0 "},
    {"CheckBoxEmpty", 3, "/&3/", "", false, "\\fs24 \\u9744?\\fs20\\f0 "},
    {"CheckBoxOverriddenIsUnmarked", 3, "/&3/", "X", true, "\\fs24 \\u9746?\\fs20\\f0 "},
    {"CheckBoxAdultPetitionRestoresFont4", 15, "/&3/", "X", false, "\\fs24 \\u9746?\\fs20\\f4 "},
    {"CheckBoxAdultEntryRestoresFont4", 16, "/&3/", "", false, "\\fs24 \\u9744?\\fs20\\f4 "},
    {"FittedAtCurrentSize", 3, "/*3/", "Jane", false, "\\fs20 Jane\\fs20 "},
    {"FittedOverridden", 3, "/*3/", "Jane", true, "\\cf1 \\fs20 Jane\\fs20 \\cf0 "},
    {"FittedLessThan", 3, "/<3/", "Jane", false, "\\fs20 Jane\\fs20 "},
    {"Bracketed", 3, "[/#3/]", "a", false, "[a]"},
    {"AmpersandInAnswerIsText", 3, "/#3/", "A&B", false, "A&B"},
    {"VariableInAnswerIsNotScanned", 3, "/#3/ /#4/", "/#4/", false, "/#4/ "},
    {"SlashesThatAreNoVariable", 3, "and/or 1/2 /x3/ /#a/ /#3", "z", false, "and/or 1/2 /x3/ /#a/ /#3"},
    {"Accents", 3, "/#3/", "Jos\xC3\xA9 Mu\xC3\xB1oz", false, "Jos\\u233? Mu\\u241?oz"},
    {"NonLatinAndAstral", 3, "/#3/", "\xE2\x98\x83\xF0\x9F\x98\x80", false, "\\u9731?\\u-10179?\\u-8704?"},
    {"AboveSignedRangeIsNegative", 3, "/#3/", "\xEF\xBC\xA1", false, "\\u-223?"},
    {"InjectionPrintsAsText", 3, "/#3/", "{\\field{\\*\\fldinst HYPERLINK x}}", false,
     "\\{\\\\field\\{\\\\*\\\\fldinst HYPERLINK x\\}\\}"},
    {"ControlWordsPrintAsText", 3, "/#3/", "a\\par b\\b0 } {", false, "a\\\\par b\\\\b0 \\} \\{"},
    {"FittedIsEscaped", 3, "/*3/", "a}b", false, "\\fs20 a\\}b\\fs20 "},
    {"DateIsEscaped", 3, "/^3/", "{x}", false, "\\{x\\}"},
    {"MultiLineKeepsSeparators", 3, "/#3/", "12 Elm St | Akron", false, "12 Elm St | Akron"},
};

// Each instance is named after its row; gtest requires those names to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TransferAnswers, Markers, ::testing::ValuesIn(kMarkerCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The copy that is filed: an overridden answer prints as any other, in the
// body's colour, under every marker; the same merge then marks again.
TEST_F(Merge, UnmarkedOverridesPrintAsTheRest)
{
    // Every marker is tried with the same answer, a date, so the three merges differ only in the
    // override flag and MarkOverrides.
    for (const char *body : {"/#3/", "/+3/", "/$3/", "/%3/", "/^3/", "/*3/", "/<3/", "/@3/", "/&3/"}) {
        SCOPED_TRACE(body);
        answers.Set(3, 0, 3, "1/5/2020");
        answers.SetOvRide(3, 0, 3, false);
        const std::string plain = MergeBody(3, body);
        answers.SetOvRide(3, 0, 3, true);
        // MarkOverrides stays set on the merge between calls, so it is switched back to true
        // before the third merge and stays true for the next loop pass.
        merge.MarkOverrides = false;
        EXPECT_EQ(MergeBody(3, body), plain);
        merge.MarkOverrides = true;
        const std::string marked = MergeBody(3, body);
        // Whole-number and check-box markers never add the colour words, so for them only the
        // unmarked comparison applies.
        if (std::string(body) != "/@3/" && std::string(body) != "/&3/")
            EXPECT_EQ(marked, "\\cf1 " + plain + "\\cf0 ");
    }
}

TEST_F(Merge, LineBreaksInsideVariablesAreIgnored)
{
    answers.Set(12, 0, 123, "deep");
    answers.Set(3, 0, 3, "Jane");
    // Carriage returns and line feeds anywhere between the slashes are skipped, whether between
    // digits or next to the marker character; page 12 is used because it allows a three-digit
    // field.
    EXPECT_EQ(MergeBody(3, "/#\r\n3/ /\r\n#3/ /#3\n/"), "Jane Jane Jane");
    EXPECT_EQ(MergeBody(12, "/#1\r\n2\r\n3\r\n/"), "deep");
}

TEST_F(Merge, AnswersComeFromThePageCopy)
{
    answers.Set(4, 2, 7, "third notice");
    // The third argument picks the copy, so the answer of copy 2 is read.
    EXPECT_EQ(MergeBody(4, "/#7/", 2), "third notice");
}

TEST_F(Merge, FieldBeyondThePageStopsTheMerge)
{
    // Page 3 takes at most 100 fields and page 12 at most 200; a field number past that throws
    // instead of printing, while page 24 still accepts field 300.
    EXPECT_THROW(MergeBody(3, "/#101/"), std::runtime_error);
    answers.Set(12, 0, 200, "last");
    EXPECT_EQ(MergeBody(12, "/#200/"), "last");
    EXPECT_THROW(MergeBody(12, "/#201/"), std::runtime_error);
    answers.Set(24, 0, 300, "w");
    EXPECT_EQ(MergeBody(24, "/#300/"), "w");
}

TEST_F(Merge, FittingUsesTheFieldWidthAndTheSizeInEffect)
{
    answers.Set(3, 0, 1, "ABCDEFGHIJ"); // 50 px at 10 points
    widths = {0.0, 0.5};                // 48 px: fits at 7 points
    // Ten letters at 7 points measure 10 × 7 × 0.5 = 35, within 48; the size word 14 goes before
    // the text and the body's \fs20 after it.
    EXPECT_EQ(MergeBody(3, "/*1/"), "\\fs14 ABCDEFGHIJ\\fs20 ");
    widths = {0.0, 0.01};
    // 0.01 units leave less than one pixel, too small at any size, so the words REDUCE TEXT print
    // instead of the answer and the body size is still restored.
    EXPECT_EQ(MergeBody(3, "/*1/"), "REDUCE TEXT\\fs20 ");
    widths = {};
    // With no width for field 1 the answer is not measured and prints at the current size, with no
    // size word before it.
    EXPECT_EQ(MergeBody(3, "/*1/"), "ABCDEFGHIJ\\fs20 ");
    widths = {0.0, 3.0};
    // Fitting starts from the size in effect where the variable stands, here \fs28 from the body,
    // and restores it afterwards; the merge also reports that size once the scan is done.
    EXPECT_EQ(MergeBody(3, "\\fs28 /*1/"), "\\fs28 \\fs28 ABCDEFGHIJ\\fs28 ");
    EXPECT_EQ(merge.CurrentFontSize(), 28);
}

TEST_F(Merge, WingdingsCheckBoxesWhereTheFontIsReliable)
{
    merge.UseWingdings = true;
    answers.Set(3, 0, 1, "X");
    // With UseWingdings set and a Wingdings entry in the font table, ticked boxes print x and
    // empty ones o in font 2, still at 12 points; field 2 has no answer, so it is unticked.
    EXPECT_EQ(MergeBody(3, "/&1/ /&2/"), "\\f2 \\fs24 x\\fs20\\f0  \\f2 \\fs24 o\\fs20\\f0 ");
    // Same flag, but this font table has no Wingdings entry.
    merge.SetPageText("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20 box: /&1/ end}");
    merge.TransferAnswers(3, 0, widths);
    EXPECT_EQ(merge.PageText(), "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\fs20 box: \\fs24 \\u9746?\\fs20\\f0  end}")
        << "without a Wingdings font the ballot box is printed, never the letter";
}

struct FontTableCase {
    const char *name;
    const char *text;
    const char *selector;
};

class WingdingsFont : public Merge, public ::testing::WithParamInterface<FontTableCase> {};

TEST_P(WingdingsFont, Selector)
{
    merge.SetPageText(GetParam().text);
    EXPECT_EQ(merge.FindWingdingsFont(), GetParam().selector);
}

// The rows show the lookup: the word Wingdings in exact case must appear somewhere in the text,
// the matching font-table entry is then found ignoring case, and its \f number is returned with a
// trailing blank. Theme words such as \flomajor are not taken for the font number. An empty
// selector means no Wingdings font was found.
const FontTableCase kFontTables[] = {
    {"Second", "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f2\\fnil\\fcharset2 Wingdings;}}body}", "\\f2 "},
    {"ThreeDigits", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f123 Wingdings;}}body}", "\\f123 "},
    {"EntryCaseIgnored", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f7 WINGDINGS 2;}}Wingdings body}", "\\f7 "},
    {"WordThemeFontsFirst",
     "{\\rtf1{\\fonttbl{\\flomajor\\f31500\\froman Times;}{\\f0 Arial;}{\\f38\\fnil\\fcharset2 Wingdings;}}x}",
     "\\f38 "},
    {"NoWingdings", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}body text here}", ""},
    {"NameOnlyInBody", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}Wingdings in the body}", ""},
    {"NameCaseSensitiveGate", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 wingdings;}}body text}", ""},
    {"NoFontTable", "{\\rtf1 Wingdings \\f1 Wingdings;}", ""},
};

INSTANTIATE_TEST_SUITE_P(FindWingdingsFont, WingdingsFont, ::testing::ValuesIn(kFontTables),
                         [](const auto &info) { return std::string(info.param.name); });

struct NumberCase {
    const char *name;
    const char *text;
    std::size_t position;
    int value;
    std::vector<std::uint16_t> codes;
};

class NumbersInText : public Merge, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumbersInText, Read)
{
    merge.SetPageText(GetParam().text);
    EXPECT_EQ(merge.GetNumFromText(GetParam().position), GetParam().value);
    EXPECT_EQ(sink.Codes(), GetParam().codes);
}

// Position is the index of the first digit. Digits ending at a blank, backslash, brace or line
// break read cleanly. A letter after them still yields the digits but reports code 21060 twice. A
// brace that is the last character gives -1 with 21070, while digits running to the end of the
// text are accepted.
const NumberCase kNumbers[] = {
    {"BlankEnds", "\\fs24 text}", 3, 24, {}},
    {"BackslashEnds", "\\fs18\\b bold}", 3, 18, {}},
    {"BraceEnds", "\\fs22}more text", 3, 22, {}},
    {"LineBreakEnds", "\\fs16\r\nmore}", 3, 16, {}},
    {"LetterAfterDigits", "\\fs24x5 text}", 3, 24, {21060, 21060}},
    {"NearTheEnd", "\\fs24}", 3, -1, {21070}},
    {"RunsToTheEnd", "ab\\fs24681", 5, 24681, {}},
};

INSTANTIATE_TEST_SUITE_P(GetNumFromText, NumbersInText, ::testing::ValuesIn(kNumbers),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Merge, FontSizeIsTrackedAcrossTheScanAndKeptBetweenPages)
{
    answers.Set(3, 0, 1, "X");
    merge.SetPageText(kFontTable + "\\fs20 a \\fs32 /&1/ b\\fs18 tail text}");
    merge.TransferAnswers(3, 0, widths);
    // The size before the box is 32, so the box restores \fs32; the \fs18 after it is still read
    // during the scan although no variable follows it.
    EXPECT_NE(merge.PageText().find("\\fs24 \\u9746?\\fs32\\f0 "), std::string::npos);
    EXPECT_EQ(merge.CurrentFontSize(), 18);
    // This page sets no size, so the 18 left from the first page is what the check box restores.
    merge.SetPageText(kFontTable + "no size here /&1/ more text}");
    merge.TransferAnswers(3, 0, widths);
    EXPECT_NE(merge.PageText().find("\\fs24 \\u9746?\\fs18\\f0 "), std::string::npos);
}

// The fixture page: a line-broken amount, a check box, a field whose width is
// a multiple (kind 4), a too narrow one, and one beyond the page data file.
TEST_F(Merge, TransferDocumentReadsWidthsFromThePageDataFile)
{
    answers.Set(3, 0, 3, "Jane Doe");
    answers.Set(3, 0, 12, "1500");
    answers.Set(3, 0, 5, "X");
    answers.Set(3, 0, 6, "ABCDEFGHIJ");
    answers.Set(3, 0, 7, "A long text for a narrow field");
    answers.Set(3, 0, 20, "Never measured at all, however long it is");
    // LoadIntoWorkList reads the template into lines; TransferDocument then merges them as page 3
    // copy 0, taking the field widths from the page data file in the folder given to the
    // constructor.
    merge.LoadIntoWorkList(kRtfDir + "/PAGE3.RTF");
    merge.TransferDocument(3, 0);
    const std::string text = merge.WorkListText();
    EXPECT_NE(text.find("Name: \\cf2 Jane Doe\\cf0 \\par"), std::string::npos);
    EXPECT_NE(text.find("Fee: \\cf2     1,500.00\\cf0 \\par"), std::string::npos);
    // The box restores the page's own \fs10 that stands before it, not the body's 20.
    EXPECT_NE(text.find("Sworn: \\cf2\\fs10 \\fs24 \\u9746?\\fs10\\f0 \\cf0\\fs20 \\par"), std::string::npos);
    EXPECT_NE(text.find("Doubled: \\cf2 \\fs20 ABCDEFGHIJ\\fs20 \\cf0"), std::string::npos) << text;
    EXPECT_NE(text.find("Narrow: \\cf2 REDUCE TEXT\\fs20 \\cf0"), std::string::npos);
    EXPECT_NE(text.find("Unmeasured: \\cf2 Never measured at all, however long it is\\fs20 \\cf0"), std::string::npos);
    // No slash left means every variable on the page was replaced.
    EXPECT_EQ(text.find('/'), std::string::npos);
    EXPECT_TRUE(sink.Codes().empty());
}

TEST_F(Merge, UnreadablePageDataLeavesThePageUnmerged)
{
    RtfMerge bad(answers, measurer, kRtfDir + "/baddat");
    answers.Set(3, 0, 3, "Jane Doe");
    bad.LoadIntoWorkList(kRtfDir + "/baddat/PAGE3.RTF");
    const std::string loaded = bad.WorkListText();
    bad.TransferDocument(3, 0);
    // The page data in baddat cannot be read, so TransferDocument reports code 21011 once and
    // leaves the loaded lines as they were, variables included.
    EXPECT_EQ(sink.Codes(), std::vector<std::uint16_t>{21011});
    EXPECT_EQ(bad.WorkListText(), loaded);
    EXPECT_NE(loaded.find("/#3/"), std::string::npos);
}

struct DatCase {
    const char *name;
    const char *content;
    bool readable;
    std::vector<double> widths;
};

class PageData : public ::testing::TestWithParam<DatCase> {};

TEST_P(PageData, Widths)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kelvox_page_" + RunId() + "_" + GetParam().name + ".dat")).string();
    std::ofstream(path, std::ios::binary) << GetParam().content;
    CollectingSink sink;
    // Pre-filled so the test shows the vector is replaced on success and emptied on failure, never
    // appended to.
    std::vector<double> widths{9.9};
    EXPECT_EQ(ReadFieldWidths(path, widths), GetParam().readable);
    EXPECT_EQ(widths, GetParam().widths);
    // A failed read reports exactly one code; the sink is local because this suite does not use
    // the Merge fixture.
    EXPECT_EQ(sink.Codes().size(), GetParam().readable ? 0u : 1u);
    std::filesystem::remove(path);
}

// Each line holds seven numbers, and the sixth is the width. When the second is 4, the width is
// multiplied by the fifth, so 2 × 1.5 gives 3.0, while kind 1 keeps 1.5. Text after the seventh
// number and blank lines at the end are ignored. A letter, a real where an integer is read, a
// short line, a comma decimal or a blank line between entries fails the whole file.
const DatCase kDatCases[] = {
    {"KindFourMultiplies", "0 4 0 0 2 1.5 0\r\n1 1 0 0 2 1.5 0\r\n", true, {3.0, 1.5}},
    {"RestOfLineSkipped", "0 1 0 0.0 1 2.25 0 trailing words\n", true, {2.25}},
    {"TrailingEmptyLines", "0 1 0 0 1 1 0\r\n\r\n  \r\n", true, {1.0}},
    {"Empty", "", true, {}},
    {"LetterInPlaceOfNumber", "0 1 0 0 1 1 0\r\n0 1 0 0 1 x 0\r\n", false, {}},
    {"RealWhereIntegerIsRead", "0 1.5 0 0 1 1 0\n", false, {}},
    {"TooFewNumbers", "0 1 0 0 1 1\n", false, {}},
    {"CommaDecimal", "0 1 0 0 1 1,5 0\n", false, {}},
    {"BlankLineBetween", "0 1 0 0 1 1 0\n\n1 1 0 0 1 1 0\n", false, {}},
};

INSTANTIATE_TEST_SUITE_P(ReadFieldWidths, PageData, ::testing::ValuesIn(kDatCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Merge, MissingFilesStopTheAssembly)
{
    RtfMerge noData(answers, measurer, kRtfDir + "/nowhere");
    // The data folder for this merge does not exist, so even page 3 cannot start; the fixture
    // merge fails on page 5 both as the first page and as an appended one.
    EXPECT_THROW(noData.StartDocument(kRtfDir, 3), std::runtime_error);
    EXPECT_THROW(merge.StartDocument(kRtfDir, 5), std::runtime_error);
    EXPECT_THROW(merge.AppendPage(5, 0, kRtfDir), std::runtime_error);
}

TEST_F(Merge, AppendedPagesShareTheFirstHeaderAndOneClosingBrace)
{
    answers.Set(12, 0, 150, "first");
    answers.Set(12, 2, 150, "third");
    answers.Set(14, 2, 150, "never printed");
    merge.StartDocument(kRtfDir, 12); // "Page12.rtf": the upper-case file serves
    merge.AppendPage(12, 2, kRtfDir);
    merge.AppendPage(3, 0, kRtfDir);
    const std::string doc = merge.DocumentText();
    // The last header being at offset 0 proves there is only one; the \'b7 check does the same for
    // the body marker.
    EXPECT_EQ(doc.rfind("{\\rtf1", std::string::npos), 0u) << "one header only";
    EXPECT_EQ(doc.find("\\'b7"), doc.rfind("\\'b7"));
    const std::size_t first = doc.find("ACCOUNT FIRST PAGE first of \\par");
    // Each appended page begins with \page followed by a reset of paragraph and font, and pages
    // appear in the order appended.
    const std::size_t cont = doc.find("\\page \\v0 \\pard\\plain\\f0\\fs20 ACCOUNT CONTINUED third of \\par");
    const std::size_t form = doc.find("\\page \\v0 \\pard\\plain\\f0\\fs20 Name:");
    ASSERT_NE(first, std::string::npos) << doc;
    ASSERT_NE(cont, std::string::npos) << doc;
    ASSERT_NE(form, std::string::npos) << doc;
    EXPECT_LT(first, cont);
    EXPECT_LT(cont, form);
    // The only closing brace comes after the last page's final \par and CRLF.
    EXPECT_EQ(doc.substr(doc.size() - 7), "\\par\r\n}");
    int depth = 0;
    // Braces are counted, skipping the character after each backslash so escaped braces do not
    // count. The depth may reach zero only at the last character, so no page closes the document
    // early.
    for (std::size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\\') {
            ++i;
            continue;
        }
        depth += doc[i] == '{' ? 1 : doc[i] == '}' ? -1 : 0;
        ASSERT_TRUE(depth > 0 || i == doc.size() - 1) << "group closed early at " << i;
    }
    EXPECT_EQ(depth, 0);
}

// Templates and page data are remembered between merges; a file rewritten
// since, even to the same length, is read afresh.
TEST_F(Merge, FilesChangedSinceAnEarlierMergeAreReadAgain)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kelvox_rewritten_" + RunId());
    std::filesystem::create_directories(folder);
    const auto write = [&](const char *name, const std::string &text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    };
    const auto merged = [&] {
        // Each merge uses a new RtfMerge, so the test checks that the remembered file contents are
        // refreshed even across instances.
        RtfMerge fresh(answers, measurer, folder.string());
        fresh.StartDocument(folder.string(), 3);
        return fresh.DocumentText();
    };
    answers.Set(3, 0, 1, "ABCDEFGHIJ");
    write("PAGE3.RTF", "{\\rtf1\\'b7\\fs20 A:/*1/}\r\n");
    write("PAGE3.DAT", "0 1 0 0 1 0.00 0\r\n1 1 0 0 1 3.00 0\r\n");
    // Ten letters measure 50 at 10 points, well under 3.00 units, so the answer prints at \fs20.
    EXPECT_EQ(merged(), "{\\rtf1\\'b7\\fs20 A:\\fs20 ABCDEFGHIJ\\fs20 }\r\n");
    // Field 1's width drops from 3.00 to 0.01, so the same answer no longer fits.
    write("PAGE3.DAT", "0 1 0 0 1 0.00 0\r\n1 1 0 0 1 0.01 0\r\n");
    EXPECT_EQ(merged(), "{\\rtf1\\'b7\\fs20 A:REDUCE TEXT\\fs20 }\r\n");
    // A is swapped for B, so the template keeps its length and only its content has changed.
    write("PAGE3.RTF", "{\\rtf1\\'b7\\fs20 B:/*1/}\r\n");
    EXPECT_EQ(merged(), "{\\rtf1\\'b7\\fs20 B:REDUCE TEXT\\fs20 }\r\n");
    std::filesystem::remove_all(folder);
}

// The trimming of a page runs on into its page break when nothing but
// blanks follows the header.
TEST_F(Merge, PageWithNothingAfterItsHeader)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("kelvox_empty_page_" + RunId());
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "PAGE3.RTF", std::ios::binary) << "{\\rtf1\\'b7 x}\r\n";
    // PAGE4.RTF has only blanks and a line end after its marker, and no closing brace.
    std::ofstream(folder / "PAGE4.RTF", std::ios::binary) << "{\\rtf1\\'b7  \r\n";
    for (const char *name : {"PAGE3.DAT", "PAGE4.DAT"})
        std::ofstream(folder / name, std::ios::binary) << "0 1 0 0 1 1 0\r\n";
    RtfMerge pages(answers, measurer, folder.string());
    pages.StartDocument(folder.string(), 3);
    pages.AppendPage(4, 0, folder.string());
    // The second page reduces to its page break, and the first page's closing brace and line end
    // are dropped, so the document closes once after it.
    EXPECT_EQ(pages.PageText(), "\\page");
    EXPECT_EQ(pages.DocumentText(), "{\\rtf1\\'b7 x\\page}");
    std::filesystem::remove_all(folder);
}

TEST_F(Merge, TemplateWithoutBodyMarkerIsRefused)
{
    merge.SetPageText("{\\rtf1 no marker}");
    // StripTemplateHeader drops everything up to and including the first \'b7, and throws when
    // there is none; later markers stay in the body.
    EXPECT_THROW(merge.StripTemplateHeader(), std::runtime_error);
    merge.SetPageText("{\\rtf1{\\fonttbl}\\'b7 body \\'b7 x}");
    merge.StripTemplateHeader();
    EXPECT_EQ(merge.PageText(), " body \\'b7 x}");
}

TEST(WorkList, TextRoundTripsLines)
{
    TAnswer answers;
    HalfEmMeasurer measurer;
    RtfMerge merge(answers, measurer, ".");
    merge.SetWorkListText("a\r\nb\nc\rd\r\n");
    // CRLF, lone LF and lone CR each end a line, a final line end adds no empty line, and
    // WorkListText ends every line with CRLF.
    EXPECT_EQ(merge.WorkList(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(merge.WorkListText(), "a\r\nb\r\nc\r\nd\r\n");
}

TEST(WorkList, EveryLineEndsInCrLf)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\r", "a\r\n"},
        {"a\n", "a\r\n"},
        {"\r", "\r\n"},
        {"\n\r", "\r\n\r\n"},
        {"a\r\r\nb", "a\r\n\r\nb\r\n"},
        {"a\r\n\r", "a\r\n\r\n"},
    };
    // A CR followed by LF counts as one line end and any other CR or LF as one each, so "\n\r"
    // gives two; a last line without an end gets CRLF, and empty text stays empty.
    for (const auto &[text, normal] : cases)
        EXPECT_EQ(NormalizeLineEnds(text), normal) << text;
}

} // namespace
