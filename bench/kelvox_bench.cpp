// The interactions of the program on the three shipped cases, each beside its
// baseline in the same run, and the budgets the ratios must keep. Prints one
// table; exits 1 when a budget is missed or a check fails.

#include "PlainQtMeasurer.h"
#include "app/headless/FontStandIns.h"
#include "app/headless/QtTextMeasurer.h"
#include "app/screens/ControlKinds.h"
#include "app/screens/PageScreen.h"
#include "app/screens/ScreenFile.h"
#include "app/shell/TfrmMain.h"
#include "core/answers/Answers.h"
#include "core/answers/WSchedList.h"
#include "core/calc/CalcUnits.h"
#include "core/calc/Calculate.h"
#include "core/files/ClientFile.h"
#include "core/forms/FormCatalogue.h"
#include "core/messages/CollectingSink.h"
#include "core/output/PrtSend.h"
#include "core/output/RtfMerge.h"
#include "literal/LiteralListing.h"
#include "literal/LiteralMerge.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUiLoader>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

using namespace kelvox;

namespace {

// Case names. "empty" is read from the program's default file, and the others from the benchmark
// cases folder.
const char *const kCases[] = {"empty", "typical", "worst"};

QString CasePath(const std::string &name)
{
    if (name == "empty")
        return QStringLiteral(KELVOX_BENCH_PROGRAM_DIR "/default.kvx");
    return QStringLiteral(KELVOX_BENCH_CASES_DIR "/") + QString::fromStdString(name) + QStringLiteral(".kvx");
}

// TAnswer is held by pointer, so a case can be moved into the main window's ReadCase without
// copying the store.
struct LoadedCase {
    std::unique_ptr<TAnswer> Store = std::make_unique<TAnswer>();
    WSchedList Worksheet;
};

// Stops the whole run with exit code 1 when a case cannot be read, so no benchmark ever runs on a
// half-read case.
LoadedCase ReadCase(const std::string &name)
{
    LoadedCase c;
    if (!OpenFile(CasePath(name).toStdString(), *c.Store, c.Worksheet)) {
        std::fprintf(stderr, "cannot read the %s case\n", name.c_str());
        std::exit(1);
    }
    return c;
}

// The whole pass in the program's order with the account listing walked as
// described.
void DescribedPass(TAnswer &a, const WSchedList &rows, const TextMeasurer &measurer)
{
    // The listing is built and totalled before any Calc step. Its CalcTtls sets NoOf18_9 and
    // NoOfWorksheet, which the later page loops use.
    literal::Listing listing(a, rows, measurer);
    listing.CalcTtls();
    Calc1(a);
    Calc2(a);
    Calc23(a);
    Calc3(a);
    // Copy counts are clamped to 0 through kCopies, so a negative or oversized count in the store
    // never runs a copy index out of range.
    for (int c = 0, n = std::clamp(a.NoOf18_2, 0, kCopies); c < n; ++c) {
        Calc4(a, c);
        Calc5(a, c);
    }
    for (int c = 0, n = std::clamp(a.NoOf18_3, 0, kCopies); c < n; ++c)
        Calc6(a, c);
    for (int c = 0, n = std::clamp(a.NoOf18_4, 0, kCopies); c < n; ++c)
        Calc7(a, c);
    Calc8(a);
    Calc9(a);
    Calc10(a);
    Calc11(a);
    for (int p = 0, n = a.NoOf18_9; p < n; ++p)
        listing.Calc12(p);
    Calc13(a);
    Calc15(a);
    Calc16(a);
    Calc17(a);
    Calc25(a);
    Calc26(a);
    Calc27(a);
    Calc20(a);
    Calc21(a);
    Calc22(a);
    for (int p = 0, n = a.NoOfWorksheet; p < n; ++p)
        listing.Calc24(p);
}

// Compares the page counts first, then every value and override of every page type and copy. The
// field index runs from 0 through FieldsPerPage(type) inclusive.
bool SameStore(const TAnswer &a, const TAnswer &b)
{
    if (a.NoOf18_2 != b.NoOf18_2 || a.NoOf18_3 != b.NoOf18_3 || a.NoOf18_4 != b.NoOf18_4 || a.NoOf18_9 != b.NoOf18_9 ||
        a.NoOfWorksheet != b.NoOfWorksheet || a.PgCt() != b.PgCt())
        return false;
    for (int type = 0; type < kPageTypes; ++type)
        for (int copy = 0; copy < kCopies; ++copy)
            for (int i = 0; i <= FieldsPerPage(type); ++i)
                if (a.Get(type, copy, i) != b.Get(type, copy, i) || a.OvRide(type, copy, i) != b.OvRide(type, copy, i))
                    return false;
    return true;
}

// Declared noreturn, so callers such as GeneralInformationField need no return after it.
[[noreturn]] void Fail(const std::string &why)
{
    std::fprintf(stderr, "check failed: %s\n", why.c_str());
    std::exit(1);
}

// One main window for the whole run, as the program has one.
struct Window {
    QTemporaryDir Home;
    std::unique_ptr<TfrmMain> Main;

    // The main window is given a temporary home folder and a fixed 1366 by 768 screen size, so the
    // home folder and the window size do not depend on the machine running the benchmark.
    Window()
    {
        TfrmMain::Environment environment;
        environment.ProgramFileFolder = QStringLiteral(KELVOX_BENCH_PROGRAM_DIR);
        environment.HomeFolder = Home.path();
        environment.ScreenSize = [] { return QSizeF(1366, 768); };
        Main = std::make_unique<TfrmMain>(environment);
        Main->show();
    }
    ~Window()
    {
        // Clears the changed flag before closing, so the close sees a case with no unsaved
        // changes.
        Main->openCase().setChanged(false);
        Main->close();
    }

    void Open(const std::string &name)
    {
        MainState &state = Main->state();
        // Sets the current page type and copy to -1 before the case is replaced. Each benchmark
        // then picks its page with ShowPage.
        state.CurrentPageType = -1;
        state.CurrentCopy = -1;
        LoadedCase c = ReadCase(name);
        kelvox::ReadCase read;
        read.Store = std::move(c.Store);
        read.Worksheet = std::move(c.Worksheet);
        Main->openCase().replace(std::move(read));
    }
};

// Points at the Window built in main. The field-exit and page-load benchmarks read it only while
// they run, which is after main has set it.
Window *g_window = nullptr;

void RegisterPass()
{
    for (const char *name : kCases) {
        benchmark::RegisterBenchmark((std::string("pass/") + name).c_str(), [name](benchmark::State &state) {
            LoadedCase c = ReadCase(name);
            // The untimed Calculate before the loop lets the measurer fill before timing starts,
            // so the figure is the warm cost.
            QtTextMeasurer measurer; // the app's one measurer, kept from pass to pass
            kelvox::Calculate(*c.Store, c.Worksheet, measurer);
            for (auto _ : state) {
                kelvox::Calculate(*c.Store, c.Worksheet, measurer);
                benchmark::DoNotOptimize(c.Store->NoOf18_9);
            }
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("pass/worst/first", [](benchmark::State &state) {
        LoadedCase c = ReadCase("worst");
        for (auto _ : state) {
            // A new measurer each iteration, so this figure shows a pass that measures every width
            // for the first time.
            QtTextMeasurer measurer; // nothing remembered from an earlier pass
            kelvox::Calculate(*c.Store, c.Worksheet, measurer);
            benchmark::DoNotOptimize(c.Store->NoOf18_9);
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("pass/worst/described_walk", [](benchmark::State &state) {
        LoadedCase c = ReadCase("worst");
        PlainQtMeasurer measurer;
        for (auto _ : state) {
            DescribedPass(*c.Store, c.Worksheet, measurer);
            benchmark::DoNotOptimize(c.Store->NoOf18_9);
        }
    })->Unit(benchmark::kMicrosecond);
}

// Runs the worst case through both passes on separate copies. It fails unless their stores match
// field for field and override for override.
void CheckPassesAgree()
{
    LoadedCase described = ReadCase("worst");
    LoadedCase program = ReadCase("worst");
    PlainQtMeasurer plain;
    QtTextMeasurer warm;
    DescribedPass(*described.Store, described.Worksheet, plain);
    kelvox::Calculate(*program.Store, program.Worksheet, warm);
    std::printf("worst case: %d listing pages, %d worksheet pages, %d notices; pass answers %s\n",
                program.Store->NoOf18_9, program.Store->NoOfWorksheet, program.Store->NoOf18_2,
                SameStore(*described.Store, *program.Store) ? "identical" : "DIFFERENT");
    if (!SameStore(*described.Store, *program.Store))
        Fail("the described walk and the program's pass differ");
    // Keeps the worst case the worst: exactly 24 listing pages and NoOf18_2 at kCopies. A lighter
    // case would make every worst figure measure less.
    if (program.Store->NoOf18_9 != 24 || program.Store->NoOf18_2 != kCopies)
        Fail("the worst case does not fill 24 listing pages and every copy");
}

// Finds the editable line edit bound to answer index 1 on the shown page. Reaching the end of the
// loop stops the run.
QLineEdit *GeneralInformationField()
{
    QWidget *panel = g_window->Main->pagePanel();
    for (QLineEdit *edit : panel->findChildren<QLineEdit *>())
        if (PageScreen::AnswerIndexOf(edit) == 1 && !edit->isReadOnly())
            return edit;
    Fail("General Information has no edit for the minor's name");
}

void RegisterFieldExit()
{
    for (const char *name : kCases) {
        benchmark::RegisterBenchmark((std::string("exit/") + name).c_str(), [name](benchmark::State &state) {
            g_window->Open(name);
            PageScreen &page = g_window->Main->page();
            page.ShowPage(0);
            QLineEdit *edit = GeneralInformationField();
            // One untimed exit comes before the timed ones. If the exit-pass counter has not moved
            // by the end, the run is reported as an error rather than timed as an exit that does
            // nothing.
            const int before = page.exitPasses();
            page.CalcOnExit(edit);
            for (auto _ : state)
                page.CalcOnExit(edit);
            if (page.exitPasses() == before)
                state.SkipWithError("the field exit did not run its pass");
        })->Unit(benchmark::kMicrosecond);
    }
}

// Reads the type from the file name: "page12.psf" has 10 characters, so mid(4, 2) gives "12".
// Sorting afterwards is numeric, whereas QDir::Name lists "page10.psf" before "page2.psf".
QList<int> ScreenPageTypes()
{
    QList<int> types;
    const QDir screens(QStringLiteral(KELVOX_BENCH_PROGRAM_DIR "/PSF"));
    for (const QString &file : screens.entryList({QStringLiteral("page*.psf")}, QDir::Files, QDir::Name)) {
        const int type = file.mid(4, file.size() - 8).toInt();
        if (type != 14) // shown as copy 1 of the listing
            types.append(type);
    }
    std::sort(types.begin(), types.end());
    return types;
}

// A page change to the page, from General Information (from the petition when
// the page is General Information itself): once the page has been shown, as
// the program keeps its controls; and the first time, its screen read afresh.
void RegisterPageLoad()
{
    for (const int type : ScreenPageTypes()) {
        const std::string page = "load/page" + std::to_string(type);
        // ShowPage takes type * 100, so type 3 is shown as 300. The page left for is 100 when the
        // type is 0 and 0 otherwise, so each timed change starts from a different page.
        const int away = type == 0 ? 100 : 0;
        benchmark::RegisterBenchmark(page.c_str(), [type, away](benchmark::State &state) {
            g_window->Open("typical");
            PageScreen &screen = g_window->Main->page();
            screen.ShowPage(type * 100);
            for (auto _ : state) {
                // Leaving the page and running queued events are untimed, so only the change to
                // the measured page counts.
                state.PauseTiming();
                screen.ShowPage(away);
                // What the event loop does between two page changes.
                QCoreApplication::processEvents();
                state.ResumeTiming();
                screen.ShowPage(type * 100);
            }
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((page + "/first").c_str(), [type, away](benchmark::State &state) {
            g_window->Open("typical");
            PageScreen &screen = g_window->Main->page();
            for (auto _ : state) {
                state.PauseTiming();
                // ForgetScreens before each change, so every timed change reads the page's screen
                // file afresh.
                screen.ForgetScreens();
                screen.ShowPage(away);
                QCoreApplication::processEvents();
                state.ResumeTiming();
                screen.ShowPage(type * 100);
            }
        })->Unit(benchmark::kMicrosecond);
        // The floor a page load is held to: each document of the screen file loaded by QUiLoader
        // with nothing else done. The holder is destroyed each iteration, and it takes the loaded
        // widgets with it as their parent.
        benchmark::RegisterBenchmark((page + "/bare_loader").c_str(), [type](benchmark::State &state) {
            const QString path = QDir(g_window->Main->state().ScreenFolder).filePath(ScreenFile::FileNameFor(type, 0));
            QUiLoader loader;
            for (auto _ : state) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly)) {
                    state.SkipWithError("cannot open the screen file");
                    break;
                }
                QWidget holder;
                for (const QByteArray &document : ScreenFile::SplitDocuments(file.readAll())) {
                    QBuffer buffer;
                    buffer.setData(document);
                    buffer.open(QIODevice::ReadOnly);
                    benchmark::DoNotOptimize(loader.load(&buffer, &holder));
                }
            }
        })->Unit(benchmark::kMicrosecond);
    }
}

// Selects every form, so the merges below assemble every page copy the case has.
FormSelection EveryForm()
{
    FormSelection all{};
    all.fill(true);
    return all;
}

void RegisterAssembly()
{
    const std::string templates = KELVOX_BENCH_PROGRAM_DIR "/RTF";
    const std::string data = KELVOX_BENCH_PROGRAM_DIR "/DAT";
    for (const char *name : {"typical", "worst"}) {
        // The case is calculated once before timing. Each iteration then builds a new merge and
        // assembles the whole document, and the last document's size is reported as the bytes
        // counter.
        benchmark::RegisterBenchmark((std::string("assemble/") + name).c_str(), [=](benchmark::State &state) {
            LoadedCase c = ReadCase(name);
            QtTextMeasurer measurer;
            kelvox::Calculate(*c.Store, c.Worksheet, measurer);
            std::size_t size = 0;
            for (auto _ : state) {
                RtfMerge merge(*c.Store, measurer, data);
                AssembleDocument(merge, EveryForm(), *c.Store, templates);
                size = merge.DocumentText().size();
            }
            state.counters["bytes"] = static_cast<double>(size);
        })->Unit(benchmark::kMicrosecond);
        // The files read as the merge reads them.
        benchmark::RegisterBenchmark((std::string("assemble/") + name + "/read_templates").c_str(), [=](benchmark::State
                                                                                                            &state) {
            LoadedCase c = ReadCase(name);
            QtTextMeasurer measurer;
            kelvox::Calculate(*c.Store, c.Worksheet, measurer);
            // The baseline reads the template and page data files of each selected page copy,
            // finding them by name while ignoring case, as the merge reads them.
            const auto pages = SelectedPages(EveryForm(), *c.Store);
            for (auto _ : state) {
                std::size_t read = 0;
                for (const PageCopy &p : pages) {
                    const std::string n = std::to_string(TemplateNumber(p.PageType, p.Copy));
                    read += ReadWholeFile(FindFileIgnoringCase(templates, "PAGE" + n + ".RTF")).size();
                    read += ReadWholeFile(FindFileIgnoringCase(data, "PAGE" + n + ".DAT")).size();
                }
                benchmark::DoNotOptimize(read);
            }
        })->Unit(benchmark::kMicrosecond);
    }
    // Nothing remembered: no width measured, no template or page data file read before.
    benchmark::RegisterBenchmark("assemble/worst/first", [=](benchmark::State &state) {
        LoadedCase c = ReadCase("worst");
        // The measurer here is a temporary that is gone before the loop. Each iteration also
        // forgets the remembered templates, so nothing carries over between iterations.
        kelvox::Calculate(*c.Store, c.Worksheet, QtTextMeasurer());
        for (auto _ : state) {
            ForgetRememberedTemplates();
            const QtTextMeasurer measurer;
            RtfMerge merge(*c.Store, measurer, data);
            AssembleDocument(merge, EveryForm(), *c.Store, templates);
            benchmark::DoNotOptimize(merge.DocumentText().size());
        }
    })->Unit(benchmark::kMicrosecond);
}

// The program's documents, measured with the app's measurer, are the ones the
// merge walked as described gives with widths measured afresh.
void CheckAssembly()
{
    // Each document must contain the minor's name, which is store field 1 of page type 0, copy 0.
    // It must also match, byte for byte, the document of the literal merge run with a
    // fresh-measuring measurer.
    for (const char *name : {"typical", "worst"}) {
        LoadedCase c = ReadCase(name);
        QtTextMeasurer measurer;
        kelvox::Calculate(*c.Store, c.Worksheet, measurer);
        RtfMerge merge(*c.Store, measurer, KELVOX_BENCH_PROGRAM_DIR "/DAT");
        if (!AssembleDocument(merge, EveryForm(), *c.Store, KELVOX_BENCH_PROGRAM_DIR "/RTF") ||
            merge.DocumentText().find(c.Store->Get(0, 0, 1)) == std::string::npos)
            Fail(std::string("the ") + name + " document does not hold the minor's name");
        PlainQtMeasurer plain;
        literal::Merge described(*c.Store, plain, KELVOX_BENCH_PROGRAM_DIR "/DAT");
        // Copies the program merge's Wingdings choice, so the two documents differ only if the
        // merges themselves differ.
        described.UseWingdings = merge.UseWingdings;
        literal::AssembleDocument(described, EveryForm(), *c.Store, KELVOX_BENCH_PROGRAM_DIR "/RTF");
        const bool same = described.DocumentText() == merge.DocumentText();
        std::printf("%s document: %zu page copies, %zu bytes, %s the described merge's\n", name,
                    SelectedPages(EveryForm(), *c.Store).size(), merge.DocumentText().size(),
                    same ? "identical to" : "DIFFERENT from");
        if (!same)
            Fail(std::string("the ") + name + " document differs from the described merge's");
    }
}

void RegisterClientFile(const QString &folder)
{
    const std::string target = QDir(folder).filePath(QStringLiteral("bench.kvx")).toStdString();
    const std::string source = CasePath("worst").toStdString();
    // Saves the same loaded case over the same scratch file on every iteration.
    benchmark::RegisterBenchmark("file/worst/write", [=](benchmark::State &state) {
        LoadedCase c = ReadCase("worst");
        for (auto _ : state)
            SaveFile(target, *c.Store, c.Worksheet);
    })->Unit(benchmark::kMicrosecond);
    // The same bytes written the same safe way: temporary file, flush to disk, rename.
    benchmark::RegisterBenchmark("file/worst/write/bare_write", [=](benchmark::State &state) {
        const std::string bytes = ReadWholeFile(source);
        const std::string temporary = target + ".tmp";
        for (auto _ : state) {
            // Any failing step (open, short write, fsync, close or rename) ends the baseline with
            // an error rather than timing a partial write.
            const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
                ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temporary.c_str(), target.c_str()) != 0) {
                state.SkipWithError("cannot write the file");
                break;
            }
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("file/worst/read", [=](benchmark::State &state) {
        for (auto _ : state) {
            TAnswer store;
            WSchedList worksheet;
            benchmark::DoNotOptimize(OpenFile(source, store, worksheet));
        }
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("file/worst/read/bare_read", [=](benchmark::State &state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(ReadWholeFile(source).size());
    })->Unit(benchmark::kMicrosecond);
}

// Saves the worst case to scratch and reads it back. It fails unless every store field and every
// worksheet row comes back equal.
void CheckClientFileRoundTrip(const QString &folder)
{
    const std::string path = QDir(folder).filePath(QStringLiteral("round.kvx")).toStdString();
    LoadedCase c = ReadCase("worst");
    SaveFile(path, *c.Store, c.Worksheet);
    LoadedCase back;
    if (!OpenFile(path, *back.Store, back.Worksheet) || !SameStore(*c.Store, *back.Store) ||
        back.Worksheet.Rows != c.Worksheet.Rows)
        Fail("the worst case does not read back as it was written");
}

// Records each run's CPU time per iteration by name, and each error with its message. It then
// hands the runs on to the console reporter, which main points at the error output.
class TableReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                errors.push_back(run.benchmark_name() + ": " + run.error_message);
            else
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times; // microseconds of CPU time per iteration
    std::vector<std::string> errors;
};

// One line of the table: a figure is divided by its baseline.
struct Row {
    std::string Figure, Baseline;
    double Budget; // largest allowed figure / baseline; 0: none
    bool Speedup;  // show baseline / figure
};

int PrintTable(const TableReporter &reporter)
{
    std::vector<Row> rows;
    // Only pass/worst has a budget: 1/20, which means at least 20 times faster than the walk.
    // exit/worst may take at most 2.0 times exit/empty.
    for (const char *name : kCases)
        rows.push_back({std::string("pass/") + name, "pass/worst/described_walk",
                        std::string(name) == "worst" ? 1.0 / 20 : 0, true});
    rows.push_back({"pass/worst/first", "pass/worst/described_walk", 0, true});
    for (const char *name : kCases)
        rows.push_back({std::string("exit/") + name, "exit/empty", std::string(name) == "worst" ? 2.0 : 0, false});
    for (const int type : ScreenPageTypes()) {
        const std::string page = "load/page" + std::to_string(type);
        // Every warm page load may take at most 1.5 times its bare loader. First loads are shown
        // without a budget.
        rows.push_back({page, page + "/bare_loader", 1.5, false});
        rows.push_back({page + "/first", page + "/bare_loader", 0, false});
    }
    for (const char *name : {"typical", "worst"})
        rows.push_back(
            {std::string("assemble/") + name, std::string("assemble/") + name + "/read_templates", 3.0, false});
    rows.push_back({"assemble/worst/first", "assemble/worst/read_templates", 0, false});
    rows.push_back({"file/worst/write", "file/worst/write/bare_write", 0, false});
    rows.push_back({"file/worst/read", "file/worst/read/bare_read", 0, false});

    int missed = 0, shownRows = 0;
    std::printf("\n%-20s %12s  %-28s %12s %10s %12s  %s\n", "figure", "CPU us", "baseline", "CPU us", "ratio", "budget",
                "");
    for (const Row &row : rows) {
        const auto f = reporter.times.find(row.Figure);
        const auto b = reporter.times.find(row.Baseline);
        // A row whose figure or baseline was not run, or ended in an error, is left out of the
        // table. Errors still count against the exit code below.
        if (f == reporter.times.end() || b == reporter.times.end())
            continue; // filtered out
        ++shownRows;
        // With a budget, the row is met when ratio <= Budget. For pass/worst, 40 us against 1000
        // us gives 0.04, which is within 0.05. It is shown as "25.0x" beside ">= 20x". A load of
        // 120 us against 100 us is shown as 1.20 against "<= 1.50".
        const double ratio = f->second / b->second;
        std::string budget = "-", verdict;
        if (row.Budget > 0) {
            char text[32];
            if (row.Speedup)
                std::snprintf(text, sizeof text, ">= %.0fx", 1.0 / row.Budget);
            else
                std::snprintf(text, sizeof text, "<= %.2f", row.Budget);
            budget = text;
            const bool met = ratio <= row.Budget;
            verdict = met ? "met" : "MISSED";
            missed += met ? 0 : 1;
        }
        char shown[32];
        if (row.Speedup)
            std::snprintf(shown, sizeof shown, "%.1fx", 1.0 / ratio);
        else
            std::snprintf(shown, sizeof shown, "%.2f", ratio);
        std::printf("%-20s %12.1f  %-28s %12.1f %10s %12s  %s\n", row.Figure.c_str(), f->second, row.Baseline.c_str(),
                    b->second, shown, budget.c_str(), verdict.c_str());
    }
    for (const std::string &error : reporter.errors)
        std::printf("error: %s\n", error.c_str());
    // Any missed budget or any run error makes the result 1.
    if (missed || !reporter.errors.empty()) {
        std::printf("%d budget(s) missed, %zu error(s)\n", missed, reporter.errors.size());
        return 1;
    }
    // Succeeds even when a filter left no row to show, and says so.
    std::printf(shownRows ? "every budget met\n" : "no figure measured\n");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless another is set, so the main window can be built without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FontStandIns::Install();
    // Called after QApplication, so each takes the command-line options it knows.
    benchmark::Initialize(&argc, argv);
    // The cases raise no message; one that does would open a dialog in the program.
    CollectingSink sink;
    // Holds the scratch files of the client-file round trip and benchmarks until main returns.
    QTemporaryDir scratch;

    // Under a profiler the checks would cost more than what is profiled.
    if (qEnvironmentVariableIsEmpty("KELVOX_BENCH_NO_CHECKS")) {
        // The checks run before the window exists and before any benchmark is registered. A failed
        // check exits before anything is timed.
        CheckPassesAgree();
        CheckAssembly();
        CheckClientFileRoundTrip(scratch.path());
    }

    // Must exist before RunSpecifiedBenchmarks, because the field-exit and page-load benchmarks
    // use it through g_window.
    Window window;
    g_window = &window;
    RegisterPass();
    RegisterFieldExit();
    RegisterPageLoad();
    RegisterAssembly();
    RegisterClientFile(scratch.path());

    TableReporter reporter;
    // The table goes to the standard output, the runs as they finish to the error output.
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    int result = PrintTable(reporter);
    // Every message the sink collected during the checks or runs also makes the exit code 1.
    for (const auto &message : sink.Messages()) {
        std::printf("message %d raised during the run\n", message.Code);
        result = 1;
    }
    benchmark::Shutdown();
    return result;
}
