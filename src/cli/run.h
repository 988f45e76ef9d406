// The program's run once its command line is read: the dialogue on the
// console, or a scripting form, or the help.
#pragma once

#include "cli/command_line.h"
#include "cli/exit_status.h"

namespace quadratic::cli {

// A read or write that fails throws streams::StreamFailure, after the
// console, if one was open, has been given back.
ExitStatus Run(const CommandLine& command);

}  // namespace quadratic::cli
