#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvox {

class TAnswer;
class TextMeasurer;

// Escapes an answer for RTF body text: "\", "{" and "}" become control symbols
// and every character above 127 becomes "\uN?", so the result is pure ASCII
// and can never open a group, a field or a control word.
std::string RtfEscape(const std::string &utf8);

// Finds a file in a folder; when the exact name is missing, a name that
// differs only in letter case serves. Empty when neither exists.
std::string FindFileIgnoringCase(const std::string &folder, const std::string &name);

// A template as loaded into the work list, shared by every merge of it.
struct LoadedTemplate;

// The merge of page templates with the answers of a case, and the joining of
// merged pages into one document. Positions in the page text count from 0.
// A template or page data file that cannot be opened, and a variable beyond
// its page's answers, throw std::runtime_error: the assembly stops there.
class RtfMerge final {
public:
    RtfMerge(const TAnswer &answers, const TextMeasurer &measurer, std::string dataFolder);

    // Check boxes as Wingdings glyphs (where the font is sure to exist) or as
    // the Unicode ballot boxes, which every RTF reader prints.
    bool UseWingdings;
    // Overridden answers in colour 1 (red), where the user reviews the forms;
    // in the body's colour in the copy that is filed.
    bool MarkOverrides = true;
    // Told of each answer that fits its line at no size and prints as "REDUCE TEXT".
    std::function<void(int pageType, int copy, int field)> OnUnfitted;

    void StartDocument(const std::string &templateFolder, int templateNumber);
    void AppendPage(int pageType, int copy, const std::string &templateFolder);
    void TransferDocument(int pageType, int copy);
    void TransferAnswers(int pageType, int copy, const std::vector<double> &widths);
    // Replaces the variable of `length` characters at `position` by the printed
    // answer and returns the length of what it inserted.
    std::size_t InsertString(int pageType, int copy, int field, char marker, double width, std::size_t position,
                             std::size_t length);
    std::string FindWingdingsFont() const;
    void TrackFontSize(std::size_t position);
    int GetNumFromText(std::size_t position);
    void StripTemplateHeader();

    // The work list is held as its text, every line ended by CR LF; it is split
    // into lines only when they are asked for.
    void ClearWorkList();
    const std::vector<std::string> &WorkList() const;
    const std::string &WorkListText() const { return WorkText(); }
    void SetWorkListText(const std::string &text);
    void LoadIntoWorkList(const std::string &path);

    const std::string &PageText() const { return Page(); }
    void SetPageText(std::string text);
    const std::string &DocumentText() const;
    int CurrentFontSize() const { return m_currentFontSize; }
    void SetCurrentFontSize(int halfPoints) { m_currentFontSize = halfPoints; }
    const std::string &WingdingsSelector() const { return m_wingdingsSelector; }

private:
    // A text kept as a prefix and a stretch of a shared text, copied out only
    // when it is asked for.
    struct Slice {
        std::string Prefix;
        std::shared_ptr<const std::string> Source;
        std::size_t From = 0;
        std::size_t Length = 0;

        std::size_t Size() const;
        void AppendTo(std::string &out) const;
        // Drops trailing line ends, blanks and `extra` characters, up to and
        // including the first "}".
        void TrimEnd(std::string_view extra);
    };

    const std::string &WorkText() const { return *m_work; }
    const std::string &Page() const;
    std::string &OwnPage();
    void SetWorkText(std::string text);
    void Scan(int pageType, int copy, const std::vector<double> &widths, std::string_view source,
              const LoadedTemplate *loaded, std::string &out);
    // True when what it printed holds a line break.
    bool AppendAnswer(std::string &out, int pageType, int copy, int field, char marker, double width) const;
    void AppendCheckBox(std::string &out, int pageType, const std::string &answer) const;

    const TAnswer &m_answers;
    const TextMeasurer &m_measurer;
    std::string m_dataFolder;
    // The work list's text; a loaded template's own until it is merged.
    std::shared_ptr<const std::string> m_work = std::make_shared<const std::string>();
    std::shared_ptr<const LoadedTemplate> m_loaded;
    mutable std::vector<std::string> m_workLines;
    mutable bool m_workLinesValid = true;
    // The page text, or where it is to be copied from when it is asked for:
    // the merged page after a merge, the page after it is appended.
    mutable std::string m_pageText;
    mutable Slice m_pageSlice;
    // The first page's text and every page appended after it, joined when the
    // document is asked for.
    std::vector<Slice> m_documentParts = std::vector<Slice>(1);
    mutable std::string m_documentText;
    mutable bool m_documentJoined = true;
    std::string m_spareIn; // where the text of a page is closed up, kept from page to page
    std::vector<double> m_widths;
    bool m_answersBrokeLines = false; // an answer printed by the last scan holds a line break
    int m_currentFontSize = 24;       // RTF's default size until the first "\fs"
    std::string m_wingdingsSelector;
};

// Templates and page data files are remembered from merge to merge, each for
// as long as its file holds the same bytes. Forgets them all, so that the next
// merge reads as the first one did.
void ForgetRememberedTemplates();

// Reads a whole file; throws when it cannot be opened.
std::string ReadWholeFile(const std::string &path);

// The text as the work list holds it: every CR LF, lone CR and lone LF becomes
// CR LF, and a last line without one gets it.
std::string NormalizeLineEnds(std::string_view text);

// Field widths in inches from the text of a page data file. False (and message
// 21011) when a line cannot be read.
bool ParseFieldWidths(std::string_view content, std::vector<double> &widths);

// Reads a page data file into field widths in inches. False (and message
// 21011) when a line cannot be read; throws when the file cannot be opened.
bool ReadFieldWidths(const std::string &path, std::vector<double> &widths);

} // namespace kelvox
