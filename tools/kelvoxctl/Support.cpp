/*
 * Holds helpers shared by the commands: loading and saving client files, a lazily started
 * display-less Qt for measuring text, and parsing of numbers, form lists and answer addresses.
 * Errors are raised as UsageError, ReadFailure or FileError for main to report. Commands must take
 * their options with TakeFlag and TakeOption before calling Positional, because Positional rejects
 * any dash argument still left before "--". Measurer and EndQt share g_qt.
 */
#include "Support.h"

#include "Command.h"

#include "app/headless/FontStandIns.h"
#include "app/headless/QtTextMeasurer.h"
#include "core/files/ClientFile.h"
#include "core/files/FileError.h"
#include "core/files/Folders.h"

#include <QGuiApplication>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <sstream>

namespace kelvoxctl {

std::unique_ptr<kelvox::Case> LoadCase(const std::string &path)
{
    kelvox::ReadCase read;
    if (!kelvox::OpenFile(path, *read.Store, read.Worksheet)) {
        // ErrFlag separates a page that failed to parse from a file that is not a client file at
        // all.
        if (read.Store->ErrFlag)
            throw ReadFailure(path + ": a page could not be read (a flag line is not a number)");
        throw ReadFailure(path + " is not a Kelvox client file");
    }
    auto c = std::make_unique<kelvox::Case>();
    c->Replace(std::move(read));
    c->SetCurrentFileName(path);
    return c;
}

void SaveCase(const std::string &path, const kelvox::Case &c)
{
    // No one here can be asked whether to split a file's hard links.
    const kelvox::CaseSave saved = c.SaveTo(path, kelvox::HardLinks::Refuse);
    // The save's Problem is carried in a FileError, which main reports with the file-failure
    // status.
    if (!saved.Saved)
        throw kelvox::FileError(path, saved.Problem);
}

std::string ProgramFolder()
{
    return kelvox::ProgramFolderFor(kelvox::ExecutableFolder(), kelvox::HomeFolder());
}

namespace {

// QGuiApplication requires argc and argv to stay valid while it lives, so they are kept beside it.
// name holds the nine letters plus the terminator, and argv ends with a null pointer.
struct QtSession {
    int argc = 1;
    char name[10] = "kelvoxctl";
    char *argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<QtTextMeasurer> measurer;
};
std::unique_ptr<QtSession> g_qt;

// Qt's warnings about the desktop session are noise on the command line.
void QuietQt(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Only critical and fatal messages are printed; warnings, info and debug output are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "kelvoxctl: " << text.toStdString() << '\n';
}

} // namespace

const kelvox::TextMeasurer &Measurer()
{
    if (!g_qt) {
        g_qt = std::make_unique<QtSession>();
        qInstallMessageHandler(QuietQt);
        // An existing QGuiApplication is reused, and only when there is none is one created here.
        if (!QGuiApplication::instance()) {
            // A platform the user has already chosen is kept; otherwise "offscreen" is set before
            // the application is constructed, so no display is needed.
            if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            g_qt->app = std::make_unique<QGuiApplication>(g_qt->argc, g_qt->argv);
        }
        FontStandIns::Install();
        g_qt->measurer = std::make_unique<QtTextMeasurer>();
    }
    return *g_qt->measurer;
}

void EndQt()
{
    if (g_qt) {
        // The measurer is released before the application, the reverse of the order they were
        // created in.
        g_qt->measurer.reset();
        g_qt->app.reset();
        g_qt.reset();
    }
}

int ParseInt(const std::string &text, int low, int high, const std::string &what)
{
    int value = 0;
    const char *end = text.data() + text.size();
    // from_chars accepts a leading '-' but not '+' or whitespace. An out-of-range value sets ec,
    // and the ptr != end check rejects trailing text such as "12a".
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high)
        throw UsageError(what + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                         ", not \"" + text + "\"");
    return value;
}

kelvox::FormSelection ParseForms(const std::string &list)
{
    // Value-initialised, so every form starts unticked.
    kelvox::FormSelection ticked{};
    if (list == "all") {
        ticked.fill(true);
        return ticked;
    }
    std::istringstream in(list);
    // The list is split on commas, and each piece is looked up as it stands.
    for (std::string name; std::getline(in, name, ',');) {
        const int form = kelvox::FindForm(name);
        if (form < 0)
            throw UsageError("no form is named \"" + name + "\"");
        ticked[static_cast<size_t>(form)] = true;
    }
    return ticked;
}

AnswerAddress ParseAnswerAddress(const std::string &text)
{
    const size_t first = text.find(':');
    // When the first colon is missing, second stays npos, so the single check below covers both
    // cases. Any colon after the second stays in the index text and fails ParseInt, as with
    // "1:2:3:4".
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        throw UsageError("\"" + text + "\" is not TYPE:COPY:INDEX");
    AnswerAddress a;
    a.Type = ParseInt(text.substr(0, first), 0, kelvox::kPageTypes - 1, "the page type");
    a.Copy = ParseInt(text.substr(first + 1, second - first - 1), 0, kelvox::kCopies - 1, "the copy");
    // Type is parsed first because the index limit depends on it.
    a.Index = ParseInt(text.substr(second + 1), 0, kelvox::FieldsPerPage(a.Type), "the answer index");
    return a;
}

std::vector<std::string>::iterator Arguments::OptionsEnd()
{
    // Options are looked for only before the first "--".
    return std::find(m_args.begin(), m_args.end(), std::string("--"));
}

bool Arguments::TakeFlag(const std::string &flag)
{
    for (auto it = m_args.begin(); it != OptionsEnd(); ++it)
        if (*it == flag) {
            // The loop returns straight after erase, so the invalidated iterator is never
            // advanced.
            m_args.erase(it);
            return true;
        }
    return false;
}

std::optional<std::string> Arguments::TakeOption(const std::string &option)
{
    for (auto it = m_args.begin(); it != OptionsEnd(); ++it)
        if (*it == option) {
            // An option given as the last argument has no value and is a usage error.
            if (it + 1 == m_args.end())
                throw UsageError(option + " needs a value");
            std::string value = *(it + 1);
            m_args.erase(it, it + 2);
            return value;
        }
    return std::nullopt;
}

std::vector<std::string> Arguments::Positional() const
{
    std::vector<std::string> positional;
    bool options = true;
    for (const std::string &arg : m_args) {
        if (options && arg == "--") {
            options = false;
            continue;
        }
        // A dash followed by a digit, such as "-5", passes as a positional value, and so does a
        // lone "-".
        if (options && arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9'))
            throw UsageError("unknown option " + arg + " (put -- before a file name that starts with -)");
        positional.push_back(arg);
    }
    return positional;
}

} // namespace kelvoxctl
