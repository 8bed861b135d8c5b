// What the follower asks rigctld: on connecting, whether it wants a VFO with
// each command ("\chk_vfo", as rigctl asks too; rigctld -o does); then the
// extended-response get_freq, with the current VFO for a server that wants one.
#pragma once

#include <string_view>

namespace tavrimon {

inline constexpr std::string_view kCheckVfoRequest = "\\chk_vfo\n";

// "+f\n", or "+f currVFO\n" for a server in VFO mode.
std::string_view frequencyRequest(bool vfoMode);

// Whether the answer to "\chk_vfo" says VFO mode: "1", "CHKVFO 1" or
// "ChkVFO: 1"; anything else (an error, an unknown command) is taken for no.
bool saysVfoMode(std::string_view answer);

}  // namespace tavrimon
