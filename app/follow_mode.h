// --follow: resolves the server's address, then follows the radio with the
// socket link, lines on standard output, messages on standard error and the
// cues through the same sound choice as the menu. It never touches the terminal.
#pragma once

#include "app/command_line.h"

namespace tavrimon {

// Follows until a signal ends the process (by that signal) or standard
// output closes (0; 74 when a line could not be written for another reason
// than its reader going away, or standard output is closed from the start);
// 2 when the address is no address or does not resolve.
int runFollowMode(const CommandLine& line);

}  // namespace tavrimon
