#include "Command.h"

namespace kelvoxctl {

int RunNew(Arguments &args);
int RunShow(Arguments &args);
int RunSet(Arguments &args);
int RunInfo(Arguments &args);
int RunCalc(Arguments &args);
int RunMessage(Arguments &args);
int RunPrint(Arguments &args);
int RunCheck(Arguments &args);
int RunCatalogue(Arguments &args);

const std::vector<Command> &AllCommands()
{
    static const std::vector<Command> commands = {
        {"new", "-o OUT.kvx", "write a new case from the shipped default.kvx", RunNew},
        {"show", "FILE.kvx [--calc] [ws | TYPE[:COPY] [INDEX...]]",
         "print answers as TYPE:COPY:INDEX<TAB>FLAG<TAB>TEXT, or the worksheet rows", RunShow},
        {"set", "FILE.kvx ASSIGNMENT... -o OUT.kvx",
         "change answers (TYPE:COPY:INDEX=TEXT, TYPE:COPY:INDEX!=TEXT), copy counts (count:18_2=N) or worksheet "
         "cells (ws:ROW:COL=TEXT)",
         RunSet},
        {"info", "FILE.kvx [--calc]", "print the counters and the 35 page-copy counts", RunInfo},
        {"calc", "FILE.kvx [-o OUT.kvx]", "run the calculation pass, and write the result when asked", RunCalc},
        {"print", "FILE.kvx --forms LIST [-o OUT.rtf] [--pdf OUT.pdf] [--marks LIST]",
         "run the pass and assemble the chosen forms (18.0,18.2,HEA2757,... or all) into one RTF document, "
         "or a PDF through LibreOffice; overridden answers print red where --marks says (rtf, pdf, all or none; "
         "rtf when left out)",
         RunPrint},
        {"check", "FILE.kvx [--forms LIST]",
         "run the pass and list, one a line, what the forms named (every form when left out) miss or hold wrongly; "
         "exit status 1 when there is anything",
         RunCheck},
        {"message", "CODE [TEXT]", "print the two texts the message dialog shows for a code", RunMessage},
        {"catalogue", "", "print, as JSON, the numbers of the page types that the screen and template generators use",
         RunCatalogue},
    };
    return commands;
}

} // namespace kelvoxctl
