#include "app/follow/rig_reply_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrimon {
namespace {

std::vector<RigReply> readAll(std::string_view bytes) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  reader.read(bytes, events);
  return events;
}

RigReply frequency(std::uint64_t hz) {
  return {RigReplyKind::Frequency, hz, 0, {}};
}

struct ReplyCase {
  const char* name;
  std::string bytes;
  std::vector<RigReply> expected;
};

TEST(RigReplyReaderTest, EachReplyEndsAtItsRprtLine) {
  const std::vector<ReplyCase> cases = {
      {"hamlib 4.5", "get_freq:\nFrequency: 14074000\nRPRT 0\n", {frequency(14'074'000)}},
      {"with a VFO record and CR LF",
       "get_freq: VFOA\r\nFrequency: 7074000\r\nVFO: VFOA\r\nRPRT 0\r\n",
       {frequency(7'074'000)}},
      {"a fraction of zeros",
       "get_freq:\nFrequency: 145500000.000000\nRPRT 0\n",
       {frequency(145'500'000)}},
      {"two replies at once",
       "get_freq:\nFrequency: 1\nRPRT 0\nget_freq:\nFrequency: 2\nRPRT 0\n",
       {frequency(1), frequency(2)}},
      {"no RPRT yet: nothing", "get_freq:\nFrequency: 14074000\n", {}},
      {"an error reply", "get_freq:\nRPRT -11\n", {{RigReplyKind::ErrorReply, 0, -11, {}}}},
      {"an error after a frequency",
       "Frequency: 14074000\nRPRT -5\n",
       {{RigReplyKind::ErrorReply, 0, -5, {}}}},
      {"a frequency that is no number",
       "get_freq:\nFrequency: 14.074.abc\nRPRT 0\n",
       {{RigReplyKind::NoNumber, 0, 0, "14.074.abc"}}},
      {"a negative frequency", "Frequency: -5\nRPRT 0\n", {{RigReplyKind::NoNumber, 0, 0, "-5"}}},
      {"a fraction that is not whole hertz",
       "Frequency: 14074000.5\nRPRT 0\n",
       {{RigReplyKind::NoNumber, 0, 0, "14074000.5"}}},
      {"a reply without a frequency",
       "get_freq:\nRPRT 0\n",
       {{RigReplyKind::NoNumber, 0, 0, "a reply without a frequency"}}},
      {"a plain-form reply alone: no frame", "14074000\n", {}},
      {"an RPRT that is no number", "RPRT zero\n", {{RigReplyKind::NoNumber, 0, 0, "RPRT zero"}}},
      {"control bytes shown as ?",
       "Frequency: \x1b[2J\nRPRT 0\n",
       {{RigReplyKind::NoNumber, 0, 0, "?[2J"}}},
  };
  for (const ReplyCase& c : cases) {
    EXPECT_EQ(readAll(c.bytes), c.expected) << c.name;
  }
}

TEST(RigReplyReaderTest, BytesSplitAnywhereGiveTheSameReplies) {
  const std::string bytes =
      "get_freq:\nFrequency: 14074000\nRPRT 0\nget_freq:\nRPRT -1\nFrequency: 70200000\nRPRT 0\n";
  const std::vector<RigReply> whole = readAll(bytes);
  ASSERT_EQ(whole.size(), 3u);
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    RigReplyReader reader;
    std::vector<RigReply> events;
    reader.read(std::string_view(bytes).substr(0, cut), events);
    reader.read(std::string_view(bytes).substr(cut), events);
    EXPECT_EQ(events, whole) << "cut at " << cut;
  }
}

TEST(RigReplyReaderTest, AnOverlongLineIsSaidAtOnceAndItsReplySkipped) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  reader.read("get_freq:\nFrequency: ", events);
  // A megabyte of a line, fed in pieces: said once, as soon as it is too long.
  const std::string piece(4096, '7');
  for (int i = 0; i < 256; ++i) reader.read(piece, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, RigReplyKind::LineTooLong);
  EXPECT_FALSE(events[0].endsReply());
  reader.read("\nRPRT 0\n", events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, RigReplyKind::Skipped);
  EXPECT_TRUE(events[1].endsReply());
  // The next reply is read as usual.
  reader.read("Frequency: 50100000\nRPRT 0\n", events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2], frequency(50'100'000));
}

TEST(RigReplyReaderTest, ALineOfExactlyTheLimitIsStillRead) {
  const std::string record = "Frequency: 14074000";
  const std::string line = record + std::string(RigReplyReader::kMaxLineBytes - record.size(), ' ');
  EXPECT_EQ(readAll(line + "\nRPRT 0\n"), std::vector<RigReply>{frequency(14'074'000)});
  EXPECT_EQ(readAll(line + " \nRPRT 0\n").front().kind, RigReplyKind::LineTooLong);
}

TEST(RigReplyReaderTest, ResetForgetsAReplyReadHalfway) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  reader.read("get_freq:\nFrequency: 14074000\n", events);
  reader.reset();
  reader.read("get_freq:\nRPRT 0\n", events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, RigReplyKind::NoNumber);
}

}  // namespace
}  // namespace tavrimon
