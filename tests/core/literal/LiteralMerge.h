/*
 * A reference model of the template merge, checked against the program's merge. A Merge holds
 * three texts: the work list of template lines, the page text under substitution, and the
 * assembled document. StartDocument loads the first page's template and merges it. Each AppendPage
 * loads a further template, merges it, strips its header and joins it to the document before the
 * document's closing brace. TransferDocument reads the page's field widths, then TransferAnswers
 * scans for placeholders and InsertString replaces each one. The current font size and Wingdings
 * font selector are tracked across that scan.
 */
#pragma once

// The template merge and document assembly walked exactly as described: every
// substitution erases and inserts in the page text, the work list is split
// into lines and joined again around every step, and page data lines are read
// through streams. Kept to check the program's own merge against, not for use.

#include "core/answers/Answers.h"
#include "core/check/CasePlaces.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"
#include "core/output/FitText.h"
#include "core/output/PrtSend.h"
#include "core/output/RtfMerge.h"
#include "core/output/TextMeasurer.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvox::literal {

namespace merge_detail {

// The characters that may follow a placeholder's opening slash, as in "/$12/". Each one picks how
// InsertString prints the answer.
constexpr std::string_view kMarkers = "*<#+$@%^&";
// The escaped middle dot. Everything up to and including it is the template header that appended
// pages drop.
constexpr std::string_view kBodyMarker = "\\'b7";

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through untouched.
inline std::string ToUpper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Allows one leading '+', which from_chars rejects on its own. The whole view must be consumed, so
// "12a" and "" both fail.
inline bool ReadsAsInt(std::string_view s, int &value)
{
    if (s.empty())
        return false;
    const char *first = s.data();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

inline bool ReadsAsReal(std::string_view s, double &value)
{
    if (s.empty())
        return false;
    const char *first = s.data();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// Overridden answers print in colour 1 and then switch back to colour 0.
inline std::string Marked(bool overridden, std::string text)
{
    return overridden ? "\\cf1 " + text + "\\cf0 " : text;
}

// Binary mode keeps "\r\n" line ends intact for SetWorkListText to split on.
inline std::string ReadWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file \"" + path + "\".");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pops trailing line breaks, spaces and any character in extra until exactly one closing brace has
// been removed. Any other character stops it with nothing more removed; for example, "x}\r\n"
// becomes "x".
inline void TrimDocumentEnd(std::string &text, std::string_view extra)
{
    while (!text.empty()) {
        const char c = text.back();
        if (c == '}') {
            text.pop_back();
            return;
        }
        if (c == '\n' || c == '\r' || c == ' ' || extra.find(c) != std::string_view::npos)
            text.pop_back();
        else
            return;
    }
}

inline std::string LocateOrThrow(const std::string &folder, const std::string &name)
{
    std::string path = FindFileIgnoringCase(folder, name);
    // An empty result means no name matched in any letter case.
    if (path.empty())
        throw std::runtime_error("Cannot open file \"" + (std::filesystem::path(folder) / name).string() + "\".");
    return path;
}

} // namespace merge_detail

inline std::string RtfEscape(const std::string &utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const auto unicode = [&out](long value) {
        out += "\\u" + std::to_string(value > 32767 ? value - 65536 : value) + "?";
    };
    for (const char32_t cp : Utf8ToCodePoints(utf8)) {
        if (cp == U'\\' || cp == U'{' || cp == U'}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 128) {
            out += static_cast<char>(cp);
        } else if (cp <= 0xFFFF) {
            unicode(static_cast<long>(cp));
        } else {
            const char32_t v = cp - 0x10000;
            unicode(static_cast<long>(0xD800 + (v >> 10)));
            unicode(static_cast<long>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

// Sizes are RTF half-points. It tries 28, 26 and so on down to 12, skipping sizes above the
// current one, and takes the first whose width divided by 0.76 stays under the limit. A width of 0
// means no limit and no size prefix. With the fixed measurer at 96 pixels per inch, 20 characters
// at size 24 measure 144, and 144 / 0.76 ≈ 189.5 < 192 for a 2-inch field, so the result is "\fs24
// " plus the text.
inline std::string ReduceToFit(const std::string &text, int currentSize, double widthInches,
                               const TextMeasurer &measurer)
{
    if (widthInches == 0)
        return text;
    const double pixelsPerInch = Platform().PixelsPerInch;
    const double limit = widthInches * pixelsPerInch;
    for (int size = 28; size >= 12; size -= 2) {
        if (size > currentSize)
            continue;
        // The measurer works in 96-per-inch pixels, so its width is rescaled to the platform's
        // pixels per inch before the comparison.
        const double width = measurer.TextWidth(text, "Arial", size / 2.0) * pixelsPerInch / 96.0;
        if (width / 0.76 < limit)
            return "\\fs" + std::to_string(size) + " " + text;
    }
    return "REDUCE TEXT";
}

// Each non-blank line gives the width of the field numbered by its position, and needs seven
// numbers. Lines of kind 4 multiply the fifth by the sixth, so "3 4 0 0 2 1.5 0" gives 3.0.
// Trailing blank lines are dropped first. Any other short or unreadable line raises 21011 and
// leaves no widths.
inline bool ReadFieldWidths(const std::string &path, std::vector<double> &widths)
{
    using namespace merge_detail;
    std::istringstream in(ReadWholeFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();

    widths.clear();
    for (const std::string &line : lines) {
        std::istringstream words(line);
        std::vector<std::string> w;
        // Words after the seventh are never read.
        for (std::string word; w.size() < 7 && words >> word;)
            w.push_back(word);
        int i0 = 0, kind = 0, i2 = 0, i6 = 0;
        double r3 = 0, multiplier = 0, width = 0;
        if (w.size() < 7 || !ReadsAsInt(w[0], i0) || !ReadsAsInt(w[1], kind) || !ReadsAsInt(w[2], i2) ||
            !ReadsAsReal(w[3], r3) || !ReadsAsReal(w[4], multiplier) || !ReadsAsReal(w[5], width) ||
            !ReadsAsInt(w[6], i6)) {
            ErrorMessage(21011);
            widths.clear();
            return false;
        }
        widths.push_back(kind == 4 ? multiplier * width : width);
    }
    return true;
}

class Merge final {
public:
    Merge(const TAnswer &answers, const TextMeasurer &measurer, std::string dataFolder)
        : m_answers(answers), m_measurer(measurer), m_dataFolder(std::move(dataFolder))
    {
    }

    bool UseWingdings = false;

    void StartDocument(const std::string &templateFolder, int templateNumber)
    {
        // The number given names the template file and is also the page type whose copy-0 answers
        // fill it. The first page keeps its header.
        LoadIntoWorkList(merge_detail::LocateOrThrow(templateFolder, "Page" + std::to_string(templateNumber) + ".rtf"));
        TransferDocument(templateNumber, 0);
        m_documentText = WorkListText();
    }

    void AppendPage(int pageType, int copy, const std::string &templateFolder)
    {
        m_workList.clear();
        const int n = TemplateNumber(pageType, copy);
        LoadIntoWorkList(merge_detail::LocateOrThrow(templateFolder, "PAGE" + std::to_string(n) + ".RTF"));
        TransferDocument(pageType, copy);
        m_pageText = WorkListText();
        // The order matters. The header is dropped, "\page " is put in front, and the page's final
        // brace is removed. The document's final brace, and any apostrophes trailing it, are
        // removed before the page is appended and one brace closes both.
        StripTemplateHeader();
        m_pageText.insert(0, "\\page ");
        merge_detail::TrimDocumentEnd(m_pageText, "");
        merge_detail::TrimDocumentEnd(m_documentText, "'");
        m_documentText += m_pageText + "}";
    }

    void StripTemplateHeader()
    {
        const std::size_t at = m_pageText.find(merge_detail::kBodyMarker);
        if (at == std::string::npos)
            throw std::runtime_error("The template has no body marker \\'b7; its header cannot be removed.");
        m_pageText.erase(0, at + merge_detail::kBodyMarker.size());
    }

    // When the widths file fails to read, the work list is left unmerged. Otherwise the merged
    // page text is split back into work-list lines.
    void TransferDocument(int pageType, int copy)
    {
        const int n = TemplateNumber(pageType, copy);
        std::vector<double> widths;
        if (!ReadFieldWidths(merge_detail::LocateOrThrow(m_dataFolder, "PAGE" + std::to_string(n) + ".DAT"), widths))
            return;
        m_pageText = WorkListText();
        TransferAnswers(pageType, copy, widths);
        SetWorkListText(m_pageText);
    }

    // Placeholders take the form slash, marker, one to three digits, slash. Line breaks at each
    // position read are erased first, so a placeholder split across template lines, such as
    // "/$1\r\n2/", still reads as field 12. Anything that does not match moves the scan on by one
    // character.
    void TransferAnswers(int pageType, int copy, const std::vector<double> &widths)
    {
        using namespace merge_detail;
        m_wingdingsSelector = FindWingdingsFont();
        const int highest = FieldsPerPage(pageType);
        std::string &t = m_pageText;
        std::size_t i = 0;
        const auto at = [this, &t](std::size_t p, char &c) {
            if (p >= t.size())
                return false;
            RemoveLineBreaksAt(p);
            if (p >= t.size())
                return false;
            c = t[p];
            return true;
        };
        while (i + 4 < t.size()) {
            // The size is tracked at every position, so a fitted answer can restore the size in
            // effect where its placeholder stood.
            TrackFontSize(i);
            if (t[i] != '/') {
                ++i;
                continue;
            }
            char marker = 0, d1 = 0, d2 = 0, d3 = 0, close = 0;
            if (!at(i + 1, marker))
                break;
            if (kMarkers.find(marker) == std::string_view::npos) {
                ++i;
                continue;
            }
            if (!at(i + 2, d1))
                break;
            if (!at(i + 3, d2))
                break;
            int field = -1;
            std::size_t length = 0;
            if (IsDigit(d1) && d2 == '/') {
                field = d1 - '0';
                length = 4;
            } else if (IsDigit(d1) && IsDigit(d2)) {
                if (!at(i + 4, d3))
                    break;
                if (d3 == '/') {
                    field = (d1 - '0') * 10 + (d2 - '0');
                    length = 5;
                } else if (IsDigit(d3) && at(i + 5, close) && close == '/') {
                    field = (d1 - '0') * 100 + (d2 - '0') * 10 + (d3 - '0');
                    length = 6;
                }
            }
            if (field < 0) {
                ++i;
                continue;
            }
            // A field beyond the page type's answers stops the whole merge with an exception.
            if (field > highest)
                throw std::runtime_error("The template of page type " + std::to_string(pageType) + " asks for field " +
                                         std::to_string(field) + ", beyond the page's answers.");
            // Fields with no width line get 0, which ReduceToFit treats as no limit.
            const double width = static_cast<std::size_t>(field) < widths.size() ? widths[field] : 0.0;
            // The scan skips past the inserted text, so an answer that contains a slash is never
            // read as a placeholder.
            i += InsertString(pageType, copy, field, marker, width, i, length);
        }
    }

    std::size_t InsertString(int pageType, int copy, int field, char marker, double width, std::size_t position,
                             std::size_t length)
    {
        using merge_detail::Marked;
        m_pageText.erase(position, length);
        const std::string &answer = m_answers.Get(pageType, copy, field);
        const bool overridden = m_answers.OvRide(pageType, copy, field);
        const bool listingPage = pageType == 12 || pageType == 24;
        std::string printed;
        switch (marker) {
        case '$':
        case '@': {
            // On listing pages 12 and 24 a blank amount prints nothing, so empty listing lines
            // stay empty. '$' prints two decimals and shows the override colour; '@' prints whole
            // numbers without it.
            const std::string s = RemoveCommasAndSigns(answer);
            if (!(s.empty() && listingPage)) {
                // A text that is not a number is reported with the field it stands in.
                double value = 0;
                // An answer that does not read as a number goes to Str2Float_2 as typed, together
                // with the place of its field.
                if (!TryReadNumber(s, value))
                    value = Str2Float_2(answer, FieldPlace(pageType, copy, field));
                else
                    value = Str2Float_2(s);
                printed = marker == '$' ? Marked(overridden, FormatFixed(value, 12, 2, true))
                                        : FormatFixed(value, 8, 0, true);
            }
            break;
        }
        case '%':
            if (!answer.empty()) {
                double value = 0;
                if (!TryReadNumber(answer, value))
                    value = Str2Float_P(answer, FieldPlace(pageType, copy, field));
                // The stored fraction is scaled, so 0.125 is formatted as 12.5 with three decimals
                // and a percent sign, with leading spaces trimmed.
                printed = Marked(overridden, TrimLeading(FormatFixed(value * 100, 11, 3, true)) + "%");
            }
            break;
        case '#':
        case '+': printed = Marked(overridden, RtfEscape(answer)); break;
        case '^': printed = Marked(overridden, RtfEscape(LongDateText(answer))); break;
        case '&': printed = CheckBoxText(pageType, answer); break;
        case '*':
        case '<': {
            // When the fitted text ends with the answer, only the answer part is escaped and any
            // size prefix is kept. "REDUCE TEXT" passes through as it is. The trailing \fs
            // restores the current size for the text that follows.
            const std::string fitted = literal::ReduceToFit(answer, m_currentFontSize, width, m_measurer);
            std::string escaped = fitted;
            if (fitted.size() >= answer.size() &&
                fitted.compare(fitted.size() - answer.size(), answer.size(), answer) == 0)
                escaped = fitted.substr(0, fitted.size() - answer.size()) + RtfEscape(answer);
            printed = Marked(overridden, escaped + "\\fs" + std::to_string(m_currentFontSize) + " ");
            break;
        }
        default: break;
        }
        m_pageText.insert(position, printed);
        return printed.size();
    }

    // Looks only when "Wingdings" appears at all. It walks the \f<digits> entries after "fonttbl"
    // and returns "\fN " for the first entry naming Wingdings in any letter case, or "" when none
    // is found. Control words such as \froman, with no digits after \f, are stepped over.
    std::string FindWingdingsFont() const
    {
        using namespace merge_detail;
        const std::string &t = m_pageText;
        if (t.find("Wingdings") == std::string::npos)
            return std::string();
        const std::size_t table = t.find("fonttbl");
        if (table == std::string::npos)
            return std::string();
        std::size_t p = table + 7;
        while (p + 3 < t.size()) {
            const std::size_t f = t.find("\\f", p);
            if (f == std::string::npos || f + 3 >= t.size())
                return std::string();
            std::size_t q = f + 2;
            while (q < t.size() && IsDigit(t[q]))
                ++q;
            if (q == f + 2) {
                p = f + 2;
                continue;
            }
            const std::string number = t.substr(f + 2, q - f - 2);
            const std::size_t semicolon = t.find(';', q);
            // An entry runs to its semicolon, but never more than 100 characters past its number.
            // With no semicolon left, it runs to the end of the text.
            const std::size_t entryEnd = semicolon == std::string::npos ? t.size() : std::min(semicolon + 1, q + 100);
            if (ToUpper(t.substr(q, entryEnd - q)).find("WINGDINGS") != std::string::npos)
                return "\\f" + number + " ";
            p = entryEnd;
        }
        return std::string();
    }

    void TrackFontSize(std::size_t i)
    {
        const std::string &t = m_pageText;
        // It needs at least seven characters from i, starting "\fs" and a digit.
        if (i + 7 <= t.size() && t.compare(i, 3, "\\fs") == 0 && merge_detail::IsDigit(t[i + 3]))
            m_currentFontSize = GetNumFromText(i + 3);
    }

    // Reads up to a space, backslash, brace or line break, reparsing the growing prefix at each
    // character and keeping the last value that reads. For "24 ", 2 is read and then 24. Each
    // prefix that fails raises 21060. A position within four characters of the end raises 21070
    // and gives -1.
    int GetNumFromText(std::size_t p)
    {
        const std::string &t = m_pageText;
        if (p + 4 >= t.size()) {
            ErrorMessage(21070);
            return -1;
        }
        int result = -1;
        for (std::size_t q = p; q < t.size() && std::string_view(" \\{}\r\n").find(t[q]) == std::string_view::npos;
             ++q) {
            int value = 0;
            if (merge_detail::ReadsAsInt(std::string_view(t).substr(p, q - p + 1), value))
                result = value;
            else
                ErrorMessage(21060);
        }
        return result;
    }

    // Every line, the last one included, is followed by "\r\n".
    std::string WorkListText() const
    {
        std::string text;
        for (const std::string &line : m_workList)
            text += line + "\r\n";
        return text;
    }

    // Splits on "\r\n", a lone '\r' or a lone '\n'. A final line break adds no empty line, and an
    // empty text gives an empty list.
    void SetWorkListText(const std::string &text)
    {
        m_workList.clear();
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string::npos) {
                m_workList.push_back(text.substr(start));
                break;
            }
            m_workList.push_back(text.substr(start, end - start));
            start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }

    void LoadIntoWorkList(const std::string &path) { SetWorkListText(merge_detail::ReadWholeFile(path)); }

    const std::vector<std::string> &WorkList() const { return m_workList; }
    const std::string &PageText() const { return m_pageText; }
    void SetPageText(std::string text) { m_pageText = std::move(text); }
    const std::string &DocumentText() const { return m_documentText; }
    int CurrentFontSize() const { return m_currentFontSize; }
    void SetCurrentFontSize(int halfPoints) { m_currentFontSize = halfPoints; }
    const std::string &WingdingsSelector() const { return m_wingdingsSelector; }

private:
    std::string CheckBoxText(int pageType, const std::string &answer) const
    {
        // Only an answer of exactly "X" counts as ticked.
        const bool ticked = answer == "X";
        const std::string restore =
            "\\fs" + std::to_string(m_currentFontSize) + (pageType == 15 || pageType == 16 ? "\\f4 " : "\\f0 ");
        if (UseWingdings && !m_wingdingsSelector.empty())
            return m_wingdingsSelector + "\\fs24 " + (ticked ? "x" : "o") + restore;
        // Without Wingdings it uses the Unicode ballot boxes U+2612 (ticked) and U+2610 (empty).
        return std::string("\\fs24 ") + (ticked ? "\\u9746?" : "\\u9744?") + restore;
    }

    void RemoveLineBreaksAt(std::size_t position)
    {
        while (position < m_pageText.size() && (m_pageText[position] == '\r' || m_pageText[position] == '\n'))
            m_pageText.erase(position, 1);
    }

    const TAnswer &m_answers;
    const TextMeasurer &m_measurer;
    std::string m_dataFolder;
    std::vector<std::string> m_workList;
    std::string m_pageText;
    std::string m_documentText;
    // 24 half-points, so 12 points until a \fs is seen.
    int m_currentFontSize = 24;
    std::string m_wingdingsSelector;
};

// Returns false with nothing merged when no page is selected. Otherwise the first selected page
// starts the document and the rest are appended in order.
inline bool AssembleDocument(Merge &merge, const FormSelection &ticked, const TAnswer &answers,
                             const std::string &templateFolder)
{
    const std::vector<PageCopy> pages = SelectedPages(ticked, answers);
    if (pages.empty())
        return false;
    merge.StartDocument(templateFolder, pages.front().PageType);
    for (std::size_t k = 1; k < pages.size(); ++k)
        merge.AppendPage(pages[k].PageType, pages[k].Copy, templateFolder);
    return true;
}

} // namespace kelvox::literal
