// Running in the terminal: takes it over, wires the console (screen, keys,
// the tune player on the chosen sound), runs a body on it, and on every way
// out hands the terminal back and turns what happened into the exit status.
#pragma once

#include <functional>

#include "app/exit_status.h"
#include "console/steps/screen_steps.h"

namespace tavrimon {

// Runs `body` on the console; returns the exit status, or ends the process
// by the signal that interrupted it once the terminal is restored.
int runInTerminal(const std::function<void(Console&)>& body);

// Runs `session`, which takes the terminal over and hands it back on every
// way out, and turns how it ended into the exit status as runInTerminal does.
int runHandingBack(const std::function<void()>& session);

}  // namespace tavrimon
