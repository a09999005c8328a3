/*
 * Applies command-line assignments to a client file and writes the result to the file named by -o.
 * RunSet loads the case, then handles each TARGET=TEXT argument in order. "count:" targets go to
 * SetCount, "ws:" targets go to SetCell, and any other target is an answer addressed as
 * TYPE:COPY:INDEX. A trailing "!" on an answer target also sets its override flag. Nothing is
 * saved until every assignment has parsed, so one bad argument leaves the output file unwritten.
 */
#include "Command.h"
#include "Support.h"

#include "core/case/MultiCopy.h"
#include "core/files/ClientFile.h"

namespace kelvoxctl {

namespace {

// As adding copies in the program does: the counter and the page-copy counts.
void SetCount(kelvox::TAnswer &store, const std::string &form, const std::string &value)
{
    // A count runs from 0 to kCopies inclusive, unlike a copy index elsewhere, which stops at
    // kCopies - 1.
    const int n = ParseInt(value, 0, kelvox::kCopies, "the number of copies");
    const kelvox::CopyForm *copies = kelvox::FindCopyFormByKey(form);
    // The form must exist and also allow user copies.
    if (!copies || !copies->UserCopies)
        throw UsageError("count: names 18_2, 18_3 or 18_4, not \"" + form + "\"");
    // The counter is keyed by the form's Tag, not by its key string.
    kelvox::MultiCopy::SetCounter(store, static_cast<int>(copies->Tag), n);
}

void SetCell(kelvox::WSchedList &worksheet, const std::string &address, std::string text)
{
    const size_t colon = address.find(':');
    if (colon == std::string::npos)
        throw UsageError("\"ws:" + address + "\" is not ws:ROW:COL");
    const int row = ParseInt(address.substr(0, colon), 0, kelvox::kMostWorksheetRows - 1, "the worksheet row");
    const int col = ParseInt(address.substr(colon + 1), 0, kelvox::WSchedList::kColumns - 1, "the worksheet column");
    // The worksheet grows to row + 1 rows, so "ws:5:0" on an empty worksheet adds six rows and
    // sets only the last one.
    if (row >= worksheet.RowCount())
        worksheet.Rows.resize(static_cast<size_t>(row) + 1);
    worksheet.Rows[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
}

} // namespace

int RunSet(Arguments &args)
{
    const auto out = args.TakeOption("-o");
    const auto positional = args.Positional();
    if (positional.size() < 2 || !out)
        throw UsageError("set needs a client file, at least one assignment and -o OUT.kvx");
    const auto c = LoadCase(positional[0]);
    for (size_t i = 1; i < positional.size(); ++i) {
        const std::string &assignment = positional[i];
        // Only the first '=' splits the argument, so "ws:2:1=a=b" stores "a=b".
        const size_t equals = assignment.find('=');
        if (equals == std::string::npos)
            throw UsageError("\"" + assignment + "\" is not an assignment");
        std::string target = assignment.substr(0, equals);
        std::string text = assignment.substr(equals + 1);
        // rfind with position 0 works as a prefix test.
        if (target.rfind("count:", 0) == 0) {
            SetCount(c->Answers(), target.substr(6), text);
        } else if (target.rfind("ws:", 0) == 0) {
            SetCell(c->Worksheet(), target.substr(3), std::move(text));
        } else {
            // "1:0:3!=x" sets answer 1:0:3 to "x" and marks it overridden. Without the "!", the
            // flag is left as it was rather than cleared.
            const bool override = !target.empty() && target.back() == '!';
            if (override)
                target.pop_back();
            const AnswerAddress a = ParseAnswerAddress(target);
            c->Answers().Set(a.Type, a.Copy, a.Index, std::move(text));
            if (override)
                c->Answers().SetOvRide(a.Type, a.Copy, a.Index, true);
        }
    }
    SaveCase(*out, *c);
    return ExitOk;
}

} // namespace kelvoxctl
