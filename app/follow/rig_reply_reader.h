// Reads rigctld's answers from the bytes as they come: to "+f" (the
// extended-response get_freq) records ending in a "RPRT n" line, with the
// frequency in a "Frequency: N" record; to "\chk_vfo" one line. Pure: bytes
// in, events out. A line is held up to kMaxLineBytes; the rest of a longer
// one is dropped unread, so memory stays bounded whatever the server sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrimon {

enum class RigReplyKind {
  Frequency,    // a reply with its frequency: hz
  ErrorReply,   // "RPRT -n": code
  NoNumber,     // a frequency record that is no number: text, the record's value
  OutOfRange,   // a frequency of 0 Hz or above what --at takes: text, as it came
  NoFrequency,  // a reply without a frequency record: text, its lines
  NoCode,       // a closing line that is no "RPRT n": text, that line
  LineTooLong,  // a reply with a line past kMaxLineBytes
  Line,         // the one line an answer to "\chk_vfo" is: text
};

struct RigReply {
  RigReplyKind kind = RigReplyKind::Frequency;
  std::uint64_t hz = 0;
  long code = 0;
  std::string text;  // what came, raw, cut to kQuotedBytes (and "..." when it was longer)
  bool operator==(const RigReply&) const = default;
};

class RigReplyReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 256;
  // No answer to the follower's requests is longer: more bytes before its end
  // are data the server was not asked for.
  static constexpr std::size_t kMaxReplyBytes = 16 * kMaxLineBytes;
  // How much of a text a message quotes.
  static constexpr std::size_t kQuotedBytes = 40;

  // Reads `bytes` up to the end of the reply they finish, or all of them,
  // appending that reply to `events`. Returns how many bytes it read; those
  // past a reply's end are not its own.
  std::size_t read(std::string_view bytes, std::vector<RigReply>& events);
  // The next answer is one line (to "\chk_vfo"), then replies to "+f" again.
  void expectLine() { expectingLine_ = true; }
  // The lines of a reply that has not ended, joined by line feeds and cut
  // to kQuotedBytes; empty when none has begun.
  std::string unfinishedReply() const;
  // Forgets a reply read halfway, for a new connection.
  void reset();

 private:
  // Ends the line read; true when it ended the reply.
  bool endLine(std::vector<RigReply>& events);
  RigReply replyEnd(std::string_view line) const;
  void recordFrequency(std::string_view value);

  std::string line_;
  bool dropping_ = false;  // the current line is too long: its rest is skipped
  bool expectingLine_ = false;
  // The reply read so far.
  std::string replyText_;  // its lines, as far as a message quotes them
  bool haveFrequency_ = false;
  std::uint64_t hz_ = 0;
  bool lineTooLong_ = false;
  std::optional<RigReply> badRecord_;  // the first frequency record that is no frequency
};

}  // namespace tavrimon
