#include "core/files/ClientFile.h"

#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/files/FileError.h"
#include "core/files/TextLines.h"
#include "core/messages/Messages.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>

namespace kelvox {

namespace {

// A count above the store's copies still names the blocks the file holds; the
// store keeps at most kCopies copies and no count below -1.
int StoredCount(int count)
{
    return std::clamp(count, -1, kCopies);
}

bool HeaderAccepted(const std::string &line)
{
    return !line.empty() && std::string(kClientFileHeader).find(line) != std::string::npos;
}

std::string MarkerLine(int pageType, long long copy)
{
    return "***** Page " + std::to_string(pageType) + "; Cont " + std::to_string(copy);
}

// Reads one block into list, or, with no list, reads it and drops it. False
// when a flag line is not a number. A marker line other than the one the
// counts lead to means that the counts and the pages disagree.
bool ReadBlock(TextLineReader &reader, int pageType, long long copy, int entries, AnswerList *list)
{
    const std::string marker = reader.Line();
    if (!reader.AtEnd() && marker != MarkerLine(pageType, copy))
        reader.Damaged(reader.LastLineQuoted() + " stands where the page counts lead to \"" +
                       MarkerLine(pageType, copy) + "\"; the file is damaged");
    for (int k = 0; k < entries; ++k) {
        std::string text = reader.Line();
        if (list)
            list->SetText(k, std::move(text));
        int flag = 0;
        if (!reader.TryInteger(flag))
            return false;
        if (list)
            list->SetOvRide(k, flag != 0);
    }
    return true;
}

bool ReadClientFileNamed(std::istream &in, const std::string &name, TAnswer &store, WSchedList &worksheet)
{
    TextLineReader reader(in, name, kMostClientLineBytes);
    const std::string header = reader.Line();
    if (!HeaderAccepted(header)) {
        ErrorMessage(33010, Printable(name) + (reader.AtEnd() ? std::string(" is empty.")
                                                              : " is not a Kelvox client file: its first line reads " +
                                                                    reader.LastLineQuoted() + "."));
        return false;
    }
    const double version = reader.Real("version number");
    if (std::trunc(version) != 4.0) {
        ErrorMessage(33020, Printable(name) + ", line 2: " + reader.LastLineQuoted() +
                                " is a format version this program does not read (it reads 4.x).");
        return false;
    }

    reader.Skip();
    std::array<int, kPageTypes> counts{};
    for (int i = 0; i < kPageTypes; ++i) {
        const int count = reader.Integer("page count");
        // The program writes -1 to 25 (a 25th copy of a multi-copy form).
        if (count < -1 || count > kCopies)
            reader.Damaged("the page count " + std::to_string(count) + " of page type " + std::to_string(i) +
                           " is outside -1 to " + std::to_string(kCopies));
        counts[static_cast<size_t>(i)] = count;
        store.PgCt()[static_cast<size_t>(i)] = StoredCount(count);
    }
    store.NoOf18_2 = store.PgCt()[5];
    store.NoOf18_3 = store.PgCt()[6];
    store.NoOf18_4 = store.PgCt()[7];

    reader.Skip();
    for (int i = 0; i < kPageTypes; ++i) {
        const int entries = FieldsPerPage(i) + 1;
        for (long long j = 0; j <= counts[static_cast<size_t>(i)]; ++j) {
            const bool held = j < kCopies;
            // Past the end a dropped block holds nothing; a held one still
            // empties its answers.
            if (!held && reader.AtEnd())
                break;
            if (!ReadBlock(reader, i, j, entries, held ? &store.Page(i, static_cast<int>(j)) : nullptr)) {
                store.ErrFlag = true;
                ErrorMessage(33020, Printable(name) + ", line " + std::to_string(reader.LineNumber()) + ": " +
                                        reader.LastLineQuoted() + " is not an override flag (0 or 1).");
                return false;
            }
        }
    }

    reader.Skip(4);
    const int rows = reader.Integer("worksheet row count");
    if (rows > kMostWorksheetRows)
        reader.Damaged("the worksheet has " + std::to_string(rows) + " rows, more than the " +
                       std::to_string(kMostWorksheetRows) + " a client file may hold");
    for (auto &row : worksheet.Rows)
        row.fill(std::string());
    worksheet.Rows.clear();
    for (int r = 0; r < rows && !reader.AtEnd(); ++r) {
        std::string cell = reader.Line();
        if (reader.AtEnd())
            break;
        worksheet.Rows.emplace_back();
        worksheet.Rows.back()[0] = std::move(cell);
    }
    for (int c = 1; c < WSchedList::kColumns; ++c)
        for (auto &row : worksheet.Rows)
            row[static_cast<size_t>(c)] = reader.Line();

    store.VersionNo = 4.12;
    return true;
}

std::string AnswerName(int pageType, int copy, int index)
{
    return "answer " + std::to_string(pageType) + ":" + std::to_string(copy) + ":" + std::to_string(index);
}

} // namespace

bool ReadClientFile(std::istream &in, TAnswer &store, WSchedList &worksheet)
{
    return ReadClientFileNamed(in, "client file", store, worksheet);
}

void WriteClientFile(std::ostream &out, const TAnswer &store, const WSchedList &worksheet)
{
    TextLineWriter writer(out, kMostClientLineBytes);
    writer.Line(kClientFileHeader);
    writer.Line(kClientFileVersion);
    writer.Line("***** Page Counts");
    std::array<int, kPageTypes> counts{};
    for (int i = 0; i < kPageTypes; ++i) {
        counts[static_cast<size_t>(i)] = StoredCount(store.PgCt()[static_cast<size_t>(i)]);
        writer.Line(counts[static_cast<size_t>(i)]);
    }
    writer.Line("***** Page Data");
    for (int i = 0; i < kPageTypes; ++i) {
        const int entries = FieldsPerPage(i) + 1;
        for (int j = 0; j <= counts[static_cast<size_t>(i)]; ++j) {
            writer.Line("***** Page " + std::to_string(i) + "; Cont " + std::to_string(j));
            if (j >= kCopies) {
                // A 25th copy has no room in the store: an empty block keeps the layout.
                for (int k = 0; k < entries; ++k) {
                    writer.Line(std::string());
                    writer.Line(0);
                }
                continue;
            }
            const AnswerList &list = store.Page(i, j);
            for (int k = 0; k < entries; ++k) {
                try {
                    writer.Line(list.Text(k));
                } catch (const FileError &e) {
                    throw FileError({}, AnswerName(i, j, k) + ": " + e.what());
                }
                writer.Line(list.OvRide(k) ? 1 : 0);
            }
        }
    }
    writer.Line("Accounting Worksheet - ***************");
    writer.Line("Column Count");
    writer.Line(WSchedList::kColumns);
    writer.Line("Row Count");
    if (worksheet.RowCount() > kMostWorksheetRows)
        throw FileError({}, "The worksheet has " + std::to_string(worksheet.RowCount()) + " rows, more than the " +
                                std::to_string(kMostWorksheetRows) + " a client file may hold");
    writer.Line(worksheet.RowCount());
    for (int c = 0; c < WSchedList::kColumns; ++c)
        for (std::size_t r = 0; r < worksheet.Rows.size(); ++r) {
            try {
                writer.Line(worksheet.Rows[r][static_cast<size_t>(c)]);
            } catch (const FileError &e) {
                throw FileError({}, "worksheet row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) +
                                        ": " + e.what());
            }
        }
}

bool OpenFile(const std::string &path, TAnswer &store, WSchedList &worksheet)
{
    std::ifstream in = OpenForReading(path);
    return ReadClientFileNamed(in, path, store, worksheet);
}

void SaveFile(const std::string &path, const TAnswer &store, const WSchedList &worksheet, HardLinks links)
{
    ReplaceFile(
        path, [&](std::ostream &out) { WriteClientFile(out, store, worksheet); }, links);
}

std::optional<ReadCase> ReadWholeCase(const std::string &path, const std::string &defaultCase, bool &seedFailed)
{
    ReadCase read;
    seedFailed = false;
    if (!defaultCase.empty()) {
        if (!OpenFile(defaultCase, *read.Store, read.Worksheet)) {
            seedFailed = true;
            return std::nullopt;
        }
    }
    if (!OpenFile(path, *read.Store, read.Worksheet))
        return std::nullopt;
    return read;
}

} // namespace kelvox
