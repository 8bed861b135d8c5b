#include "console/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using Keys = std::vector<std::string>;

const KeyClock::time_point kStart{100s};
constexpr auto kDelay = KeyDecoderOptions{}.escapeDelay;
constexpr std::array kFamilies = {TerminalFamily::Xterm, TerminalFamily::Rxvt,
                                  TerminalFamily::Linux};

std::string scan(int code) {
  return std::string{'\0', static_cast<char>(code)};
}
std::string chr(int code) {
  return std::string(1, static_cast<char>(code));
}

KeyDecoderOptions optionsFor(TerminalFamily family, bool utf8 = true) {
  KeyDecoderOptions options;
  options.family = family;
  options.utf8 = utf8;
  return options;
}

// Every key ready at `now`, in order.
Keys takeKeys(KeyDecoder& decoder, KeyClock::time_point now) {
  Keys keys;
  for (std::string key = decoder.next(now); !key.empty(); key = decoder.next(now))
    keys.push_back(key);
  return keys;
}

// The keys `bytes` give when they arrive together, read before any delay has passed.
Keys keysOf(std::string_view bytes, KeyDecoderOptions options = {}) {
  KeyDecoder decoder(options);
  decoder.feed(bytes, kStart);
  Keys keys = takeKeys(decoder, kStart);
  EXPECT_EQ(decoder.pendingBytes(), 0u) << "bytes left held";
  return keys;
}

// A sequence and the scan code it gives; 0 when it gives no key.
struct SequenceCase {
  std::string_view bytes;
  int code;
};

// The keys of a case's sequence followed by "x": the sequence's key, if any, then "x",
// which shows that the sequence was complete and took exactly its own bytes.
void expectSequence(const SequenceCase& c, KeyDecoderOptions options) {
  SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
  Keys expected;
  if (c.code != 0) expected.push_back(scan(c.code));
  expected.push_back("x");
  EXPECT_EQ(keysOf(std::string(c.bytes) + "x", options), expected);
}

// ---- Escape sequences

constexpr SequenceCase kCommonKeys[] = {
    {"\x1b[A", 72},    {"\x1bOA", 72},    {"\x1b[B", 80},   {"\x1bOB", 80},   {"\x1b[C", 77},
    {"\x1bOC", 77},    {"\x1b[D", 75},    {"\x1bOD", 75},   {"\x1b[H", 71},   {"\x1bOH", 71},
    {"\x1b[1~", 71},   {"\x1b[7~", 71},   {"\x1b[F", 79},   {"\x1bOF", 79},   {"\x1b[4~", 79},
    {"\x1b[8~", 79},   {"\x1b[2~", 82},   {"\x1b[3~", 83},  {"\x1b[5~", 73},  {"\x1b[6~", 81},
    {"\x1b[Z", 15},    {"\x1bOP", 59},    {"\x1bOQ", 60},   {"\x1bOR", 61},   {"\x1bOS", 62},
    {"\x1b[11~", 59},  {"\x1b[12~", 60},  {"\x1b[13~", 61}, {"\x1b[14~", 62}, {"\x1b[[A", 59},
    {"\x1b[[B", 60},   {"\x1b[[C", 61},   {"\x1b[[D", 62},  {"\x1b[[E", 63},  {"\x1b[15~", 63},
    {"\x1b[17~", 64},  {"\x1b[18~", 65},  {"\x1b[19~", 66}, {"\x1b[20~", 67}, {"\x1b[21~", 68},
    {"\x1b[23~", 133}, {"\x1b[24~", 134},
};

TEST(KeyDecoderSequenceTest, CommonKeysInEveryFamily) {
  for (const TerminalFamily family : kFamilies) {
    SCOPED_TRACE(static_cast<int>(family));
    for (const SequenceCase& c : kCommonKeys) expectSequence(c, optionsFor(family));
  }
}

constexpr SequenceCase kModifiedKeys[] = {
    // Function keys with one modifier, in CSI and old SS3 forms.
    {"\x1b[1;2P", 84},
    {"\x1b[1;2S", 87},
    {"\x1b[15;2~", 88},
    {"\x1b[21;2~", 93},
    {"\x1b[1;5P", 94},
    {"\x1b[1;5R", 96},
    {"\x1b[17;5~", 99},
    {"\x1b[21;5~", 103},
    {"\x1b[1;3P", 104},
    {"\x1b[1;3Q", 105},
    {"\x1b[19;3~", 111},
    {"\x1b[21;3~", 113},
    {"\x1bO2P", 84},
    {"\x1bO5Q", 95},
    {"\x1bO3S", 107},
    {"\x1b[23;2~", 135},
    {"\x1b[24;2~", 136},
    {"\x1b[23;5~", 137},
    {"\x1b[24;5~", 138},
    {"\x1b[23;3~", 139},
    {"\x1b[24;3~", 140},
    // Several held: Alt wins over Ctrl, Ctrl over Shift; xterm's Meta counts as Alt.
    {"\x1b[1;6P", 94},
    {"\x1b[1;4P", 104},
    {"\x1b[1;7P", 104},
    {"\x1b[1;8S", 107},
    {"\x1b[24;6~", 138},
    {"\x1b[1;9P", 104},
    {"\x1b[1;1P", 59},
    // Ctrl with cursor and editing keys; Ctrl+Up/Down/Insert/Delete have no valid code.
    {"\x1b[1;5D", 115},
    {"\x1b[1;5C", 116},
    {"\x1b[1;5F", 117},
    {"\x1b[4;5~", 117},
    {"\x1b[6;5~", 118},
    {"\x1b[1;5H", 119},
    {"\x1b[5;5~", 132},
    {"\x1bO5C", 116},
    {"\x1b[1;5A", 0},
    {"\x1b[1;5B", 0},
    {"\x1b[2;5~", 0},
    {"\x1b[3;5~", 0},
    // Shift with them is the plain key; Alt with them has no valid code.
    {"\x1b[1;2A", 72},
    {"\x1b[1;2H", 71},
    {"\x1b[2;2~", 82},
    {"\x1b[6;2~", 81},
    {"\x1b[1;3A", 0},
    {"\x1b[1;3F", 0},
    {"\x1b[3;3~", 0},
    {"\x1b[5;7~", 0},
    // Modifier parameters out of range, and a cursor key with a number other than 1.
    {"\x1b[1;17P", 0},
    {"\x1b[1;0A", 0},
    {"\x1b[2;5A", 0},
};

TEST(KeyDecoderSequenceTest, XtermModifiersInEveryFamily) {
  for (const TerminalFamily family : kFamilies) {
    SCOPED_TRACE(static_cast<int>(family));
    for (const SequenceCase& c : kModifiedKeys) expectSequence(c, optionsFor(family));
  }
}

struct FamilyCase {
  TerminalFamily family;
  std::string_view bytes;
  int code;
};

constexpr auto kXterm = TerminalFamily::Xterm;
constexpr auto kRxvt = TerminalFamily::Rxvt;
constexpr auto kLinux = TerminalFamily::Linux;

constexpr FamilyCase kFamilyKeys[] = {
    // The Linux console's Shift+F1-F8.
    {kLinux, "\x1b[25~", 84},
    {kLinux, "\x1b[26~", 85},
    {kLinux, "\x1b[28~", 86},
    {kLinux, "\x1b[29~", 87},
    {kLinux, "\x1b[31~", 88},
    {kLinux, "\x1b[32~", 89},
    {kLinux, "\x1b[33~", 90},
    {kLinux, "\x1b[34~", 91},
    // rxvt's Shift+F3-F10 on the same numbers.
    {kRxvt, "\x1b[25~", 86},
    {kRxvt, "\x1b[26~", 87},
    {kRxvt, "\x1b[28~", 88},
    {kRxvt, "\x1b[29~", 89},
    {kRxvt, "\x1b[31~", 90},
    {kRxvt, "\x1b[32~", 91},
    {kRxvt, "\x1b[33~", 92},
    {kRxvt, "\x1b[34~", 93},
    // rxvt's '^' (Ctrl), '$' (Shift) and '@' (Ctrl+Shift) endings.
    {kRxvt, "\x1b[11^", 94},
    {kRxvt, "\x1b[12^", 95},
    {kRxvt, "\x1b[15^", 98},
    {kRxvt, "\x1b[17^", 99},
    {kRxvt, "\x1b[21^", 103},
    {kRxvt, "\x1b[23^", 137},
    {kRxvt, "\x1b[24^", 138},
    {kRxvt, "\x1b[23$", 135},
    {kRxvt, "\x1b[24$", 136},
    {kRxvt, "\x1b[23@", 137},
    {kRxvt, "\x1b[25^", 96},
    {kRxvt, "\x1b[2$", 82},
    {kRxvt, "\x1b[3$", 83},
    {kRxvt, "\x1b[5$", 73},
    {kRxvt, "\x1b[6$", 81},
    {kRxvt, "\x1b[7$", 71},
    {kRxvt, "\x1b[8$", 79},
    {kRxvt, "\x1b[7^", 119},
    {kRxvt, "\x1b[8^", 117},
    {kRxvt, "\x1b[5^", 132},
    {kRxvt, "\x1b[6^", 118},
    {kRxvt, "\x1b[2^", 0},
    {kRxvt, "\x1b[3^", 0},
    // rxvt's Shift and Ctrl with cursor keys.
    {kRxvt, "\x1b[a", 72},
    {kRxvt, "\x1b[b", 80},
    {kRxvt, "\x1b[c", 77},
    {kRxvt, "\x1b[d", 75},
    {kRxvt, "\x1bOa", 0},
    {kRxvt, "\x1bOb", 0},
    {kRxvt, "\x1bOc", 116},
    {kRxvt, "\x1bOd", 115},
    // rxvt sends Alt with a key that has a sequence as Escape and that sequence.
    {kRxvt, "\x1b\x1b[11~", 104},
    {kRxvt, "\x1b\x1b[21~", 113},
    {kRxvt, "\x1b\x1b[23~", 139},
    {kRxvt, "\x1b\x1bOP", 104},
    {kRxvt, "\x1b\x1b[A", 0},
    {kRxvt, "\x1b\x1b[25~", 106},
    // The Linux console's Shift+Tab is Escape and Tab; elsewhere that is Alt+Tab, no key.
    {kLinux, "\x1b\t", 15},
    {kXterm, "\x1b\t", 0},
    {kRxvt, "\x1b\t", 0},
    // Each family's own sequences mean nothing to the others.
    {kXterm, "\x1b[25~", 0},
    {kXterm, "\x1b[34~", 0},
    {kXterm, "\x1b[11^", 0},
    {kXterm, "\x1b[23@", 0},
    {kXterm, "\x1b[a", 0},
    {kXterm, "\x1bOc", 0},
    {kLinux, "\x1b[11^", 0},
    {kLinux, "\x1b[c", 0},
    {kLinux, "\x1bOd", 0},
};

TEST(KeyDecoderSequenceTest, EachFamilysOwnKeys) {
  for (const FamilyCase& c : kFamilyKeys) {
    SCOPED_TRACE(static_cast<int>(c.family));
    expectSequence({c.bytes, c.code}, optionsFor(c.family));
  }
}

TEST(KeyDecoderSequenceTest, UnknownAndMalformedSequencesAreDroppedAndDecodingGoesOn) {
  const struct {
    std::string_view bytes;
    Keys keys;
  } cases[] = {
      // Complete sequences that are no key: focus reports, device replies, paste marks, gaps.
      {"\x1b[I", {}},
      {"\x1b[O", {}},
      {"\x1b[?1;2c", {}},
      {"\x1b[>0;95;0c", {}},
      {"\x1b[200~", {}},
      {"\x1b[ q", {}},
      {"\x1b[P", {}},
      {"\x1b[1;2;3A", {}},
      {"\x1b[9~", {}},
      {"\x1b[16~", {}},
      {"\x1b[22~", {}},
      {"\x1bOx", {}},
      {"\x1b[[Z", {}},
      // A byte that cannot go on drops what was held and is decoded itself.
      {"\x1b[1;\x1b[A", {scan(72)}},
      {"\x1b[12\r", {chr(13)}},
      {"\x1b[[\x1bOB", {scan(80)}},
      {"\x1bO5\x1b[C", {scan(77)}},
      {"\x1bO\x01", {scan(24), chr(1)}},
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    Keys expected = keys;
    expected.push_back("x");
    EXPECT_EQ(keysOf(std::string(bytes) + "x"), expected);
  }
}

// ---- Alt, control and character keys

TEST(KeyDecoderAltTest, LettersDigitsMinusAndEquals) {
  constexpr struct {
    char byte;
    int code;
  } kAltKeys[] = {
      {'q', 16},  {'w', 17},  {'e', 18},  {'r', 19},  {'t', 20},  {'y', 21},  {'u', 22},
      {'i', 23},  {'o', 24},  {'p', 25},  {'a', 30},  {'s', 31},  {'d', 32},  {'f', 33},
      {'g', 34},  {'h', 35},  {'j', 36},  {'k', 37},  {'l', 38},  {'z', 44},  {'x', 45},
      {'c', 46},  {'v', 47},  {'b', 48},  {'n', 49},  {'m', 50},  {'1', 120}, {'2', 121},
      {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128},
      {'0', 129}, {'-', 130}, {'=', 131},
  };
  for (const auto& [byte, code] : kAltKeys) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(keysOf(std::string{'\x1b', byte}), Keys{scan(code)});
    const char upper = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A') : byte;
    if (upper != 'O') {  // ESC O starts a sequence; as Alt+O it is decided by the delay
      EXPECT_EQ(keysOf(std::string{'\x1b', upper}), Keys{scan(code)});
    }
  }
}

TEST(KeyDecoderAltTest, EscapeWithAnyOtherByteIsDroppedAsAPair) {
  for (const char byte : std::string_view{",./;'`!\\ \r\t\x01\x7f\0", 14}) {
    SCOPED_TRACE(static_cast<int>(byte));
    EXPECT_EQ(keysOf(std::string{'\x1b', byte, 'x'}), Keys{"x"});
  }
}

TEST(KeyDecoderAltTest, SecondEscapeEndsTheFirstAndStartsAfresh) {
  EXPECT_EQ(keysOf("\x1b\x1bx"), (Keys{chr(27), scan(45)}));
  EXPECT_EQ(keysOf("\x1b\x1b\x1b[A"), (Keys{chr(27), chr(27), scan(72)}));
}

TEST(KeyDecoderByteTest, ControlAndPrintableBytes) {
  constexpr struct {
    int byte;
    std::string_view key;
  } kCases[] = {
      {0, {"\0\3", 2}},               // Ctrl+Space
      {1, "\x01"},      {3, "\x03"},  // Ctrl-C is an ordinary key
      {8, "\b"},        {9, "\t"},    {10, "\n"},   {13, "\r"}, {26, "\x1a"}, {28, "\x1c"},
      {29, "\x1d"},     {30, "\x1e"}, {31, "\x1f"}, {32, " "},  {'A', "A"},   {'z', "z"},
      {'[', "["},       {126, "~"},   {127, "\b"},  // DEL, the Backspace of most terminals
  };
  for (const auto& [byte, key] : kCases) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(keysOf(chr(byte)), Keys{std::string(key)});
  }
}

TEST(KeyDecoderCharacterTest, Utf8CharactersAsCodePage437) {
  const struct {
    std::string_view bytes;
    Keys keys;
  } cases[] = {
      {"\xC3\xA9", {chr(130)}},      // é
      {"\xC3\xA4", {chr(132)}},      // ä
      {"\xC3\x9F", {chr(225)}},      // ß
      {"\xC2\xA0", {chr(255)}},      // no-break space
      {"\xE2\x96\x91", {chr(176)}},  // ░
      {"\xCE\xB1", {chr(224)}},      // α
      // No code page 437 code: €, ¤, an emoji, a C1 control.
      {"\xE2\x82\xAC", {}},
      {"\xC2\xA4", {}},
      {"\xF0\x9F\x98\x80", {}},
      {"\xC2\x85", {}},
      // Malformed: stray continuation, over-long forms, a surrogate, beyond U+10FFFF,
      // and a character cut short by a byte that cannot continue it.
      {"\x80", {}},
      {"\xC0\xAF", {}},
      {"\xE0\x80\xAF", {}},
      {"\xED\xA0\x80", {}},
      {"\xF4\x90\x80\x80", {}},
      {"\xFF", {}},
      {"\xE2\x96"
       "a",
       {"a"}},
      {"\xC3\x1b[A", {scan(72)}},
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    Keys expected = keys;
    expected.push_back("x");
    EXPECT_EQ(keysOf(std::string(bytes) + "x"), expected);
  }
}

TEST(KeyDecoderCharacterTest, Latin1BytesAsCodePage437) {
  const struct {
    std::string_view bytes;
    Keys keys;
  } cases[] = {
      {"\xE9", {chr(130)}},
      {"\xE4", {chr(132)}},
      {"\xFC", {chr(129)}},
      {"\xA0", {chr(255)}},
      {"\xA4", {}},
      {"\x85", {}},              // ¤ and a C1 control have no code
      {"\xC3\xA9", {}},          // UTF-8 é is Ã and ©, neither in the code page
      {"\xC3\xC4", {chr(142)}},  // Ã dropped, Ä kept: no byte waits for another
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    Keys expected = keys;
    expected.push_back("x");
    EXPECT_EQ(keysOf(std::string(bytes) + "x", optionsFor(TerminalFamily::Xterm, false)), expected);
  }
}

// ---- Timing

TEST(KeyDecoderTimingTest, HeldBytesAreDecidedOnlyWhenTheDelayHasPassed) {
  const struct {
    std::string_view bytes;
    Keys keys;
  } cases[] = {
      {"\x1b", {chr(27)}},    // a lone Escape
      {"\x1bO", {scan(24)}},  // Alt+O
      {"\x1b[", {}},         {"\x1b[1;5", {}}, {"\x1b[[", {}},
      {"\x1bO2", {}},        {"\xC3", {}},     {"\xF0\x9F\x98", {}},
  };
  KeyDecoderOptions options;
  options.escapeDelay = 40ms;
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    KeyDecoder decoder(options);
    decoder.feed(bytes, kStart);
    EXPECT_EQ(decoder.pendingBytes(), bytes.size());
    EXPECT_EQ(decoder.deadline(), kStart + 40ms);
    EXPECT_EQ(decoder.next(kStart), "");
    EXPECT_EQ(decoder.next(kStart + 40ms - 1ns), "");
    EXPECT_EQ(takeKeys(decoder, kStart + 40ms), keys);
    EXPECT_EQ(decoder.pendingBytes(), 0u);
    EXPECT_EQ(decoder.deadline(), std::nullopt);
  }
}

TEST(KeyDecoderTimingTest, DeadlineCountsFromTheFirstHeldByte) {
  KeyDecoder decoder({});
  decoder.feed("\x1b", kStart);
  decoder.feed("[", kStart + 10ms);
  decoder.feed("1", kStart + 20ms);
  EXPECT_EQ(decoder.deadline(), kStart + kDelay);
  EXPECT_EQ(decoder.next(kStart + kDelay - 1ms), "");
  EXPECT_EQ(decoder.next(kStart + kDelay), "");
  EXPECT_EQ(decoder.pendingBytes(), 0u);
  decoder.feed("A", kStart + kDelay);
  EXPECT_EQ(decoder.next(kStart + kDelay), "A");
}

TEST(KeyDecoderTimingTest, BytesAfterTheDelayStartAfreshEvenUnread) {
  const struct {
    std::string_view first;
    std::string_view later;
    Keys keys;
  } cases[] = {
      {"\x1b", "[A", {chr(27), "[", "A"}}, {"\x1b", "x", {chr(27), "x"}}, {"\x1b[", "A", {"A"}},
      {"\x1bO", "P", {scan(24), "P"}},     {"\xC3", "\xA9", {}},
  };
  for (const auto& [first, later, keys] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(first) + std::string(later)));
    KeyDecoder decoder({});
    decoder.feed(first, kStart);
    decoder.feed(later, kStart + kDelay);
    EXPECT_EQ(takeKeys(decoder, kStart + kDelay), keys);
    EXPECT_EQ(decoder.pendingBytes(), 0u);
  }
}

TEST(KeyDecoderTimingTest, EscapeTypedTwiceIsTwoEscapesOnceTheDelayHasPassed) {
  // On rxvt the second Escape may begin Alt with a sequence, so both wait.
  KeyDecoder decoder(optionsFor(TerminalFamily::Rxvt));
  decoder.feed("\x1b\x1b", kStart);
  EXPECT_EQ(takeKeys(decoder, kStart), Keys{});
  EXPECT_EQ(takeKeys(decoder, kStart + kDelay), (Keys{chr(27), chr(27)}));
  EXPECT_EQ(decoder.pendingBytes(), 0u);
  decoder.feed("\x1b\x1bO", kStart + 2 * kDelay);
  EXPECT_EQ(takeKeys(decoder, kStart + 3 * kDelay), (Keys{chr(27), scan(24)}));
}

TEST(KeyDecoderTimingTest, EscapeEscapeGivesTheFirstAtOnce) {
  KeyDecoder decoder({});
  decoder.feed("\x1b\x1b", kStart);
  EXPECT_EQ(decoder.next(kStart), chr(27));
  EXPECT_EQ(decoder.next(kStart), "");
  EXPECT_EQ(decoder.pendingBytes(), 1u);
  EXPECT_EQ(decoder.next(kStart + kDelay), chr(27));
}

TEST(KeyDecoderTimingTest, SplitFeedsDecodeLikeOneFeed) {
  const struct {
    std::string_view bytes;
    Keys keys;
  } cases[] = {
      {"\x1b[1;5C", {scan(116)}},
      {"\x1bO2P", {scan(84)}},
      {"\x1b[[E", {scan(63)}},
      {"\xF0\x9F\x98\x80\xE2\x96\x91", {chr(176)}},
      {"a\x1b[24~\xC3\xA9\x1bOP\x1b\x1b[B",
       {"a", scan(134), chr(130), scan(59), chr(27), scan(80)}},
  };
  for (const auto& [bytes, keys] : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(bytes)));
    for (std::size_t split = 1; split < bytes.size(); ++split) {
      SCOPED_TRACE(split);
      KeyDecoder decoder({});
      decoder.feed(bytes.substr(0, split), kStart);
      Keys got = takeKeys(decoder, kStart);
      decoder.feed(bytes.substr(split), kStart + 1ms);
      for (std::string& key : takeKeys(decoder, kStart + 1ms)) got.push_back(key);
      EXPECT_EQ(got, keys);
    }
    KeyDecoder decoder({});
    Keys got;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto now = kStart + std::chrono::milliseconds(i);
      decoder.feed(bytes.substr(i, 1), now);
      for (std::string& key : takeKeys(decoder, now)) got.push_back(key);
    }
    EXPECT_EQ(got, keys) << "fed a byte at a time";
  }
}

// ---- Many bytes

TEST(KeyDecoderStreamTest, SeveralKeysInOneFeedComeOutOnePerCall) {
  KeyDecoder decoder({});
  decoder.feed(
      "a\x1b[A\x1bOP\r\x7f\xC3\xA9\x1b"
      "f\x03",
      kStart);
  for (const std::string& key :
       {std::string("a"), scan(72), scan(59), chr(13), chr(8), chr(130), scan(33), chr(3)}) {
    EXPECT_EQ(decoder.next(kStart), key);
  }
  EXPECT_EQ(decoder.next(kStart), "");
  EXPECT_EQ(decoder.pendingBytes(), 0u);
}

TEST(KeyDecoderStreamTest, OverLongSequenceIsDroppedWithItsTail) {
  const std::string sequence = "\x1b[" + std::string(1000, '1') + "A";
  KeyDecoder whole({});
  whole.feed(sequence + "x", kStart);
  EXPECT_EQ(takeKeys(whole, kStart), Keys{"x"});

  KeyDecoder bytewise({});
  Keys got;
  for (const char byte : sequence + "x") {
    bytewise.feed(std::string_view(&byte, 1), kStart);
    for (std::string& key : takeKeys(bytewise, kStart)) got.push_back(key);
    ASSERT_LE(bytewise.pendingBytes(), 32u);
  }
  EXPECT_EQ(got, Keys{"x"});

  // Skipping the tail lasts only while its bytes keep coming; typing after the delay counts.
  KeyDecoder unended({});
  unended.feed(std::string_view(sequence).substr(0, 500), kStart);
  unended.feed("12", kStart + kDelay);
  EXPECT_EQ(takeKeys(unended, kStart + kDelay), (Keys{"1", "2"}));
}

TEST(KeyDecoderStreamTest, AltSequenceHeldNoLongerThanAnyOther) {
  KeyDecoder decoder(optionsFor(TerminalFamily::Rxvt));
  decoder.feed("\x1b\x1b[" + std::string(30, '5'), kStart);
  EXPECT_LE(decoder.pendingBytes(), 32u);
  decoder.feed("~x", kStart);
  EXPECT_EQ(takeKeys(decoder, kStart), Keys{"x"});
}

TEST(KeyDecoderStreamTest, GarbageIsConsumedWithBoundedHolding) {
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8);
    KeyDecoder decoder(optionsFor(TerminalFamily::Rxvt, utf8));
    // A fixed pseudo-random run, rich in Escapes and sequence bytes.
    std::uint32_t state = 12345;
    auto now = kStart;
    for (int chunk = 0; chunk < 2000; ++chunk) {
      std::string bytes;
      for (int i = 0; i < 7; ++i) {
        state = state * 1664525u + 1013904223u;
        const auto pick = static_cast<unsigned char>(state >> 24);
        bytes.push_back(static_cast<char>(pick % 4 == 0 ? 0x1B : pick % 4 == 1 ? '[' : pick));
      }
      decoder.feed(bytes, now);
      takeKeys(decoder, now);
      ASSERT_LE(decoder.pendingBytes(), 32u);
      now += 1ms;
    }
    now += kDelay;
    decoder.feed("\x1b[B", now);
    const Keys keys = takeKeys(decoder, now);
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), scan(80));
    EXPECT_EQ(decoder.pendingBytes(), 0u);
  }
}

}  // namespace
}  // namespace tavrimon
