// What the rig session asks its server. On connecting, whether it wants a
// VFO with each command ("\chk_vfo", as rigctl asks too; rigctld -o does);
// then, each poll, the frequency and the mode with its passband. In the
// extended form ("+f", "+m") each answer ends in an "RPRT n" line, so a
// reply read halfway is never taken for a whole one; servers that give no
// extended replies (gqrx's remote control, SDR++'s rigctl server) are asked
// in the plain form ("f", "m").
#pragma once

#include <string>
#include <string_view>

namespace tavrimon {

// Info: what the server calls itself ("_", get_info), asked of a plain one.
enum class RigQuestion { CheckVfo, Frequency, Mode, Info };
enum class RigDialect { Extended, Plain };

// The request line, ending in a line feed: "+f\n", "+m currVFO\n" for a
// server in VFO mode, "f\n" in the plain form.
std::string rigRequest(RigQuestion question, RigDialect dialect, bool vfoMode);

// Whether the answer to "\chk_vfo" says VFO mode: "1", "CHKVFO 1" or
// "ChkVFO: 1"; anything else (an error, an unknown command) is taken for no.
bool saysVfoMode(std::string_view answer);

}  // namespace tavrimon
