// The program's exit statuses, for every way it runs. A status past 128 is
// never given here: a signal that ends the program ends it by that signal.
#pragma once

namespace tavrimon {

inline constexpr int kSuccessStatus = 0;        // Q, an answer, a plan printed
inline constexpr int kNotFoundStatus = 1;       // --at: a frequency is in no plan
inline constexpr int kNoTerminalStatus = 1;     // nothing to run the screens in
inline constexpr int kMisusedStatus = 2;        // a bad option, argument or address
inline constexpr int kTransmitFaultStatus = 3;  // --at --mode: a signal out of band or licence
inline constexpr int kProgramErrorStatus = 70;  // an "Illegal function call" (EX_SOFTWARE)
inline constexpr int kWriteFailedStatus = 74;   // the answer could not be written (EX_IOERR)

}  // namespace tavrimon
