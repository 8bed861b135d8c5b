// The families of terminals whose function-key sequences differ, and which
// family a terminal type belongs to. The key tables say what each family sends.
#pragma once

#include <string_view>

namespace tavrimon {

// The families whose function-key sequences differ; the rest is common to all.
enum class TerminalFamily { Xterm, Rxvt, Linux };

// The family whose key sequences a terminal of type `term` sends.
TerminalFamily terminalFamilyOf(std::string_view term);

}  // namespace tavrimon
