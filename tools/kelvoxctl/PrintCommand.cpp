#include "Command.h"
#include "Support.h"

#include "core/calc/Calculate.h"

#include "app/headless/ConversionFolder.h"
#include "app/headless/PdfConverter.h"
#include "core/misc/Misc.h"
#include "core/output/PrtSend.h"
#include "core/output/RtfMerge.h"
#include "core/output/WorkFile.h"

#include <QString>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace kelvoxctl {

namespace {

// Where overridden answers print in colour: in the RTF document (the draft)
// and in the PDF (the copy that is filed).
struct Marks {
    bool Rtf = true;
    bool Pdf = false;
};

Marks ParseMarks(const std::string &list)
{
    if (list == "all")
        return {true, true};
    Marks marks{false, false};
    if (list == "none")
        return marks;
    std::istringstream in(list);
    for (std::string name; std::getline(in, name, ',');) {
        if (name == "rtf")
            marks.Rtf = true;
        else if (name == "pdf")
            marks.Pdf = true;
        else
            throw UsageError("--marks takes rtf, pdf, all or none, not \"" + name + "\"");
    }
    return marks;
}

} // namespace

// Assembles the document the print dialog would send, after the pass, and
// lists its pages on standard output. With --pdf, LibreOffice converts it.
int RunPrint(Arguments &args)
{
    const auto forms = args.TakeOption("--forms");
    const auto out = args.TakeOption("-o");
    const auto pdf = args.TakeOption("--pdf");
    const auto marksOption = args.TakeOption("--marks");
    const auto positional = args.Positional();
    if (positional.size() != 1 || !forms || (!out && !pdf))
        throw UsageError("print takes one client file, --forms and -o or --pdf");
    const kelvox::FormSelection ticked = ParseForms(*forms);
    if (std::none_of(ticked.begin(), ticked.end(), [](bool t) { return t; }))
        throw UsageError("no form is named");
    const Marks marks = marksOption ? ParseMarks(*marksOption) : Marks();

    const auto c = LoadCase(positional[0]);
    kelvox::Calculate(*c, Measurer());
    const std::string program = ProgramFolder();
    const std::string templates = kelvox::AddPathSeparator(program) + "RTF";
    const auto pages = kelvox::SelectedPages(ticked, c->Answers());
    const auto assemble = [&](bool marked, const std::string &file) {
        kelvox::RtfMerge merge(c->Answers(), Measurer(), kelvox::AddPathSeparator(program) + "DAT");
        merge.MarkOverrides = marked;
        if (!kelvox::AssembleDocument(merge, ticked, c->Answers(), templates))
            return false;
        // Written as a case is saved: a file that is there stays whole when writing fails.
        kelvox::SaveWorkFile(file, merge.DocumentText(), kelvox::HardLinks::Refuse);
        return true;
    };
    const auto noPages = [] {
        std::cerr << "kelvoxctl print: the forms chosen have no pages in this case\n";
        return ExitFileFailure;
    };
    if (out && !assemble(marks.Rtf, *out))
        return noPages();
    if (pdf) {
        // The PDF is made from the RTF document when both are marked alike.
        ConversionFolder scratch;
        std::string workFile;
        if (out && marks.Rtf == marks.Pdf) {
            workFile = *out;
        } else {
            if (!scratch.isValid()) {
                std::cerr << "kelvoxctl print: no temporary folder for the work file\n";
                return ExitFileFailure;
            }
            workFile = scratch.filePath(QStringLiteral("send_temp.rtf")).toStdString();
            if (!assemble(marks.Pdf, workFile))
                return noPages();
        }
        PdfConverter converter;
        if (converter.Convert(QString::fromStdString(workFile), QString::fromStdString(*pdf), {},
                              kelvox::HardLinks::Refuse) != PdfConverter::Result::Done) {
            std::cerr << "kelvoxctl print: " << converter.ErrorText().toStdString() << '\n';
            return ExitFileFailure;
        }
    }
    for (const kelvox::PageCopy &p : pages)
        std::cout << p.PageType << ':' << p.Copy << "\tPAGE" << kelvox::TemplateNumber(p.PageType, p.Copy) << ".RTF\n";
    return ExitOk;
}

} // namespace kelvoxctl
