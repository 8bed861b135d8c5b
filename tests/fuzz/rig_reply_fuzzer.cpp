// Fuzzes the rig server's reply reader with any bytes, for each question
// and dialect.
//
// Input: byte 0 chooses the question (bits 0-1: "\chk_vfo", the frequency,
// the mode) and the dialect (bit 2: plain instead of extended); the rest is
// what the server sends. Each read takes at least one byte and no more than
// it is given; a frequency is within 1 Hz to 3000 GHz, a mode's name within
// its limit, a quoted text within what a message quotes; and splitting the
// bytes into reads of any size changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "app/follow/rig_reply_reader.h"
#include "bands/hertz.h"

namespace {

using tavrimon::RigDialect;
using tavrimon::RigQuestion;
using tavrimon::RigReply;
using tavrimon::RigReplyKind;
using tavrimon::RigReplyReader;

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "rig reply reader: %s\n", what);
  std::abort();
}

// Every reply the reader makes of `bytes`, read `step` bytes at a time (all
// at once when 0), asking the same question again after each reply.
std::vector<RigReply> replies(RigQuestion question, RigDialect dialect, std::string_view bytes,
                              std::size_t step) {
  RigReplyReader reader;
  reader.expect(question, dialect);
  std::vector<RigReply> out;
  while (!bytes.empty()) {
    const std::string_view chunk = step == 0 ? bytes : bytes.substr(0, step);
    const std::size_t before = out.size();
    const std::size_t read = reader.read(chunk, out);
    check(read >= 1 && read <= chunk.size(), "a read of none or of more than it was given");
    check(out.size() - before <= 1, "more than one reply from one read");
    check(reader.unfinishedReply().size() <= RigReplyReader::kQuotedBytes + 3,
          "an unfinished reply quoted past the limit");
    if (out.size() > before) reader.expect(question, dialect);
    bytes.remove_prefix(read);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto question = static_cast<RigQuestion>((data[0] & 3) % 3);
  const RigDialect dialect = (data[0] & 4) != 0 ? RigDialect::Plain : RigDialect::Extended;
  // A heap copy of exactly the bytes, so that reading past them is caught.
  const auto bytes = std::make_unique<char[]>(size);
  std::memcpy(bytes.get(), data + 1, size - 1);
  const std::string_view sent(bytes.get(), size - 1);

  const std::vector<RigReply> whole = replies(question, dialect, sent, 0);
  for (const RigReply& reply : whole) {
    check(reply.text.size() <= RigReplyReader::kQuotedBytes + 3, "a text quoted past the limit");
    if (reply.kind == RigReplyKind::Frequency)
      check(reply.hz > 0 && reply.hz <= tavrimon::kHighestFrequencyHz, "a frequency out of range");
    if (reply.kind == RigReplyKind::Mode)
      check(!reply.text.empty() && reply.text.size() <= RigReplyReader::kMaxModeBytes,
            "a mode name empty or past its limit");
  }
  check(replies(question, dialect, sent, 1) == whole, "bytes read one at a time read otherwise");
  check(replies(question, dialect, sent, 7) == whole, "bytes read seven at a time read otherwise");
  return 0;
}
