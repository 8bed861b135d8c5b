// The program's exit statuses, for every way it runs, and what each means for
// --help. A status past 128 is never given here: a signal that ends the
// program ends it by that signal.
#pragma once

#include <array>
#include <string_view>

namespace tavrimon {

inline constexpr int kSuccessStatus = 0;        // Q, an answer, a plan printed
inline constexpr int kNotFoundStatus = 1;       // --at: a frequency is in no plan
inline constexpr int kNoTerminalStatus = 1;     // nothing to run the screens in
inline constexpr int kWarningsStatus = 1;       // --check: warnings, no error
inline constexpr int kMisusedStatus = 2;        // a bad option, argument or address
inline constexpr int kPlanErrorsStatus = 2;     // --check: a file with an error
inline constexpr int kTransmitFaultStatus = 3;  // --at --mode: a signal out of band or licence
inline constexpr int kProgramErrorStatus = 70;  // an "Illegal function call" (EX_SOFTWARE)
inline constexpr int kWriteFailedStatus = 74;   // the answer could not be written (EX_IOERR)

struct ExitStatusMeaning {
  int status;
  std::string_view meaning;
};

// Every status in order, as --help says it.
inline constexpr std::array kExitStatusMeanings = {
    ExitStatusMeaning{kSuccessStatus,
                      "done: Q, an answer written (--at: every frequency in a plan), --check "
                      "clean, --follow's output closed"},
    ExitStatusMeaning{kNotFoundStatus,
                      "no terminal to run in; --at: a frequency in no plan; --check: "
                      "warnings only"},
    ExitStatusMeaning{kMisusedStatus,
                      "misuse (an unknown option, a text that is no frequency, a plan file "
                      "--plan refuses); --check: an error"},
    ExitStatusMeaning{kTransmitFaultStatus,
                      "--at --mode: a signal out of band or outside the licence"},
    ExitStatusMeaning{kProgramErrorStatus, "an internal error (\"Illegal function call\")"},
    ExitStatusMeaning{kWriteFailedStatus, "the answer could not be written"},
};

}  // namespace tavrimon
