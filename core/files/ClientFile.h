#pragma once

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/TextLines.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace kelvox {

inline constexpr const char *kClientFileHeader = "Kelvox Demo";
inline constexpr const char *kClientFileVersion = " 4.12000000000000E+0000";

// Bounds far above what the forms print, so that every case the program
// writes reads back: the longest answer a page prints is a few thousand
// characters, and the listings print at most 709 account lines and 1,440
// worksheet lines.
inline constexpr std::size_t kMostClientLineBytes = std::size_t(1) << 20;
inline constexpr int kMostWorksheetRows = WSchedList::kMostRows;

// Reads a client file into a store the caller has just created and into the
// worksheet table. Returns false when the header (code 33010) or the version
// (code 33020) is refused, or when a flag line is not a number (ErrFlag set,
// code 33020 naming the line); the store then keeps what was read. A file that
// ends early is not a failure: the rest reads as empty. Throws FileError,
// naming the line, when a count, the version or the row count is not a number,
// a count is out of range, a page's marker line is not the one the counts
// lead to, a line is longer than kMostClientLineBytes or the worksheet has more
// than kMostWorksheetRows rows.
bool ReadClientFile(std::istream &in, TAnswer &store, WSchedList &worksheet);

// Writes the whole case. Copies the open worksheet window's rows into the
// table first: that is the caller's part. Throws FileError, naming the answer
// or cell, when one is longer than kMostClientLineBytes.
void WriteClientFile(std::ostream &out, const TAnswer &store, const WSchedList &worksheet);

// ReadClientFile on the file at path. Throws FileError when it cannot be opened.
bool OpenFile(const std::string &path, TAnswer &store, WSchedList &worksheet);

// A case read whole, apart from the one open.
struct ReadCase final {
    std::unique_ptr<TAnswer> Store = std::make_unique<TAnswer>();
    WSchedList Worksheet;
};

// The Open command's reading: a new store seeded from defaultCase (none when
// empty), then the file at path. Nothing is returned unless both read whole;
// the reader's messages are shown, and FileError is thrown as OpenFile does.
// seedFailed tells that defaultCase was the file refused.
std::optional<ReadCase> ReadWholeCase(const std::string &path, const std::string &defaultCase, bool &seedFailed);

// Writes the case to a temporary file beside path, flushes it to disk and
// renames it over path; on POSIX the file is readable by its owner only.
// Throws FileError on any failure, and the file that was at path is left as it
// was. See ReplaceFile for links and read-only files.
void SaveFile(const std::string &path, const TAnswer &store, const WSchedList &worksheet,
              HardLinks links = HardLinks::Refuse);

} // namespace kelvox
