// A plan file's bytes checked before any reader sees them: a file is input
// from anyone, so its size and its encoding are bounded and checked here
// once, for every format. (The line formats bound their lines' length too:
// kPlanLineByteLimit.)
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

inline constexpr std::size_t kPlanFileByteLimit = std::size_t{16} << 20;
// The own format's file as its writer lays it out may be larger, as the
// writer makes one of 17 to 22 MiB of a gqrx file of 200,000 entries with
// every field: its layout reader takes memory in proportion to the plan, as
// the foreign readers do (toml++'s document would take some 45 times the
// file). A file of the most entries it can hold takes under 2 GiB.
inline constexpr std::size_t kLaidOutPlanFileByteLimit = std::size_t{24} << 20;
// The longest line a line format (gqrx's CSV) takes; JSON and XML files may
// be written on one line.
inline constexpr std::size_t kPlanLineByteLimit = std::size_t{64} << 10;

// The text a reader gets, or the one error that refused it.
struct PlanBytes {
  std::string text;
  std::optional<PlanMessage> error;
};

// `bytes` as text: refused when over `byteLimit`, with a NUL byte or
// invalid UTF-8 (an overlong form, a surrogate, past U+10FFFF, cut short),
// naming the line and column (in characters) where there is one. A leading
// byte order mark is dropped and each CR LF, and each CR alone (old Mac
// files), becomes LF, so that neither changes what a reader sees.
PlanBytes checkPlanBytes(std::string_view bytes, std::size_t byteLimit = kPlanFileByteLimit);

// How many of `text`'s first bytes are printable ASCII (0x20 to 0x7E), most
// of any plan file's text; taken eight at a time.
std::size_t printableAsciiRun(std::string_view text);

}  // namespace tavrimon::plans
