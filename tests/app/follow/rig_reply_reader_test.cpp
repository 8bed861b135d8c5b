/*
 * Feeds raw rigctld bytes to the reply reader and compares the events it produces. The reader
 * keeps state between calls: expect() sets which question and dialect the coming bytes answer, and
 * read() takes bytes up to the end of one reply at most, returning how many it took. Callers
 * therefore loop over the remainder, as the readAll helpers do. A fresh reader expects
 * extended-form frequency replies, which is why many tests never call expect().
 */
#include "app/follow/rig_reply_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrimon {
namespace {

// Every event in `bytes`, read a reply at a time as the follower reads them.
std::vector<RigReply> readAll(std::string_view bytes, RigReplyReader& reader) {
  std::vector<RigReply> events;
  while (!bytes.empty()) {
    const std::size_t taken = reader.read(bytes, events);
    EXPECT_GT(taken, 0u);
    // EXPECT_GT records a failure but does not stop the test, so without this break a reader that
    // takes nothing would loop here forever.
    if (taken == 0) break;
    bytes.remove_prefix(taken);
  }
  return events;
}

std::vector<RigReply> readAll(std::string_view bytes) {
  RigReplyReader reader;
  return readAll(bytes, reader);
}

RigReply frequency(std::uint64_t hz) {
  // The fields are kind, value, RPRT code and quoted text. In Mode events the value holds the
  // passband instead of a frequency.
  return {RigReplyKind::Frequency, hz, 0, {}};
}

struct ReplyCase {
  const char* name;
  std::string bytes;
  std::vector<RigReply> expected;
};

TEST(RigReplyReaderTest, EachReplyEndsAtItsRprtLine) {
  // A frequency is held back until the RPRT line, which can still turn the reply into an error:
  // 14074000 followed by RPRT -5 gives only the error. Values from 1 to 3000000000000 Hz are
  // accepted, a fraction only if it is all zeros. Digits too many for 64 bits count as out of
  // range, not as a malformed number.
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
      {"a bare error reply of gqrx's, positive",
       "RPRT 1\n",
       {{RigReplyKind::ErrorReply, 0, 1, {}, true}}},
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
      {"0 Hz", "Frequency: 0\nRPRT 0\n", {{RigReplyKind::OutOfRange, 0, 0, "0"}}},
      {"0 Hz with a fraction",
       "Frequency: 0.000000\nRPRT 0\n",
       {{RigReplyKind::OutOfRange, 0, 0, "0.000000"}}},
      {"the highest frequency taken",
       "Frequency: 3000000000000\nRPRT 0\n",
       {frequency(3'000'000'000'000)}},
      {"a hertz above it",
       "Frequency: 3000000000001\nRPRT 0\n",
       {{RigReplyKind::OutOfRange, 0, 0, "3000000000001"}}},
      {"more than 64 bits hold",
       "Frequency: 99999999999999999999999\nRPRT 0\n",
       {{RigReplyKind::OutOfRange, 0, 0, "99999999999999999999999"}}},
      {"a reply without a frequency",
       "get_freq:\nRPRT 0\n",
       {{RigReplyKind::NoFrequency, 0, 0, "get_freq:\nRPRT 0"}}},
      {"a plain-form reply alone: no frame", "14074000\n", {}},
      {"an RPRT that is no number", "RPRT zero\n", {{RigReplyKind::NoCode, 0, 0, "RPRT zero"}}},
      {"control bytes kept for the message to show",
       "Frequency: \x1b[2J\nRPRT 0\n",
       {{RigReplyKind::NoNumber, 0, 0, "\x1b[2J"}}},
      {"a long text cut short",
       "Frequency: " + std::string(100, 'x') + "\nRPRT 0\n",
       {{RigReplyKind::NoNumber, 0, 0, std::string(RigReplyReader::kQuotedBytes, 'x') + "..."}}},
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
  // Both ends are included, so an empty first or second part is tried as well. The same reader
  // takes both parts, since a reply cut in two is completed from what it remembers.
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    RigReplyReader reader;
    std::vector<RigReply> events = readAll(std::string_view(bytes).substr(0, cut), reader);
    const std::vector<RigReply> rest = readAll(std::string_view(bytes).substr(cut), reader);
    events.insert(events.end(), rest.begin(), rest.end());
    EXPECT_EQ(events, whole) << "cut at " << cut;
  }
}

TEST(RigReplyReaderTest, ReadsUpToTheEndOfOneReplyAndNoFurther) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  const std::string first = "get_freq:\nFrequency: 14074000\nRPRT 0\n";
  // The count stops at the first reply although an error reply follows in the same bytes; that one
  // is left to the caller.
  EXPECT_EQ(reader.read(first + "RPRT -1\n", events), first.size());
  EXPECT_EQ(events, std::vector<RigReply>{frequency(14'074'000)});
  // No reply ends in these 14 bytes, so all of them are taken, including the half line, and no
  // event is added.
  EXPECT_EQ(reader.read("get_freq:\nFreq", events), 14u);
  EXPECT_EQ(events.size(), 1u);
}

TEST(RigReplyReaderTest, HoldsTheLinesOfAnUnfinishedReplyForAMessage) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  // In the extended form a bare number completes nothing; it stays available as unfinished text
  // until an RPRT line closes the reply.
  reader.read("14074000\n", events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(reader.unfinishedReply(), "14074000");
  reader.read("VFO: A\nRPRT 0\n", events);
  EXPECT_EQ(reader.unfinishedReply(), "");
}

TEST(RigReplyReaderTest, AnOverlongLineIsDroppedUnreadAndEndsItsReplyAsTooLong) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  reader.read("get_freq:\nFrequency: ", events);
  // A megabyte of a line, fed in pieces: nothing is held of it.
  const std::string piece(4096, '7');
  // 256 pieces of 4096 bytes make 1048576 bytes without a line end, and no event may appear before
  // that end arrives.
  for (int i = 0; i < 256; ++i) reader.read(piece, events);
  EXPECT_TRUE(events.empty());
  reader.read("\nRPRT 0\n", events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, RigReplyKind::LineTooLong);
  // The next reply is read as usual.
  reader.read("Frequency: 50100000\nRPRT 0\n", events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], frequency(50'100'000));
}

TEST(RigReplyReaderTest, AnExpectedLineIsOneAnswerOfItsOwn) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  reader.expect(RigQuestion::CheckVfo, RigDialect::Extended);
  const std::string answer = "ChkVFO: 1\r\n";
  // One line is the whole answer to this question, with no RPRT to wait for, so reading stops
  // before "get_freq:". The CR LF is taken but left out of the event's text.
  EXPECT_EQ(reader.read(answer + "get_freq:\n", events), answer.size());
  EXPECT_EQ(events, (std::vector<RigReply>{{RigReplyKind::Line, 0, 0, "ChkVFO: 1"}}));
  // Then replies to "+f" again.
  reader.expect(RigQuestion::Frequency, RigDialect::Extended);
  EXPECT_EQ(readAll("Frequency: 7074000\nRPRT 0\n", reader),
            std::vector<RigReply>{frequency(7'074'000)});
  // A line too long is cut, not dropped.
  reader.expect(RigQuestion::CheckVfo, RigDialect::Extended);
  const std::vector<RigReply> cut = readAll(std::string(1000, 'x') + "\n", reader);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].kind, RigReplyKind::Line);
  EXPECT_EQ(cut[0].text, std::string(RigReplyReader::kQuotedBytes, 'x') + "...");
}

TEST(RigReplyReaderTest, ALineOfExactlyTheLimitIsStillRead) {
  const std::string record = "Frequency: 14074000";
  // Pads the record with spaces to exactly kMaxLineBytes. Trailing spaces do not spoil the number,
  // so the one extra space in the second check fails by length alone.
  const std::string line = record + std::string(RigReplyReader::kMaxLineBytes - record.size(), ' ');
  EXPECT_EQ(readAll(line + "\nRPRT 0\n"), std::vector<RigReply>{frequency(14'074'000)});
  EXPECT_EQ(readAll(line + " \nRPRT 0\n").front().kind, RigReplyKind::LineTooLong);
}

TEST(RigReplyReaderTest, ANewExpectationForgetsAReplyReadHalfway) {
  RigReplyReader reader;
  std::vector<RigReply> events;
  reader.read("get_freq:\nFrequency: 14074000\n", events);
  // Even repeating the same question discards what was read so far. Otherwise the 14074000 from
  // before would be reported for a reply that holds no frequency.
  reader.expect(RigQuestion::Frequency, RigDialect::Extended);
  reader.read("get_freq:\nRPRT 0\n", events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, RigReplyKind::NoFrequency);
}

}  // namespace
}  // namespace tavrimon

namespace tavrimon {
namespace {

// Uses a new reader for each call, so no half-read reply carries over from one case to the next.
std::vector<RigReply> readAs(RigQuestion question, RigDialect dialect, std::string_view bytes) {
  RigReplyReader reader;
  reader.expect(question, dialect);
  return readAll(bytes, reader);
}

TEST(RigReplyReaderTest, ModesInTheExtendedFormAsHamlibGivesThem) {
  // A mode needs both its records, and a passband of 0 is valid. When the passband is not a number
  // only that value is quoted; when a record is missing or the mode name holds control bytes, the
  // whole reply is.
  const std::vector<ReplyCase> cases = {
      {"rigctld's dummy",
       "get_mode:\nMode: USB\nPassband: 2400\nRPRT 0\n",
       {{RigReplyKind::Mode, 2400, 0, "USB"}}},
      {"in VFO mode",
       "get_mode: currVFO\nMode: PKTUSB\nPassband: 0\nRPRT 0\n",
       {{RigReplyKind::Mode, 0, 0, "PKTUSB"}}},
      {"no passband",
       "get_mode:\nMode: FM\nRPRT 0\n",
       {{RigReplyKind::NoMode, 0, 0, "get_mode:\nMode: FM\nRPRT 0"}}},
      {"a passband that is no number",
       "Mode: FM\nPassband: wide\nRPRT 0\n",
       {{RigReplyKind::NoMode, 0, 0, "wide"}}},
      {"a mode name with an escape",
       "Mode: \x1b[2J\nPassband: 1\nRPRT 0\n",
       {{RigReplyKind::NoMode, 0, 0, "Mode: \x1b[2J\nPassband: 1\nRPRT 0"}}},
      {"not available", "get_mode:\nRPRT -11\n", {{RigReplyKind::ErrorReply, 0, -11, {}}}},
  };
  for (const ReplyCase& c : cases)
    EXPECT_EQ(readAs(RigQuestion::Mode, RigDialect::Extended, c.bytes), c.expected) << c.name;
}

// A successful plain reply has no RPRT line, so the question decides where it ends: after one line
// for a frequency, after two for a mode. An RPRT line in first place is an error and ends the
// reply at once, so a failed mode query does not wait for a second line.
TEST(RigReplyReaderTest, PlainRepliesAreALineOrTwoOrOneRprtLine) {
  struct PlainCase {
    const char* name;
    RigQuestion question;
    std::string bytes;
    std::vector<RigReply> expected;
  };
  // The last field of an ErrorReply is true in these cases, where the RPRT line is the entire
  // reply.
  const std::vector<PlainCase> cases = {
      {"gqrx's frequency", RigQuestion::Frequency, "14074000\n", {frequency(14'074'000)}},
      {"two at once",
       RigQuestion::Frequency,
       "7074000\n7075000\n",
       {frequency(7'074'000), frequency(7'075'000)}},
      {"an error",
       RigQuestion::Frequency,
       "RPRT 1\n",
       {{RigReplyKind::ErrorReply, 0, 1, {}, true}}},
      {"no number", RigQuestion::Frequency, "ERR\n", {{RigReplyKind::NoNumber, 0, 0, "ERR"}}},
      {"0 Hz", RigQuestion::Frequency, "0\n", {{RigReplyKind::OutOfRange, 0, 0, "0"}}},
      {"gqrx's mode", RigQuestion::Mode, "USB\n2800\n", {{RigReplyKind::Mode, 2800, 0, "USB"}}},
      {"SDR++ without a radio", RigQuestion::Mode, "RAW\n0\n", {{RigReplyKind::Mode, 0, 0, "RAW"}}},
      {"a mode line alone: not yet", RigQuestion::Mode, "USB\n", {}},
      {"a mode error", RigQuestion::Mode, "RPRT 1\n", {{RigReplyKind::ErrorReply, 0, 1, {}, true}}},
      {"a passband that is no number",
       RigQuestion::Mode,
       "USB\nwide\n",
       {{RigReplyKind::NoMode, 0, 0, "USB\nwide"}}},
  };
  for (const PlainCase& c : cases)
    EXPECT_EQ(readAs(c.question, RigDialect::Plain, c.bytes), c.expected) << c.name;
}

}  // namespace
}  // namespace tavrimon
