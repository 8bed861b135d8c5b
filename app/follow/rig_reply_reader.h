// Reads rigctld's answers to "+f" (the extended-response get_freq) from the
// bytes as they come: each reply is records ending in a "RPRT n" line, with
// the frequency in a "Frequency: N" record. Pure: bytes in, events out. A line
// is held up to kMaxLineBytes; the rest of a longer one is dropped unread, so
// memory stays bounded whatever the server sends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrimon {

enum class RigReplyKind {
  Frequency,    // a reply with its frequency: hz
  ErrorReply,   // "RPRT -n": code
  NoNumber,     // a reply without a frequency, or with one that is no number: text
  LineTooLong,  // a line past kMaxLineBytes; the reply goes on (does not end it)
  Skipped,      // the end of a reply whose fault was reported already
};

struct RigReply {
  RigReplyKind kind = RigReplyKind::Skipped;
  std::uint64_t hz = 0;
  long code = 0;
  std::string text;  // what was read instead of a number, shortened and printable
  bool endsReply() const { return kind != RigReplyKind::LineTooLong; }
  bool operator==(const RigReply&) const = default;
};

class RigReplyReader {
 public:
  static constexpr std::size_t kMaxLineBytes = 256;

  // Reads `bytes`, appending an event to `events` for each reply that ends
  // in them and for each line that grows too long.
  void read(std::string_view bytes, std::vector<RigReply>& events);
  // Forgets a reply read halfway, for a new connection.
  void reset();

 private:
  void endLine(std::vector<RigReply>& events);

  std::string line_;
  bool dropping_ = false;  // the current line is too long: its rest is skipped
  // The reply read so far.
  bool haveFrequency_ = false;
  std::uint64_t hz_ = 0;
  bool faulted_ = false;  // a fault was reported; the reply ends Skipped
  std::string badText_;   // a record that should have held a number
  bool badRecord_ = false;
};

}  // namespace tavrimon
