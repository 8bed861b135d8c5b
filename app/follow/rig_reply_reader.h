// Reads a rig server's answers from the bytes as they come, each in the
// shape its question and dialect give it: in the extended form records
// ending in an "RPRT n" line ("Frequency: N"; "Mode: USB" and "Passband: N");
// in the plain form a line of hertz, or a mode line and a passband line, or
// one "RPRT n" line for an error; to "\chk_vfo" one line. Any RPRT other
// than 0 is an error, whatever its sign (hamlib's are negative, gqrx's and
// SDR++'s positive). Pure: bytes in, replies out. A line is held up to
// kMaxLineBytes; the rest of a longer one is dropped unread, so memory stays
// bounded whatever the server sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/follow/rig_requests.h"

namespace tavrimon {

enum class RigReplyKind {
  Frequency,    // a frequency: hz
  Mode,         // a mode: text its name, hz its passband
  ErrorReply,   // "RPRT n", n other than 0: code; bare when no line came before it
  NoNumber,     // a frequency or passband that is no number: text, as it came
  OutOfRange,   // a frequency of 0 Hz or above what --at takes: text, as it came
  NoFrequency,  // a reply without a frequency: text, its lines
  NoMode,       // a reply without a mode name and passband: text, its lines
  NoCode,       // a closing line that is no "RPRT n": text, that line
  LineTooLong,  // a reply with a line past kMaxLineBytes
  Line,         // the one line an answer to "\chk_vfo" or "_" is: text
};

struct RigReply {
  RigReplyKind kind = RigReplyKind::Frequency;
  std::uint64_t hz = 0;
  long code = 0;
  std::string text;  // what came, raw, cut to kQuotedBytes (and "..." when it was longer)
  bool bare = false;
  bool operator==(const RigReply&) const = default;
};

class RigReplyReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 256;
  // No answer to the session's requests is longer: more bytes before its end
  // are data the server was not asked for.
  static constexpr std::size_t kMaxReplyBytes = 16 * kMaxLineBytes;
  // How much of a text a message quotes.
  static constexpr std::size_t kQuotedBytes = 40;
  // The longest mode name taken ("WFM_ST_OIRT", "PKTUSB").
  static constexpr std::size_t kMaxModeBytes = 16;

  // The shape of the next reply (and of each after it until told again);
  // forgets a reply read halfway.
  void expect(RigQuestion question, RigDialect dialect);
  // Reads `bytes` up to the end of the reply they finish, or all of them,
  // appending that reply to `replies`. Returns how many bytes it read; those
  // past a reply's end are not its own.
  std::size_t read(std::string_view bytes, std::vector<RigReply>& replies);
  // The lines of a reply that has not ended, joined by line feeds and cut
  // to kQuotedBytes; empty when none has begun.
  std::string unfinishedReply() const;
  // How many bytes of the reply not yet ended have been read.
  std::size_t unfinishedBytes() const { return replyBytes_; }

 private:
  struct Reply {
    std::string text;                // its lines, as far as a message quotes them
    std::vector<std::string> lines;  // the lines of a plain reply, at most two
    std::optional<std::uint64_t> hz;
    std::optional<std::string> mode;
    std::optional<std::uint64_t> passband;
    std::optional<RigReply> badRecord;  // the first record that is no number
    bool lineTooLong = false;
  };
  // Ends the line read; the reply it ended, if it did.
  std::optional<RigReply> endLine();
  std::optional<RigReply> plainLine(const std::string& line);
  std::optional<RigReply> extendedLine(const std::string& line);
  RigReply extendedEnd(std::string_view line) const;
  void record(std::string_view name, std::string_view value);

  RigQuestion question_ = RigQuestion::Frequency;
  RigDialect dialect_ = RigDialect::Extended;
  std::string line_;
  bool dropping_ = false;  // the current line is too long: its rest is skipped
  std::size_t replyBytes_ = 0;
  Reply reply_;
};

}  // namespace tavrimon
