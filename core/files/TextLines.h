#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace kelvox {

// Reads the lines of a Windows-1252 text file as UTF-8. A line ends at LF and
// never keeps a CR. Past the end every line reads as empty and every number as
// 0, and AtEnd() turns true. A line longer than mostLineBytes throws FileError
// as soon as it passes the limit, without reading the rest.
class TextLineReader final {
public:
    TextLineReader(std::istream &in, std::string path, std::size_t mostLineBytes = 0)
        : m_in(in), m_path(std::move(path)), m_most(mostLineBytes)
    {
    }

    std::string Line();
    void Skip(int lines = 1);
    // The first word of the line as a decimal integer; the rest of the line is
    // skipped and a blank line reads as 0. Anything else returns false.
    bool TryInteger(int &value);
    // As TryInteger, but text that is not a number throws FileError naming what.
    int Integer(const char *what);
    // The first word of the line as a real number with "." as decimal point.
    double Real(const char *what);
    bool AtEnd() const { return m_atEnd; }
    long LineNumber() const { return m_lineNumber; }
    // The raw text of the line read last, as a message may quote it.
    std::string LastLineQuoted() const;
    // A FileError naming the file, the line read last and what is wrong.
    [[noreturn]] void Damaged(const std::string &what) const;

private:
    bool RawLine(std::string &line);

    std::istream &m_in;
    std::string m_path;
    std::size_t m_most;
    std::string m_last;
    bool m_atEnd = false;
    long m_lineNumber = 0;
};

// Writes CR LF lines in Windows-1252. A line break inside a text becomes " | ",
// so one item stays one line. A line longer than mostLineBytes (0: no limit)
// throws FileError before anything of it is written.
class TextLineWriter final {
public:
    explicit TextLineWriter(std::ostream &out, std::size_t mostLineBytes = 0) : m_out(out), m_most(mostLineBytes) {}

    void Line(const std::string &utf8);
    void Line(int value);

private:
    std::ostream &m_out;
    std::size_t m_most;
};

// Opens a file to read; throws FileError when it cannot, and at once, without
// opening it, when it is not a regular file (a folder, a FIFO, a device).
std::ifstream OpenForReading(const std::string &path);

// What a save meets at a path.
enum class HardLinks { Split, Refuse };

// Writes through `write` into a temporary file beside path, flushes it to disk
// and renames it over path (owner-only on POSIX). A symbolic link is followed:
// the file it leads to is replaced and the link stays. A file without write
// permission is refused ("no permission"), and so is a file with other hard
// links unless links is Split. Throws FileError and leaves the file at path as
// it was on any failure.
void ReplaceFileWith(const std::string &path, void (*write)(std::ostream &, const void *), const void *context,
                     HardLinks links = HardLinks::Split);

template <typename Write> void ReplaceFile(const std::string &path, Write write, HardLinks links = HardLinks::Split)
{
    ReplaceFileWith(
        path, [](std::ostream &out, const void *context) { (*static_cast<const Write *>(context))(out); }, &write,
        links);
}

} // namespace kelvox
