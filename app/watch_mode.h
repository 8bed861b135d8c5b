// --watch: the live band view. Takes rigctld's address as --follow does,
// takes the terminal over with a screen of its whole size, and follows the
// radio with the follower: each reply, key, resize and change of the link
// lays the view out again, and only what changed is sent. Q hands the
// terminal back; signals end it as they end the full-screen program.
#pragma once

#include "app/command_line.h"

namespace tavrimon {

// Shows the plans --plan chooses (or the built-in ones and the configuration
// folder's). 0 after Q; 1 without a terminal; 2 when the address is no
// address or does not resolve, or a plan file --plan names is refused; a
// signal that ends it ends the process by that signal.
int runWatchMode(const CommandLine& line);

}  // namespace tavrimon
