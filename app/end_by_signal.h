// Ending the process as a signal would have ended it, once the program has
// put back what it changed (the terminal's modes, the signal handlers).
#pragma once

namespace tavrimon {

// Restores `signal`'s default action and raises it; returns 128 + signal in
// the rare case the process outlives it.
int endBySignal(int signal);

}  // namespace tavrimon
