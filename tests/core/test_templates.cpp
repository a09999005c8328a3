// The shipped templates and page data files, checked for what the merge relies on.

#include "core/answers/Answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace kelvox;
namespace fs = std::filesystem;

namespace {

// Every page type that must ship both a template and a page data file;
// EveryPrintedPageHasItsTemplateAndPageData checks each number as listed.
const std::vector<int> kPrintedPageTypes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                            14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28};

// The characters that may follow "/" to open a variable; ReadVariables treats a "/" followed by
// anything else as ordinary text.
const std::string kMarkers = "*<#+$@%^&";
// The RTF escape each template must hold exactly once. Everything up to and including it is the
// header shared with the first page; everything after it is the body that is appended.
const std::string kEscape = "\\'b7";

// Root of the installed program files, fixed at build time by KELVOX_PROGRAM_DIR; templates sit
// under RTF and page data under DAT.
fs::path ProgramDir()
{
    return fs::path(KELVOX_PROGRAM_DIR);
}

// Reads raw bytes, so "\r\n" stays as written. A file that cannot be opened yields an empty
// string, which later checks report as a failure rather than throwing.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One variable found by ReadVariables. text.substr(pos, end - pos) is the whole "/marker digits/"
// span, including any line breaks inside it.
struct Variable {
    size_t pos; // of the opening "/"
    size_t end; // one past the closing "/"
    char marker;
    int field;
};

// Reads the variables the way the merge does: line breaks inside a variable do
// not count. A "/" and a marker not followed by digits and a "/" is reported.
std::vector<Variable> ReadVariables(const std::string &text, std::vector<std::string> &faults)
{
    std::vector<Variable> vars;
    auto skipBreaks = [&](size_t p) {
        while (p < text.size() && (text[p] == '\r' || text[p] == '\n'))
            ++p;
        return p;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '/')
            continue;
        size_t p = skipBreaks(i + 1);
        // A "/" without a marker after it is plain text and not a fault; only a marker that fails
        // to close is reported.
        if (p >= text.size() || kMarkers.find(text[p]) == std::string::npos)
            continue;
        const char marker = text[p];
        std::string digits;
        p = skipBreaks(p + 1);
        // At most three digits are taken. A fourth digit then stands where the closing "/" must
        // be, so "/#1234/" is reported.
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])) && digits.size() < 3) {
            digits += text[p];
            p = skipBreaks(p + 1);
        }
        // Reported cases: no digits ("/#x/"), text ending too soon ("/&1"), no closing "/", or a
        // leading zero in two or more digits ("/#07/"). A lone "/#0/" passes.
        if (digits.empty() || p >= text.size() || text[p] != '/' || (digits.size() > 1 && digits[0] == '0')) {
            faults.push_back("malformed variable at " + std::to_string(i) + ": " + text.substr(i, 8));
            continue;
        }
        vars.push_back({i, p + 1, marker, std::stoi(digits)});
        // The scan resumes after the closing "/", so that slash cannot open another variable.
        i = p;
    }
    return vars;
}

// Brace depth before each character, escaped braces and backslashes excluded.
std::vector<int> Depths(const std::string &text)
{
    // One entry longer than the text, so depth[text.size()] holds the depth after the last
    // character; 0 there means the braces balance.
    std::vector<int> depth(text.size() + 1, 0);
    int d = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        depth[i] = d;
        // A backslash and the character after it share the current depth and are skipped together,
        // so "\{", "\}" and "\\" never change the count.
        if (text[i] == '\\' && i + 1 < text.size()) {
            depth[i + 1] = d;
            ++i;
            continue;
        }
        if (text[i] == '{')
            ++d;
        else if (text[i] == '}')
            --d;
    }
    depth[text.size()] = d;
    return depth;
}

// The Wingdings font number, looked for the way the merge looks for it.
int WingdingsFont(const std::string &text)
{
    // Returns -1 unless the name occurs somewhere and a font table exists. The search for "\f"
    // starts at "fonttbl".
    if (text.find("Wingdings") == std::string::npos)
        return -1;
    size_t p = text.find("fonttbl");
    if (p == std::string::npos)
        return -1;
    // Each "\f" is read as a font number of up to three digits, and its entry runs to the next
    // ';'. In "{\f0\fswiss Arial;}{\f12\fnil Wingdings;}", the entry "\fswiss Arial;" does not
    // match, the scan resumes after its ';', and "\f12" gives 12.
    while ((p = text.find("\\f", p)) != std::string::npos && p + 3 < text.size()) {
        p += 2;
        int number = text[p] - '0';
        ++p;
        for (int k = 0; k < 2 && std::isdigit(static_cast<unsigned char>(text[p])); ++k, ++p)
            number = number * 10 + (text[p] - '0');
        const size_t semi = text.find(';', p);
        // An entry longer than 100 characters ends the search with -1 instead of reading on into
        // later groups.
        if (semi == std::string::npos || semi - p > 100)
            return -1;
        std::string entry = text.substr(p, semi + 1 - p);
        // Uppercased so the name matches in any letter case.
        std::transform(entry.begin(), entry.end(), entry.begin(), ::toupper);
        if (entry.find("WINGDINGS") != std::string::npos)
            return number;
        p = semi + 1;
    }
    return -1;
}

// Field widths of a page data file, or an explanation of the first bad line.
std::map<int, double> ReadWidths(const std::string &data, std::string &fault)
{
    // Keyed by line number from 0, which is the field number used by the template's variables.
    std::map<int, double> widths;
    std::istringstream in(data);
    std::string line;
    int k = 0;
    while (std::getline(in, line)) {
        // Drops the CR that getline leaves on CRLF files.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream fields(line);
        long a, kind, c, g;
        double d, multiplier, width;
        // Each line must read as seven numbers. The second gives the kind, the fifth a multiplier
        // and the sixth a width. A line that does not read stops the reading: the widths read so
        // far are returned with a fault naming that line.
        if (!(fields >> a >> kind >> c >> d >> multiplier >> width >> g)) {
            fault = "line " + std::to_string(k) + " does not read: " + line;
            return widths;
        }
        // For kind 4 the width is the product: multiplier 2.0 and width 1.5 give 3.0. Any other
        // kind takes the sixth number as it stands.
        widths[k] = kind == 4 ? multiplier * width : width;
        ++k;
    }
    // More than 401 lines is reported, but all widths are still returned.
    if (k > 401)
        fault = "more than 401 lines";
    return widths;
}

// One shipped template: its number from the file name, its RTF text, and the matching DAT text
// (empty when that file is missing).
struct Template {
    int number = -1;
    std::string rtf;
    std::string dat;
};

std::vector<Template> ShippedTemplates()
{
    std::vector<Template> all;
    // Only files in the RTF folder named PAGE*.RTF are taken. stoi reads the leading digits of the
    // rest of the name, so "PAGE12.RTF" gives 12.
    for (const auto &entry : fs::directory_iterator(ProgramDir() / "RTF")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("PAGE", 0) != 0 || entry.path().extension() != ".RTF")
            continue;
        Template t;
        t.number = std::stoi(name.substr(4));
        t.rtf = ReadAll(entry.path());
        t.dat = ReadAll(ProgramDir() / "DAT" / ("PAGE" + std::to_string(t.number) + ".DAT"));
        all.push_back(std::move(t));
    }
    // Sorted by number, so the instances run in a fixed order whatever order the directory lists
    // them in.
    std::sort(all.begin(), all.end(), [](const Template &a, const Template &b) { return a.number < b.number; });
    return all;
}

// Lets googletest print a parameter as "PAGE" and its number, instead of dumping its RTF text into
// failure messages.
void PrintTo(const Template &t, std::ostream *os)
{
    *os << "PAGE" << t.number;
}

class ShippedTemplate : public ::testing::TestWithParam<Template> {};

TEST_P(ShippedTemplate, IsAsciiRtfWithBalancedBraces)
{
    const std::string &rtf = GetParam().rtf;
    // The text must start with "{\rtf1" at offset 0.
    ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // Every byte must be 7-bit.
    EXPECT_TRUE(std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    const auto depth = Depths(rtf);
    // The depth never goes below zero before the end, so no "}" comes without its "{".
    EXPECT_GE(*std::min_element(depth.begin(), depth.end() - 1), 0);
    const size_t last = rtf.find_last_not_of(" \r\n");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(rtf[last], '}');
    // depth[last] is the depth just before the final "}", so 1 means that brace closes the
    // outermost group.
    EXPECT_EQ(depth[last], 1) << "the last brace must close the document";
    EXPECT_EQ(depth[rtf.size()], 0);
    // Every position from 1 to last - 1 lies inside the document group, so the group opened at
    // offset 0 is never closed and reopened.
    for (size_t i = 1; i < last; ++i)
        ASSERT_GT(depth[i], 0) << "document group closed early at " << i;
}

TEST_P(ShippedTemplate, SharesTheHeaderAndHoldsTheEscapeOnceBeforeTheBody)
{
    const std::string &rtf = GetParam().rtf;
    const size_t escape = rtf.find(kEscape);
    ASSERT_NE(escape, std::string::npos);
    EXPECT_EQ(rtf.find(kEscape, escape + 1), std::string::npos) << "escape more than once";
    // Appending cuts the page through the escape: what is left must still nest
    // inside the first page's document group.
    EXPECT_EQ(Depths(rtf)[escape], 1);
    const std::string header = rtf.substr(0, escape + kEscape.size());
    // The colour table and the paper size of 12240 by 15840 twips must both be in the header.
    EXPECT_LT(header.find("{\\colortbl"), escape);
    EXPECT_LT(header.find("\\paperw12240\\paperh15840"), escape);

    std::vector<std::string> faults;
    const auto vars = ReadVariables(rtf, faults);
    // Each variable must sit in the body, since the header is not merged.
    for (const auto &v : vars)
        EXPECT_GT(v.pos, escape) << "variable in the header";

    const std::string first = ReadAll(ProgramDir() / "RTF" / "PAGE1.RTF");
    // PAGE1's own header, cut at its escape in the same way, must equal this one byte for byte.
    EXPECT_EQ(header, first.substr(0, first.find(kEscape) + kEscape.size()))
        << "later pages are read under the first page's header";
}

// Positions of a control word (not of longer words it begins), in order.
std::vector<size_t> Words(const std::string &rtf, const std::string &word, size_t from = 0)
{
    std::vector<size_t> at;
    // A match is kept only if the next character is not a letter, so "\par" skips "\pard" and
    // "\cell" skips "\cellx". A digit may follow, so "\fs" matches "\fs20".
    for (size_t p = rtf.find(word, from); p != std::string::npos; p = rtf.find(word, p + 1)) {
        const size_t end = p + word.size();
        if (end >= rtf.size() || !std::isalpha(static_cast<unsigned char>(rtf[end])))
            at.push_back(p);
    }
    return at;
}

// A later page is joined as "\page " + its body, right after the previous
// body's end: a break that lands in a table cell or in the foot line's frame
// is lost, and the two pages run together.
TEST_P(ShippedTemplate, LaterPagesBreakOutsideTablesAndFrames)
{
    const std::string &rtf = GetParam().rtf;
    const size_t body = rtf.find(kEscape) + kEscape.size();
    const auto pars = Words(rtf, "\\par", body);
    ASSERT_FALSE(pars.empty());
    for (const char *word : {"\\trowd", "\\intbl", "\\pvpg", "\\posy"}) {
        const auto at = Words(rtf, word, body);
        // No table row, in-table paragraph or frame position may start before the body's first
        // "\par", so the "\page " joined in front of the body stays outside them.
        EXPECT_TRUE(at.empty() || at.front() > pars.front()) << word << " before the first paragraph ends";
    }
    // After the last "\par", a "\pard" must reset paragraph properties, and no "\row" may close a
    // table there.
    EXPECT_FALSE(Words(rtf, "\\pard", pars.back()).empty())
        << "the body ends inside its last paragraph's frame or table";
    EXPECT_TRUE(Words(rtf, "\\row", pars.back()).empty());
}

TEST_P(ShippedTemplate, HasAWingdingsFontAndTheColoursItUses)
{
    const std::string &rtf = GetParam().rtf;
    const int wingdings = WingdingsFont(rtf);
    ASSERT_GE(wingdings, 0);
    EXPECT_NE(wingdings, 0) << "font 0 is the body face restored after a check box";
    EXPECT_NE(wingdings, 4) << "font 4 is the body face restored on Forms 19.0 and 19.01";
    const size_t table = rtf.find("{\\colortbl");
    // The colour table runs to its first "}". Each entry ends with ';', so three semicolons cover
    // auto and colours 1 and 2.
    const std::string colours = rtf.substr(table, rtf.find('}', table) - table);
    EXPECT_GE(std::count(colours.begin(), colours.end(), ';'), 3)
        << "auto, colour 1 (overridden answers) and colour 2 (answers)";
}

TEST_P(ShippedTemplate, VariablesAreWellFormedAndWithinThePage)
{
    const Template &t = GetParam();
    std::vector<std::string> faults;
    const auto vars = ReadVariables(t.rtf, faults);
    for (const auto &f : faults)
        ADD_FAILURE() << f;
    EXPECT_FALSE(vars.empty());
    const int pageType = t.number;
    for (const auto &v : vars) {
        // The field number may not exceed the page's count from FieldsPerPage.
        EXPECT_LE(v.field, FieldsPerPage(pageType)) << v.marker << v.field;
        // The ten characters before the variable, or all of them when it starts nearer the
        // beginning.
        const std::string before = t.rtf.substr(v.pos >= 10 ? v.pos - 10 : 0, v.pos >= 10 ? 10 : v.pos);
        // A check box ('&') must follow exactly "\cf2\fs10 "; any other variable needs only "\cf2
        // " as the last five characters before it.
        const bool coloured = v.marker == '&' ? before == "\\cf2\\fs10 " : before.substr(before.size() - 5) == "\\cf2 ";
        EXPECT_TRUE(coloured) << v.marker << v.field << " not in colour 2: " << before;
        // "\cf0" must come straight after the closing "/" to reset the colour.
        EXPECT_EQ(t.rtf.compare(v.end, 4, "\\cf0"), 0) << v.marker << v.field;
    }
}

// A page starts at the size the previous page left; a fitted field reads the
// size in force, and one read at the check box's 5 points prints "REDUCE TEXT".
TEST_P(ShippedTemplate, SetsTheSizeBeforeEveryFittedField)
{
    const std::string &rtf = GetParam().rtf;
    const size_t body = rtf.find(kEscape) + kEscape.size();
    std::vector<std::string> faults;
    // Stays -1 until the body sets a size, so a fitted field that comes before any "\fs" fails.
    int size = -1;
    size_t scanned = body;
    // Reads each "\fs" followed by a digit between the last scanned position and upto; the last
    // one wins. \fs counts half points, so \fs24 is 12 points and the check box's \fs10 is 5.
    auto track = [&](size_t upto) {
        for (size_t p = rtf.find("\\fs", scanned); p != std::string::npos && p < upto; p = rtf.find("\\fs", p + 3)) {
            if (std::isdigit(static_cast<unsigned char>(rtf[p + 3])))
                size = std::stoi(rtf.substr(p + 3));
        }
        scanned = upto;
    };
    for (const auto &v : ReadVariables(rtf, faults)) {
        track(v.pos);
        if (v.marker == '*' || v.marker == '<') {
            // A fitted field needs at least \fs12, 6 points.
            EXPECT_GE(size, 12) << "fitted field " << v.field << " read at size " << size;
        }
        if (v.marker == '&') {
            EXPECT_EQ(size, 10) << "check box " << v.field;
        }
        // Moves past the variable's own text, so no "\fs" is read from inside it.
        scanned = v.end;
    }
}

TEST_P(ShippedTemplate, PageDataGivesEveryFittedFieldAWidth)
{
    const Template &t = GetParam();
    ASSERT_FALSE(t.dat.empty()) << "no page data file beside template " << t.number;
    std::string fault;
    const auto widths = ReadWidths(t.dat, fault);
    EXPECT_EQ(fault, "");
    std::vector<std::string> faults;
    for (const auto &v : ReadVariables(t.rtf, faults)) {
        if (v.marker != '*' && v.marker != '<')
            continue;
        const auto w = widths.find(v.field);
        ASSERT_NE(w, widths.end()) << "no width for fitted field " << v.field;
        // Widths are in inches and must lie above 0.2 and at most 7.0.
        EXPECT_GT(w->second, 0.2) << "field " << v.field;
        EXPECT_LE(w->second, 7.0) << "field " << v.field << " wider than the text";
    }
}

// The number after a control word at p (its name included), or `fallback`.
long NumberAfter(const std::string &rtf, const std::string &word, long fallback)
{
    // Only the first occurrence counts. stol reads an optional sign and the digits after the word,
    // so "\paperw12240" gives 12240.
    const auto at = Words(rtf, word);
    if (at.empty())
        return fallback;
    return std::stol(rtf.substr(at.front() + word.size()));
}

// The text a stretch of RTF prints: control words, control symbols and braces
// dropped.
std::string PrintedText(const std::string &rtf)
{
    std::string out;
    for (size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A control symbol. "\'" drops the backslash, the quote and two hex digits; "\~" is
        // dropped; any other, such as "\\" or "\{", prints its second character.
        if (i + 1 < rtf.size() && !std::isalpha(static_cast<unsigned char>(rtf[i + 1]))) {
            if (rtf[i + 1] == '\'')
                i += 2;
            else if (rtf[i + 1] != '~')
                out += rtf[i + 1];
            ++i;
            continue;
        }
        // A control word: its letters, an optional '-', its digits and one space that belongs to
        // it are all skipped, so "\fs20 x" prints "x".
        size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        if (j < rtf.size() && rtf[j] == '-')
            ++j;
        while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])))
            ++j;
        if (j < rtf.size() && rtf[j] == ' ')
            ++j;
        i = j - 1;
    }
    return out;
}

// How a template gives its fitted fields their room: each stands alone in a
// table cell, and the page data width of the field is the cell's width less
// its inner margins, in inches. No row runs past the right margin.
std::vector<std::string> RoomFaults(const std::string &rtf, const std::map<int, double> &widths)
{
    std::vector<std::string> faults;
    // Text width in twips, with defaults of 12240, 1800 and 1800 when a word is absent. For
    // example, 12240 - 1080 - 1080 = 10080, which is 7 inches.
    const double textWidth = static_cast<double>(NumberAfter(rtf, "\\paperw", 12240) -
                                                 NumberAfter(rtf, "\\margl", 1800) - NumberAfter(rtf, "\\margr", 1800));
    std::vector<std::string> ignored;
    size_t inCells = 0;
    // For each row, the definition runs from "\trowd" to its first "\pard", and the cells run from
    // there to "\row".
    for (const size_t row : Words(rtf, "\\trowd")) {
        const size_t end = rtf.find("\\row", row + 6);
        const size_t firstPar = rtf.find("\\pard", row);
        if (end == std::string::npos || firstPar == std::string::npos || firstPar > end) {
            faults.push_back("row at " + std::to_string(row) + " has no cells");
            continue;
        }
        const std::string def = rtf.substr(row, firstPar - row);
        // Each cell loses this gap on both sides.
        const double gaph = static_cast<double>(NumberAfter(def, "\\trgaph", 0));
        double left = static_cast<double>(NumberAfter(def, "\\trleft", 0));
        std::vector<double> rights;
        // stod reads the number after each "\cellx"; it is a right edge in twips.
        for (const size_t x : Words(def, "\\cellx"))
            rights.push_back(std::stod(def.substr(x + 6)));
        // Half a twip of tolerance on the last right edge.
        if (!rights.empty() && rights.back() > textWidth + 0.5)
            faults.push_back("row at " + std::to_string(row) + " runs past the right margin");

        const std::string body = rtf.substr(firstPar, end - firstPar);
        size_t from = 0;
        size_t k = 0;
        for (const size_t cell : Words(body, "\\cell")) {
            const std::string content = body.substr(from, cell - from);
            from = cell + 5;
            // A cell's room in inches is its right edge, less the previous edge, less both inner
            // margins. With \trgaph58 and \cellx1440 then \cellx4320, the second cell gives (4320
            // - 1440 - 116) / 1440 = 1.919. A cell beyond the last \cellx gets 0.
            const double room = k < rights.size() ? (rights[k] - left - 2 * gaph) / 1440.0 : 0.0;
            if (k < rights.size())
                left = rights[k];
            ++k;
            const auto vars = ReadVariables(content, ignored);
            for (const auto &v : vars) {
                if (v.marker != '*' && v.marker != '<')
                    continue;
                ++inCells;
                const std::string name = std::string(1, v.marker) + std::to_string(v.field);
                std::string rest = content;
                // Removes the variable and looks at what the rest of the cell would print; another
                // variable or any non-blank text makes the cell shared.
                rest.erase(v.pos, v.end - v.pos);
                if (vars.size() > 1 || PrintedText(rest).find_first_not_of(' ') != std::string::npos)
                    faults.push_back(name + " shares its cell");
                const auto w = widths.find(v.field);
                // The width must match the room within 0.006 inch: 1.92 against 1.919 passes,
                // while 1.5 fails.
                if (w == widths.end() || std::abs(w->second - room) > 0.006)
                    faults.push_back(name + " has width " + (w == widths.end() ? "none" : std::to_string(w->second)) +
                                     " for a room of " + std::to_string(room) + " in");
            }
        }
    }
    size_t fitted = 0;
    for (const auto &v : ReadVariables(rtf, ignored))
        fitted += v.marker == '*' || v.marker == '<';
    // Every fitted variable in the whole text must have been counted inside a cell; the difference
    // is reported.
    if (fitted != inCells)
        faults.push_back(std::to_string(fitted - inCells) + " fitted fields outside a table cell");
    return faults;
}

TEST_P(ShippedTemplate, FittedFieldsHaveTheRoomOfTheirLine)
{
    const Template &t = GetParam();
    std::string fault;
    const auto widths = ReadWidths(t.dat, fault);
    // If the page data does not read, the test stops before any widths are compared.
    ASSERT_EQ(fault, "");
    for (const std::string &f : RoomFaults(t.rtf, widths))
        ADD_FAILURE() << f;
}

std::string TemplateName(const ::testing::TestParamInfo<Template> &info)
{
    return "PAGE" + std::to_string(info.param.number);
}

// Runs each TEST_P once for every shipped template, named by TemplateName, for example PAGE12.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedTemplate, ::testing::ValuesIn(ShippedTemplates()), TemplateName);

TEST(Templates, EveryPrintedPageHasItsTemplateAndPageData)
{
    for (int n : kPrintedPageTypes) {
        EXPECT_TRUE(fs::exists(ProgramDir() / "RTF" / ("PAGE" + std::to_string(n) + ".RTF"))) << n;
        EXPECT_TRUE(fs::exists(ProgramDir() / "DAT" / ("PAGE" + std::to_string(n) + ".DAT"))) << n;
    }
}

TEST(Templates, CheckerCatchesTheFaultsItLooksFor)
{
    std::vector<std::string> faults;
    const auto vars = ReadVariables("a /#12/ b /*\r\n7/ c /#x/ d /&1", faults);
    ASSERT_EQ(vars.size(), 2u);
    EXPECT_EQ(vars[0].field, 12);
    EXPECT_EQ(vars[1].field, 7);
    EXPECT_EQ(faults.size(), 2u);

    EXPECT_EQ(WingdingsFont("{\\fonttbl{\\f0\\fswiss Arial;}{\\f12\\fnil Wingdings;}}"), 12);
    EXPECT_EQ(WingdingsFont("{\\fonttbl{\\f0\\fswiss Arial;}}"), -1);

    std::string fault;
    // The fourth value of the second line, "x", fails to read.
    ReadWidths("0 1 0 0.0 1.0 2.5 0\r\n1 1 0 x 1.0 2.5 0\r\n", fault);
    EXPECT_NE(fault, "");
    fault.clear();
    const auto w = ReadWidths("0 4 0 0.0 2.0 1.5 0\n", fault);
    EXPECT_DOUBLE_EQ(w.at(0), 3.0);

    // A 7-inch text; a 2-inch cell with 0.04-inch margins holds 1.92 inches.
    const std::string page = "\\paperw12240\\margl1080\\margr1080 ";
    const std::string row = "\\trowd\\trgaph58\\trleft0\\clvertalb\\cellx1440\\cellx4320\r\n"
                            "\\pard\\intbl Name\\cell\r\n\\pard\\intbl\\fs20 \\cf2 /*3/\\cf0 \\cell\r\n\\row ";
    // The first cell holds only the label "Name" and no variable; the second is the 1.92-inch
    // worked example.
    EXPECT_TRUE(RoomFaults(page + row, {{3, 1.92}}).empty());
    EXPECT_EQ(RoomFaults(page + row, {{3, 1.5}}).size(), 1u) << "narrower than its line";
    std::string shared = row;
    shared.replace(shared.find("/*3/"), 4, "Name /*3/");
    EXPECT_EQ(RoomFaults(page + shared, {{3, 1.92}}).size(), 1u) << "a label in the field's cell";
    std::string wide = row;
    wide.replace(wide.find("4320"), 4, "12000");
    // \cellx12000 passes the 10080-twip text width. The room, (12000 - 1440 - 116) / 1440 = 7.253,
    // still matches 7.25, so only the margin fault is raised.
    EXPECT_FALSE(RoomFaults(page + wide, {{3, 7.25}}).empty()) << "past the margin";
    // There is no row at all, so the single fitted field is counted outside a cell.
    EXPECT_EQ(RoomFaults(page + "\\pard /*3/\\par ", {{3, 1.0}}).size(), 1u) << "outside a cell";
}

} // namespace
