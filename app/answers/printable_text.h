// Text from outside (an argument, a server's reply, a plan file) made safe to
// show in a message: it can carry no escape sequence and no byte the
// terminal would take for anything but the character it is.
#pragma once

#include <string>
#include <string_view>

#include "app/answers/output_charset.h"

namespace tavrimon {

// `text` as a message shows it: printable characters of `charset` as they
// are; control characters (C0, DEL and C1), invalid UTF-8, and in ASCII every
// byte above it, as "\xHH" escapes; bidirectional and other invisible format
// characters as "\u{HHHH}", so that nothing reorders or hides the message.
std::string printableText(std::string_view text, OutputCharset charset);

// The same in the charset of the locale now in force.
std::string printableText(std::string_view text);

}  // namespace tavrimon
