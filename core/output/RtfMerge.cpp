#include "core/output/RtfMerge.h"

#include "core/answers/Answers.h"
#include "core/check/CasePlaces.h"
#include "core/forms/FormCatalogue.h"
#include "core/messages/Messages.h"
#include "core/misc/Misc.h"
#include "core/output/FitText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace kelvox {

namespace fs = std::filesystem;

// The text of a template as the work list holds it, and every "/" in it and
// every font-size word the scan tracks, with the number it reads: a merge of
// the template looks only there.
struct LoadedTemplate final {
    // A number read from the text, and the message it raises so many times.
    struct Number {
        int Value = -1;
        std::uint16_t Complaint = 0;
        std::size_t Complaints = 0;
    };
    struct Stop {
        std::size_t At;
        Number Size; // of a font-size word
    };

    explicit LoadedTemplate(std::string_view content);

    std::string Text;
    std::vector<Stop> Stops;
    std::string Selector; // of its Wingdings font
};

namespace {

#ifdef _WIN32
constexpr bool kWingdingsReliable = true;
#else
constexpr bool kWingdingsReliable = false;
#endif

constexpr std::string_view kBodyMarker = "\\'b7";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsMarker(char c)
{
    switch (c) {
    case '*':
    case '<':
    case '#':
    case '+':
    case '$':
    case '@':
    case '%':
    case '^':
    case '&': return true;
    default: return false;
    }
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

std::string ToUpper(std::string s)
{
    for (char &c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string ToLower(std::string s)
{
    for (char &c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool ReadsAsInt(std::string_view s, int &value)
{
    if (s.empty())
        return false;
    const char *first = s.data();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ReadsAsReal(std::string_view s, double &value)
{
    if (s.empty())
        return false;
    const char *first = s.data();
    if (*first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// A line break ends a control word in RTF, as a blank does.
bool EndsNumber(char c)
{
    return c == ' ' || c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n';
}

using NumberReading = LoadedTemplate::Number;

// After every character the text read so far either reads as an integer,
// which becomes the value, or is a complaint (21060).
NumberReading ReadNumber(std::string_view t, std::size_t p)
{
    if (p + 4 >= t.size())
        return {-1, 21070, 1};
    NumberReading n{-1, 21060, 0};
    for (std::size_t q = p; q < t.size() && !EndsNumber(t[q]); ++q) {
        int value = 0;
        if (ReadsAsInt(t.substr(p, q - p + 1), value))
            n.Value = value;
        else
            ++n.Complaints;
    }
    return n;
}

int Raise(const NumberReading &n)
{
    for (std::size_t i = 0; i < n.Complaints; ++i)
        ErrorMessage(n.Complaint);
    return n.Value;
}

int NumberAt(std::string_view t, std::size_t p)
{
    return Raise(ReadNumber(t, p));
}

// The first "/" or "\fs" in [p, end), or end: the only places where the scan
// has anything to do. Eight characters at a time where words can be read so.
const char *NextStop(const char *p, const char *end)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kEach = 0x0101010101010101ULL;
        constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
        const auto load = [](const char *s) {
            std::uint64_t v;
            std::memcpy(&v, s, sizeof v);
            return v;
        };
        // The top bit of every byte of x that is zero, and no other bit.
        const auto zeros = [](std::uint64_t x) { return ~(((x & kLow) + kLow) | x | kLow); };
        for (; end - p >= 10; p += 8) {
            const std::uint64_t v = load(p);
            const std::uint64_t hits =
                zeros(v ^ (kEach * '/')) |
                (zeros(v ^ (kEach * '\\')) & zeros(load(p + 1) ^ (kEach * 'f')) & zeros(load(p + 2) ^ (kEach * 's')));
            if (hits)
                return p + std::countr_zero(hits) / 8;
        }
    }
    for (; p < end; ++p)
        if (*p == '/' || (*p == '\\' && end - p >= 3 && p[1] == 'f' && p[2] == 's'))
            return p;
    return end;
}

bool FontSizeAt(std::string_view t, std::size_t i)
{
    return i + 7 <= t.size() && t[i] == '\\' && t[i + 1] == 'f' && t[i + 2] == 's' && IsDigit(t[i + 3]);
}

void AppendInt(std::string &out, long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendMarked(std::string &out, bool overridden, std::string_view text)
{
    if (overridden)
        out += "\\cf1 ";
    out += text;
    if (overridden)
        out += "\\cf0 ";
}

bool AppendRtfEscapedCodePoints(std::string &out, std::string_view utf8)
{
    bool lineBreak = false;
    const auto unicode = [&out](long value) {
        out += "\\u";
        AppendInt(out, value > 32767 ? value - 65536 : value);
        out += '?';
    };
    for (const char32_t cp : Utf8ToCodePoints(std::string(utf8))) {
        if (cp == U'\\' || cp == U'{' || cp == U'}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 128) {
            out += static_cast<char>(cp);
            lineBreak = lineBreak || cp == U'\r' || cp == U'\n';
        } else if (cp <= 0xFFFF) {
            unicode(static_cast<long>(cp));
        } else {
            const char32_t v = cp - 0x10000;
            unicode(static_cast<long>(0xD800 + (v >> 10)));
            unicode(static_cast<long>(0xDC00 + (v & 0x3FF)));
        }
    }
    return lineBreak;
}

// The characters of an answer that go into the RTF as they are: ASCII but
// for "\", "{", "}" and the line breaks, which are noted.
constexpr std::array<bool, 256> kAsIs = [] {
    std::array<bool, 256> asIs{};
    for (std::size_t c = 0; c < 128; ++c)
        asIs[c] = true;
    asIs['\\'] = asIs['{'] = asIs['}'] = asIs['\r'] = asIs['\n'] = false;
    return asIs;
}();

// True when what it printed holds a line break.
bool AppendRtfEscaped(std::string &out, std::string_view utf8)
{
    const std::size_t start = out.size();
    bool lineBreak = false;
    std::size_t from = 0;
    for (std::size_t i = 0;; ++i) {
        while (i < utf8.size() && kAsIs[static_cast<unsigned char>(utf8[i])])
            ++i;
        if (i == utf8.size())
            break;
        if (static_cast<unsigned char>(utf8[i]) >= 128) {
            out.resize(start);
            return AppendRtfEscapedCodePoints(out, utf8);
        }
        if (IsLineBreak(utf8[i])) {
            lineBreak = true;
            continue;
        }
        out.append(utf8.substr(from, i - from));
        out += '\\';
        from = i;
    }
    out.append(utf8.substr(from));
    return lineBreak;
}

// The font-select word of the Wingdings font of a text's font table, or empty.
std::string WingdingsSelectorOf(std::string_view t)
{
    if (t.find("Wingdings") == std::string_view::npos)
        return std::string();
    const std::size_t table = t.find("fonttbl");
    if (table == std::string_view::npos)
        return std::string();
    std::size_t p = table + 7;
    while (p + 3 < t.size()) {
        const std::size_t f = t.find("\\f", p);
        if (f == std::string_view::npos || f + 3 >= t.size())
            return std::string();
        std::size_t q = f + 2;
        // Only a font number counts: "\froman", "\fcharset" and the like are skipped.
        while (q < t.size() && IsDigit(t[q]))
            ++q;
        if (q == f + 2) {
            p = f + 2;
            continue;
        }
        const std::string_view number = t.substr(f + 2, q - f - 2);
        const std::size_t semicolon = t.find(';', q);
        const std::size_t entryEnd = semicolon == std::string_view::npos ? t.size() : std::min(semicolon + 1, q + 100);
        if (ToUpper(std::string(t.substr(q, entryEnd - q))).find("WINGDINGS") != std::string::npos)
            return "\\f" + std::string(number) + " ";
        p = entryEnd;
    }
    return std::string();
}

// The blanks between the numbers of a page data line, as a stream reads them.
bool IsWordSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Seven numbers, then whatever follows them.
bool ParseWidthLine(std::string_view line, double &fieldWidth)
{
    std::string_view word[7];
    std::size_t p = 0;
    for (std::string_view &w : word) {
        while (p < line.size() && IsWordSpace(line[p]))
            ++p;
        if (p == line.size())
            return false;
        const std::size_t start = p;
        while (p < line.size() && !IsWordSpace(line[p]))
            ++p;
        w = line.substr(start, p - start);
    }
    int i0 = 0, kind = 0, i2 = 0, i6 = 0;
    double r3 = 0, multiplier = 0, width = 0;
    if (!ReadsAsInt(word[0], i0) || !ReadsAsInt(word[1], kind) || !ReadsAsInt(word[2], i2) ||
        !ReadsAsReal(word[3], r3) || !ReadsAsReal(word[4], multiplier) || !ReadsAsReal(word[5], width) ||
        !ReadsAsInt(word[6], i6))
        return false;
    fieldWidth = kind == 4 ? multiplier * width : width;
    return true;
}

} // namespace

LoadedTemplate::LoadedTemplate(std::string_view content)
    : Text(NormalizeLineEnds(content)), Selector(WingdingsSelectorOf(Text))
{
    const char *const begin = Text.data();
    const char *const end = begin + Text.size();
    for (const char *p = NextStop(begin, end); p != end; p = NextStop(p + 1, end)) {
        const auto at = static_cast<std::size_t>(p - begin);
        if (*p == '/')
            Stops.push_back({at, {}});
        else if (FontSizeAt(Text, at))
            Stops.push_back({at, ReadNumber(Text, at + 3)});
    }
}

std::string ReadWholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot open file \"" + path + "\".");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string NormalizeLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    const char *const end = text.data() + text.size();
    const auto next = [end](const char *from, char c) {
        const void *hit = std::memchr(from, c, static_cast<std::size_t>(end - from));
        return hit ? static_cast<const char *>(hit) : end;
    };
    const char *p = text.data();
    const char *cr = next(p, '\r');
    const char *lf = next(p, '\n');
    while (p < end) {
        const char *lineEnd = std::min(cr, lf);
        out.append(p, lineEnd);
        out += "\r\n";
        if (lineEnd == end)
            break;
        p = lineEnd + (lineEnd == cr && lf < end && lf == cr + 1 ? 2 : 1);
        if (cr < p)
            cr = next(p, '\r');
        if (lf < p)
            lf = next(p, '\n');
    }
    return out;
}

bool ParseFieldWidths(std::string_view content, std::vector<double> &widths)
{
    widths.clear();
    // Blank lines at the end are no fields; before a field they are unreadable.
    bool blankBefore = false;
    for (std::size_t start = 0; start < content.size();) {
        const std::size_t lf = content.find('\n', start);
        std::string_view line = content.substr(start, lf == std::string_view::npos ? lf : lf - start);
        start = lf == std::string_view::npos ? content.size() : lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            blankBefore = true;
            continue;
        }
        double width = 0;
        if (blankBefore || !ParseWidthLine(line, width)) {
            ErrorMessage(21011);
            widths.clear();
            return false;
        }
        widths.push_back(width);
    }
    return true;
}

std::string RtfEscape(const std::string &utf8)
{
    std::string out;
    out.reserve(utf8.size());
    AppendRtfEscaped(out, utf8);
    return out;
}

std::string FindFileIgnoringCase(const std::string &folder, const std::string &name)
{
    const fs::path exact = fs::path(folder) / name;
    std::error_code ec;
    if (fs::is_regular_file(exact, ec))
        return exact.string();
    const std::string wanted = ToLower(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (ToLower(it->path().filename().string()) == wanted && it->is_regular_file(ec))
            return it->path().string();
    return std::string();
}

namespace {

std::string LocateOrThrow(const std::string &folder, const std::string &name)
{
    std::string path = FindFileIgnoringCase(folder, name);
    if (path.empty())
        throw std::runtime_error("Cannot open file \"" + (fs::path(folder) / name).string() + "\".");
    return path;
}

// Templates and page data files as last read, by path. An entry serves only
// while its file holds the very same bytes, so it is never stale: the print
// dialog's preview, PDF and word processor each assemble the same forms.
class RememberedFiles final {
public:
    std::shared_ptr<const LoadedTemplate> Template(const std::string &path)
    {
        std::string content = ReadWholeFile(path);
        {
            const std::lock_guard lock(m_mutex);
            const auto found = m_templates.find(path);
            if (found != m_templates.end() && found->second.Content == content)
                return found->second.Template;
        }
        auto loaded = std::make_shared<const LoadedTemplate>(content);
        Remember(m_templates, path, {std::move(content), loaded, {}});
        return loaded;
    }

    // False, with message 21011, for a page data file that cannot be read.
    bool FieldWidths(const std::string &path, std::vector<double> &widths)
    {
        std::string content = ReadWholeFile(path);
        {
            const std::lock_guard lock(m_mutex);
            const auto found = m_pageData.find(path);
            if (found != m_pageData.end() && found->second.Content == content) {
                widths = found->second.Widths;
                return true;
            }
        }
        // Parsed unlocked: the message it may raise can open a dialog.
        if (!ParseFieldWidths(content, widths))
            return false;
        Remember(m_pageData, path, {std::move(content), nullptr, widths});
        return true;
    }

    void Forget()
    {
        const std::lock_guard lock(m_mutex);
        m_templates.clear();
        m_pageData.clear();
    }

private:
    struct Entry {
        std::string Content;
        std::shared_ptr<const LoadedTemplate> Template;
        std::vector<double> Widths;
    };
    using Entries = std::unordered_map<std::string, Entry>;

    void Remember(Entries &entries, const std::string &path, Entry entry)
    {
        const std::lock_guard lock(m_mutex);
        if (entries.size() >= kMostFiles)
            entries.clear();
        entries[path] = std::move(entry);
    }

    static constexpr std::size_t kMostFiles = 256; // far more than a program folder holds
    std::mutex m_mutex;
    Entries m_templates;
    Entries m_pageData;
};

RememberedFiles g_files;

} // namespace

void ForgetRememberedTemplates()
{
    g_files.Forget();
}

bool ReadFieldWidths(const std::string &path, std::vector<double> &widths)
{
    return ParseFieldWidths(ReadWholeFile(path), widths);
}

RtfMerge::RtfMerge(const TAnswer &answers, const TextMeasurer &measurer, std::string dataFolder)
    : UseWingdings(kWingdingsReliable), m_answers(answers), m_measurer(measurer), m_dataFolder(std::move(dataFolder))
{
}

std::size_t RtfMerge::Slice::Size() const
{
    return Prefix.size() + Length;
}

void RtfMerge::Slice::AppendTo(std::string &out) const
{
    out += Prefix;
    if (Length > 0)
        out.append(*Source, From, Length);
}

// As trimming Prefix followed by the stretch would.
void RtfMerge::Slice::TrimEnd(std::string_view extra)
{
    while (Length > 0 || !Prefix.empty()) {
        const char c = Length > 0 ? (*Source)[From + Length - 1] : Prefix.back();
        const bool brace = c == '}';
        if (!brace && c != '\n' && c != '\r' && c != ' ' && extra.find(c) == std::string_view::npos)
            return;
        if (Length > 0)
            --Length;
        else
            Prefix.pop_back();
        if (brace)
            return;
    }
}

const std::string &RtfMerge::Page() const
{
    if (m_pageSlice.Source) {
        std::string text;
        text.reserve(m_pageSlice.Size());
        m_pageSlice.AppendTo(text);
        m_pageText = std::move(text);
        m_pageSlice = Slice();
    }
    return m_pageText;
}

std::string &RtfMerge::OwnPage()
{
    Page();
    return m_pageText;
}

void RtfMerge::SetPageText(std::string text)
{
    m_pageSlice = Slice();
    m_pageText = std::move(text);
}

const std::string &RtfMerge::DocumentText() const
{
    if (!m_documentJoined) {
        std::size_t size = 1;
        for (const Slice &part : m_documentParts)
            size += part.Size();
        m_documentText.clear();
        m_documentText.reserve(size);
        for (const Slice &part : m_documentParts)
            part.AppendTo(m_documentText);
        // Every page appended ends the document, and the next one takes its "}" away.
        if (m_documentParts.size() > 1)
            m_documentText += '}';
        m_documentJoined = true;
    }
    return m_documentText;
}

void RtfMerge::SetWorkText(std::string text)
{
    m_work = std::make_shared<const std::string>(std::move(text));
    m_loaded.reset();
    m_workLinesValid = false;
}

void RtfMerge::ClearWorkList()
{
    SetWorkText(std::string());
}

const std::vector<std::string> &RtfMerge::WorkList() const
{
    if (!m_workLinesValid) {
        const std::string &text = *m_work;
        m_workLines.clear();
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find("\r\n", start), text.size());
            m_workLines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        m_workLinesValid = true;
    }
    return m_workLines;
}

void RtfMerge::SetWorkListText(const std::string &text)
{
    SetWorkText(NormalizeLineEnds(text));
}

void RtfMerge::LoadIntoWorkList(const std::string &path)
{
    m_loaded = g_files.Template(path);
    m_work = std::shared_ptr<const std::string>(m_loaded, &m_loaded->Text);
    m_workLinesValid = false;
}

void RtfMerge::StartDocument(const std::string &templateFolder, int templateNumber)
{
    LoadIntoWorkList(LocateOrThrow(templateFolder, "Page" + std::to_string(templateNumber) + ".rtf"));
    TransferDocument(templateNumber, 0);
    m_documentParts.assign(1, Slice{std::string(), m_work, 0, m_work->size()});
    m_documentJoined = false;
}

void RtfMerge::AppendPage(int pageType, int copy, const std::string &templateFolder)
{
    ClearWorkList();
    const int n = TemplateNumber(pageType, copy);
    LoadIntoWorkList(LocateOrThrow(templateFolder, "PAGE" + std::to_string(n) + ".RTF"));
    TransferDocument(pageType, copy);
    const std::string &work = *m_work;
    const std::size_t at = work.find(kBodyMarker);
    if (at == std::string::npos) {
        SetPageText(work);
        StripTemplateHeader(); // refuses it
    }
    const std::size_t body = at + kBodyMarker.size();
    Slice page{"\\page ", m_work, body, work.size() - body};
    page.TrimEnd("");
    // The document so far ends in the "}" after its last page, which goes;
    // only a document of the first page alone is trimmed further.
    if (m_documentParts.size() == 1)
        m_documentParts.front().TrimEnd("'");
    m_documentParts.push_back(page);
    m_pageSlice = std::move(page);
    m_documentJoined = false;
}

void RtfMerge::StripTemplateHeader()
{
    std::string &page = OwnPage();
    const std::size_t at = page.find(kBodyMarker);
    if (at == std::string::npos)
        throw std::runtime_error("The template has no body marker \\'b7; its header cannot be removed.");
    page.erase(0, at + kBodyMarker.size());
}

void RtfMerge::TransferDocument(int pageType, int copy)
{
    const int n = TemplateNumber(pageType, copy);
    if (!g_files.FieldWidths(LocateOrThrow(m_dataFolder, "PAGE" + std::to_string(n) + ".DAT"), m_widths))
        return;
    std::string merged;
    Scan(pageType, copy, m_widths, *m_work, m_loaded.get(), merged);
    // The loaded text had only CR LF line ends, and what the scan dropped of
    // them went whole; only the answers can bring others. Otherwise the work
    // list is the merged page as it stands, and the page text is taken from it.
    if (m_answersBrokeLines) {
        SetPageText(std::move(merged));
        SetWorkText(NormalizeLineEnds(m_pageText));
        return;
    }
    std::size_t added = 0;
    if (!merged.empty() && !IsLineBreak(merged.back())) {
        merged += "\r\n";
        added = 2;
    }
    SetWorkText(std::move(merged));
    m_pageSlice = Slice{std::string(), m_work, 0, m_work->size() - added};
}

void RtfMerge::TransferAnswers(int pageType, int copy, const std::vector<double> &widths)
{
    const std::string in = std::move(OwnPage());
    std::string out;
    Scan(pageType, copy, widths, in, nullptr, out);
    SetPageText(std::move(out));
}

// The page text is `out` followed by in[kept, n): `out` is done, in[kept, r)
// is passed over but not yet copied, and the scan stands at in[r]. Line breaks
// dropped inside a variable close up what is kept of it towards the next
// unread character, in a copy of the source made the first time, so in[r, n)
// is always the text from the scan on. The stops of a loaded template serve
// from the last such place on, where the text is still the template's.
void RtfMerge::Scan(int pageType, int copy, const std::vector<double> &widths, std::string_view source,
                    const LoadedTemplate *loaded, std::string &out)
{
    m_wingdingsSelector = loaded ? loaded->Selector : WingdingsSelectorOf(source);
    m_answersBrokeLines = false;
    const int highest = FieldsPerPage(pageType);
    std::string_view in = source;
    bool copied = false;
    out.clear();
    out.reserve(in.size() + in.size() / 4);
    const std::size_t n = in.size();
    std::size_t r = 0, kept = 0, known = 0, reread = 0;
    const auto nextStop = [&](std::size_t from, std::size_t stop) {
        if (!loaded)
            return static_cast<std::size_t>(NextStop(in.data() + from, in.data() + stop) - in.data());
        for (; from < std::min(reread, stop); ++from)
            if (in[from] == '/' || (in[from] == '\\' && from + 2 < n && in[from + 1] == 'f' && in[from + 2] == 's'))
                return from;
        while (known < loaded->Stops.size() && loaded->Stops[known].At < from)
            ++known;
        return known < loaded->Stops.size() && loaded->Stops[known].At < stop ? loaded->Stops[known].At : stop;
    };
    while (r + 4 < n) {
        const std::size_t stop = n - 4;
        r = nextStop(r, stop);
        if (r == stop)
            break;
        if (in[r] == '\\') {
            if (loaded && r >= reread && known < loaded->Stops.size() && loaded->Stops[known].At == r)
                m_currentFontSize = Raise(loaded->Stops[known].Size);
            else if (FontSizeAt(in, r))
                m_currentFontSize = NumberAt(in, r + 3);
            ++r;
            continue;
        }
        char got[5];
        std::size_t count = 0, q = r + 1;
        // The next character of the variable, line breaks before it dropped;
        // false at the end of the text.
        const auto next = [&](char &c) {
            while (q < n && IsLineBreak(in[q]))
                ++q;
            if (q >= n)
                return false;
            c = got[count++] = in[q++];
            return true;
        };
        char marker = 0, d1 = 0, d2 = 0, d3 = 0, close = 0;
        bool end = false;
        int field = -1;
        if (!next(marker)) {
            end = true;
        } else if (IsMarker(marker)) {
            if (!next(d1) || !next(d2)) {
                end = true;
            } else if (IsDigit(d1) && d2 == '/') {
                field = d1 - '0';
            } else if (IsDigit(d1) && IsDigit(d2)) {
                if (!next(d3))
                    end = true;
                else if (d3 == '/')
                    field = (d1 - '0') * 10 + (d2 - '0');
                else if (IsDigit(d3) && next(close) && close == '/')
                    field = (d1 - '0') * 100 + (d2 - '0') * 10 + (d3 - '0');
            }
        }
        out.append(in.substr(kept, r - kept));
        if (field < 0) {
            // No variable: the "/" and what was read after it stay as text.
            kept = q - count - 1;
            if (kept != r) {
                if (!copied) {
                    m_spareIn.assign(in);
                    in = m_spareIn;
                    copied = true;
                }
                std::copy(got, got + count, m_spareIn.begin() + static_cast<std::ptrdiff_t>(kept + 1));
                m_spareIn[kept] = '/';
                reread = q;
            }
            if (end)
                break;
            r = kept + 1;
            continue;
        }
        if (field > highest) {
            out += '/';
            out.append(got, count);
            out.append(in.substr(q));
            SetPageText(std::move(out));
            throw std::runtime_error("The template of page type " + std::to_string(pageType) + " asks for field " +
                                     std::to_string(field) + ", beyond the page's answers.");
        }
        const double width = static_cast<std::size_t>(field) < widths.size() ? widths[field] : 0.0;
        if (AppendAnswer(out, pageType, copy, field, marker, width))
            m_answersBrokeLines = true;
        r = kept = q;
    }
    out.append(in.substr(kept));
}

void RtfMerge::AppendCheckBox(std::string &out, int pageType, const std::string &answer) const
{
    const bool ticked = answer == "X";
    if (UseWingdings && !m_wingdingsSelector.empty()) {
        out += m_wingdingsSelector;
        out += ticked ? "\\fs24 x" : "\\fs24 o";
    } else {
        out += ticked ? "\\fs24 \\u9746?" : "\\fs24 \\u9744?";
    }
    out += "\\fs";
    AppendInt(out, m_currentFontSize);
    out += "\\f";
    AppendInt(out, PageOf(pageType).CheckBoxFont);
    out += ' ';
}

bool RtfMerge::AppendAnswer(std::string &out, int pageType, int copy, int field, char marker, double width) const
{
    const AnswerList &answers = m_answers.Page(pageType, copy);
    const std::string &answer = answers.Text(field);
    const bool overridden = MarkOverrides && answers.OvRide(field);
    const bool listingPage = IsListingPage(pageType);
    bool lineBreak = false;
    switch (marker) {
    case '$':
    case '@': {
        const std::string s = RemoveCommasAndSigns(answer);
        if (s.empty() && listingPage)
            break;
        double value = 0;
        // What does not read is reported with the field it stands in, and prints as 0.
        if (TryReadNumber(s, value))
            value = Str2Float_2(s);
        else
            value = Str2Float_2(answer, FieldPlace(pageType, copy, field));
        if (marker == '$')
            AppendMarked(out, overridden, FormatFixed(value, 12, 2, true));
        else
            out += FormatFixed(value, 8, 0, true);
        break;
    }
    case '%':
        if (!answer.empty()) {
            double value = 0;
            if (!TryReadNumber(answer, value))
                value = Str2Float_P(answer, FieldPlace(pageType, copy, field));
            AppendMarked(out, overridden, TrimLeading(FormatFixed(value * 100, 11, 3, true)) + "%");
        }
        break;
    case '#':
    case '+':
    case '^':
        if (overridden)
            out += "\\cf1 ";
        lineBreak = AppendRtfEscaped(out, marker == '^' ? std::string_view(LongDateText(answer)) : answer);
        if (overridden)
            out += "\\cf0 ";
        break;
    case '&': AppendCheckBox(out, pageType, answer); break;
    case '*':
    case '<': {
        if (overridden)
            out += "\\cf1 ";
        // The answer behind the size word at which it fits, or the warning.
        const int size = FitSize(answer, m_currentFontSize, width, m_measurer);
        if (size == kFitsNowhere) {
            out += "REDUCE TEXT";
            if (OnUnfitted)
                OnUnfitted(pageType, copy, field);
        } else {
            if (size != kFitsUnmeasured) {
                out += "\\fs";
                AppendInt(out, size);
                out += ' ';
            }
            lineBreak = AppendRtfEscaped(out, answer);
        }
        out += "\\fs";
        AppendInt(out, m_currentFontSize);
        out += ' ';
        if (overridden)
            out += "\\cf0 ";
        break;
    }
    default: break;
    }
    return lineBreak;
}

std::size_t RtfMerge::InsertString(int pageType, int copy, int field, char marker, double width, std::size_t position,
                                   std::size_t length)
{
    std::string &page = OwnPage();
    page.erase(position, length);
    std::string printed;
    AppendAnswer(printed, pageType, copy, field, marker, width);
    page.insert(position, printed);
    return printed.size();
}

std::string RtfMerge::FindWingdingsFont() const
{
    return WingdingsSelectorOf(Page());
}

void RtfMerge::TrackFontSize(std::size_t i)
{
    const std::string &page = Page();
    if (FontSizeAt(page, i))
        m_currentFontSize = NumberAt(page, i + 3);
}

int RtfMerge::GetNumFromText(std::size_t p)
{
    return NumberAt(Page(), p);
}

} // namespace kelvox
