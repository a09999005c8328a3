#pragma once

#include "core/case/Case.h"
#include "core/output/PrtSend.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace kelvox {
class TextMeasurer;
}

namespace kelvoxctl {

// A wrong command line: the message is printed with the command's usage.
struct UsageError final : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file that could not be read (its reason already printed): exit status 1.
struct ReadFailure final : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::unique_ptr<kelvox::Case> LoadCase(const std::string &path);
void SaveCase(const std::string &path, const kelvox::Case &c);

// The folder of the program's data, as the program itself finds it.
std::string ProgramFolder();

// Measures with Qt's fonts, as the program does; the first call starts a
// display-less Qt.
const kelvox::TextMeasurer &Measurer();
// Ends that Qt before the program returns from main.
void EndQt();

int ParseInt(const std::string &text, int low, int high, const std::string &what);

// "18.0,18.1,GenInfo" or "all"; a name that is no form is a usage error.
kelvox::FormSelection ParseForms(const std::string &list);

// "TYPE:COPY:INDEX", each checked against the store's shape.
struct AnswerAddress final {
    int Type = 0;
    int Copy = 0;
    int Index = 0;
};
AnswerAddress ParseAnswerAddress(const std::string &text);

} // namespace kelvoxctl
