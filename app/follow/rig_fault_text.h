// The words for what a rig session tells: a fault as a short reason
// ("connection refused", "radio not answering (RPRT -5)"), which --watch's
// status line shows as it is and --follow's messages build on, and a notice.
// Outside text in them is made printable for `charset`.
#pragma once

#include <chrono>
#include <string>

#include "app/answers/output_charset.h"
#include "app/follow/rig_events.h"

namespace tavrimon {

std::string rigFaultText(const RigFault& fault, OutputCharset charset);

// "gqrx's remote control: plain replies" for a server that calls itself "Gqrx 2.15.9".
std::string rigNoticeText(RigNotice notice, const std::string& server);

// Outside text as a message quotes it: printable, line feeds as "\n", in quotes.
std::string quotedReply(const std::string& text, OutputCharset charset);

}  // namespace tavrimon
