/*
 * Checks how a tune's text becomes tone entries and changed settings, without any player or sound
 * output. Tunes are read into a queue that only records, and the entries and settings are compared
 * with literal values or with those of an equivalent tune. Settings belong to the caller and are
 * changed in place, so the helpers start each tune from fresh defaults, while the persistence test
 * passes one object through several reads. The error cases rely on the same helpers to work out
 * what a failed read must leave behind.
 */
#include "console/tunes/tune_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/screen/illegal_function_call.h"

namespace tavrimon {
namespace {

// Records every entry placed, in order.
class RecordingQueue final : public ToneEntryQueue {
 public:
  void place(const ToneEntry& entry) override { entries.push_back(entry); }
  std::vector<ToneEntry> entries;
};

constexpr std::uint16_t kSilent = kSilentDivisor;

// Builds the first entry of a note. The leading true marks an entry that begins a note or a rest.
ToneEntry sounding(std::uint16_t ticks, std::uint16_t divisor) {
  return {true, ticks, divisor};
}
// Builds the silent end of a note. The leading false sets it apart from a rest, which has the same
// divisor.
ToneEntry tail(std::uint16_t ticks) {
  return {false, ticks, kSilent};
}
ToneEntry silence(std::uint16_t ticks) {
  return {true, ticks, kSilent};
}

// Reads `tune` from the default settings and returns the entries it placed.
std::vector<ToneEntry> entriesOf(const std::string& tune) {
  TuneSettings settings;
  RecordingQueue queue;
  readTune(tune, settings, queue);
  return queue.entries;
}

// The settings that `tune` leaves behind, starting from the defaults.
TuneSettings settingsAfter(const std::string& tune) {
  TuneSettings settings;
  RecordingQueue queue;
  readTune(tune, settings, queue);
  return settings;
}

// The divisor of the sounding entry of a one-note tune.
std::uint16_t divisorOf(const std::string& tune) {
  const std::vector<ToneEntry> entries = entriesOf(tune);
  EXPECT_FALSE(entries.empty()) << tune;
  // The check above only records a failure and goes on, so the empty case needs its own answer
  // before front() is called.
  return entries.empty() ? 0 : entries.front().divisor;
}

TEST(TuneReaderTunes, MenuToneWithDefaults) {
  // The defaults give 200 units, and a unit is one and a half ticks, rounded down: 175 units sound
  // for 262 ticks and 25 units of tail last 37.
  EXPECT_EQ(entriesOf("b"), (std::vector<ToneEntry>{sounding(262, 603), tail(37)}));
  EXPECT_EQ(settingsAfter("b"), TuneSettings{});
}

TEST(TuneReaderTunes, ClosingTuneGivesItsThirtySevenEntries) {
  // One row per note (divisor, sounding and silent ticks) or rest (divisor 18).
  struct Row {
    std::uint16_t divisor;
    std::uint16_t soundingTicks;
    std::uint16_t silentTicks;
  };
  const Row kRest = {kSilent, 0, 75};
  // At tempo 120 a length of 1 is 800 units, so b9 has 800 / 9 = 88. Of these 77 sound, 115 ticks,
  // and 11 are tail, 16 ticks. A sixteenth has 50 units, split into 43 and 6, which gives 64 and 9
  // ticks.
  const std::vector<Row> rows = {
      {2415, 115, 16},  // o2l16b9
      kRest,            // n0
      {2415, 64, 9},    // b
      {2711, 64, 9},    // a
      {2711, 64, 9},    // a
      kRest,            // n0
      {3224, 64, 9},    // g-
      kRest,            // n0
      {3224, 64, 9},    // g-
      kRest,            // n0
      {3224, 64, 9},    // g-
      {3615, 64, 9},    // e
      {3615, 64, 9},    // e
      {3615, 64, 9},    // e
      kRest,            // n0
      {4830, 115, 16},  // o1b9
      kRest,            // n0
      {4830, 64, 9},    // b
      {5423, 64, 9},    // a
      {5423, 64, 9},    // a
      kRest,            // n0
      {4830, 64, 9},    // b
  };
  std::vector<ToneEntry> expected;
  for (const Row& row : rows) {
    if (row.divisor == kSilent) {
      expected.push_back(silence(row.silentTicks));
    } else {
      expected.push_back(sounding(row.soundingTicks, row.divisor));
      expected.push_back(tail(row.silentTicks));
    }
  }
  ASSERT_EQ(expected.size(), 37U);

  const std::string tune = "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b";
  EXPECT_EQ(entriesOf(tune), expected);
  // The tune sets the octave twice and the last one stays. The 9 in b9 belongs to that note alone,
  // so the default length is still 16.
  TuneSettings left;
  left.octave = 1;
  left.defaultLength = 16;
  EXPECT_EQ(settingsAfter(tune), left);
}

TEST(TuneReaderPitch, DivisorsOfNotesAndNoteNumbers) {
  // Note numbers count semitones from 1 at the c of octave 0, twelve to an octave: c in the
  // default octave 4 is 4 * 12 + 1 = 49, and b in octave 6 is 6 * 12 + 11 + 1 = 84.
  const struct {
    const char* tune;
    std::uint16_t divisor;
  } cases[] = {
      {"n1", 18356}, {"o0c", 18356}, {"n49", 1139},  {"c", 1139},    {"n84", 150},
      {"o6b", 150},  {"o2a", 2711},  {"o2b", 2415},  {"o2g-", 3224}, {"o2e", 3615},
      {"o1a", 5423}, {"o1b", 4830},  {"o2a-", 2875}, {"o2g#", 2875}, {"o2g+", 2875},
  };
  for (const auto& c : cases) EXPECT_EQ(divisorOf(c.tune), c.divisor) << c.tune;
}

TEST(TuneReaderPitch, AccidentalsStayInTheirOctave) {
  const struct {
    const char* tune;
    const char* same;
  } cases[] = {
      {"d-", "c#"},  {"a-", "g#"}, {"e-", "d+"},   {"b-", "a#"},   {"f#", "g-"},
      {"c#", "n50"}, {"b", "n60"}, {"o6c", "n73"}, {"o3b", "n48"},
  };
  for (const auto& c : cases) EXPECT_EQ(divisorOf(c.tune), divisorOf(c.same)) << c.tune;
  // The equalities above would also hold if every note had the same divisor, so these two lines
  // show that an accidental does change the pitch.
  EXPECT_NE(divisorOf("c"), divisorOf("c#"));
  EXPECT_NE(divisorOf("b"), divisorOf("b-"));
}

TEST(TuneReaderPitch, NoteNumberLeavesTheOctave) {
  EXPECT_EQ(settingsAfter("o2n84").octave, 2);
  // A note number is absolute, so it sounds the same whether the octave is set before or after it.
  EXPECT_EQ(entriesOf("o2n1c"), entriesOf("n1o2c"));
}

TEST(TuneReaderPitch, LowerAndHigherStopAtTheLimits) {
  EXPECT_EQ(settingsAfter("o0<").octave, 0);
  EXPECT_EQ(settingsAfter("o6>").octave, 6);
  EXPECT_EQ(settingsAfter("o3<<").octave, 1);
  EXPECT_EQ(settingsAfter("o2<<<").octave, 0);
  // The default octave is 4, so two steps up reach the limit exactly; the cases at 0 and 6 show
  // that a step beyond it is ignored and does not throw.
  EXPECT_EQ(settingsAfter(">>").octave, 6);
  EXPECT_EQ(entriesOf("o0<<c"), entriesOf("o0c"));
  EXPECT_EQ(entriesOf("o6>c"), entriesOf("o6c"));
  EXPECT_EQ(entriesOf("o5>c<c"), entriesOf("o6co5c"));
}

TEST(TuneReaderDuration, NotesRestsAndPauses) {
  const std::uint16_t c4 = 1139;
  // Each dot adds half of what was added before: 200, 300, 350, 375 units. Sounding part and tail
  // are rounded down separately, first to units and then to ticks, so 100 units give 87 and 12,
  // then 130 and 18 ticks. A part that comes to zero units places no entry. Length 0 on a note
  // means the default length, while p0 places nothing.
  const struct {
    const char* tune;
    std::vector<ToneEntry> entries;
  } cases[] = {
      // 200 units: 175 sounding, 25 of tail.
      {"c", {sounding(262, c4), tail(37)}},
      {"c.", {sounding(393, c4), tail(55)}},    // 300 units
      {"c..", {sounding(459, c4), tail(64)}},   // 350 units
      {"c...", {sounding(492, c4), tail(69)}},  // 375 units
      {"c8", {sounding(130, c4), tail(18)}},    // 100 units: 87 and 12
      {"l8c", {sounding(130, c4), tail(18)}},
      {"l8c0", {sounding(130, c4), tail(18)}},
      {"l8c2", {sounding(525, c4), tail(75)}},  // own length beats the default
      {"t60c", {sounding(525, c4), tail(75)}},  // 400 units
      {"t255l64c", {sounding(6, c4)}},          // 5 units: 4 sounding, no tail
      {"t255c64", {sounding(6, c4)}},
      {"t32c1", {sounding(3937, c4), tail(562)}},  // 3000 units
      {"l8n49.", {sounding(196, c4), tail(27)}},   // 150 units: 131 and 18
      {"n0", {silence(300)}},
      {"n0..", {silence(525)}},
      {"l16n0", {silence(75)}},
      {"p4", {silence(300)}},
      {"l16p4.", {silence(450)}},
      {"p64", {silence(18)}},  // 12 units
      {"p0", {}},
      {"p0..", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(entriesOf(c.tune), c.entries) << c.tune;
}

TEST(TuneReaderDuration, Articulation) {
  const std::uint16_t c4 = 1139;
  // Legato sounds for the full 200 units and has no tail; staccato sounds for three quarters, 150
  // units or 225 ticks, and leaves 50 units or 75 ticks silent.
  EXPECT_EQ(entriesOf("mlc"), (std::vector<ToneEntry>{sounding(300, c4)}));
  EXPECT_EQ(entriesOf("msc"), (std::vector<ToneEntry>{sounding(225, c4), tail(75)}));
  EXPECT_EQ(entriesOf("msmnc"), entriesOf("c"));
  // All 5 units sound, 7 ticks, where normal articulation keeps only 4 of them, 6 ticks.
  EXPECT_EQ(entriesOf("mlt255l64c"), (std::vector<ToneEntry>{sounding(7, c4)}));
  // Rests and pauses ignore the articulation.
  EXPECT_EQ(entriesOf("mln0msp4"), (std::vector<ToneEntry>{silence(300), silence(300)}));
}

TEST(TuneReaderCommands, SettingsChangeWhereTheyAreRead) {
  TuneSettings expected;
  expected.octave = 3;
  expected.defaultLength = 8;
  expected.tempo = 200;
  expected.articulation = Articulation::Staccato;
  expected.background = true;
  EXPECT_EQ(settingsAfter("o3l8t200msmb"), expected);
  // The later ml and mf replace the ms and mb read earlier in the same tune; the other settings
  // stay as they were.
  expected.articulation = Articulation::Legato;
  expected.background = false;
  EXPECT_EQ(settingsAfter("o3l8t200msmbmlmf"), expected);
  // The smallest accepted octave, length and tempo, followed by the largest, so both ends of each
  // range are read without a throw.
  EXPECT_EQ(settingsAfter("o0l1t32").tempo, 32);
  EXPECT_EQ(settingsAfter("o6l64t255"), (TuneSettings{6, 64, 255}));
  // Only the entries after a command feel it.
  EXPECT_EQ(entriesOf("co2c"),
            (std::vector<ToneEntry>{sounding(262, 1139), tail(37), sounding(262, 4554), tail(37)}));
}

TEST(TuneReaderCommands, SettingsPersistAcrossTunes) {
  TuneSettings settings;
  RecordingQueue queue;
  readTune("o2l16ms", settings, queue);
  EXPECT_TRUE(queue.entries.empty());
  // An empty tune is valid: it places nothing and leaves the settings from the tune before
  // untouched.
  readTune("", settings, queue);
  readTune("b", settings, queue);
  // 50 units of staccato: 37 sounding, 12 of tail.
  EXPECT_EQ(queue.entries, (std::vector<ToneEntry>{sounding(55, 2415), tail(18)}));
  TuneSettings expected;
  expected.octave = 2;
  expected.defaultLength = 16;
  expected.articulation = Articulation::Staccato;
  EXPECT_EQ(settings, expected);
}

TEST(TuneReaderSyntax, BlanksAndCaseDoNotMatter) {
  const struct {
    const char* tune;
    const char* same;
  } cases[] = {
      {"O2 L16 B 9", "o2l16b9"},
      {" t \t1 2 0 c # 8 . ", "t120c#8."},
      {"M S c M\tL d m b", "mscmldmb"},
      {"N 4 9 .", "n49."},
      {"P 1 6", "p16"},
      {"o 2 <", "o2<"},
      {"O\t+ 3 A", "o3a"},
  };
  // Some of these tunes place no entries, so only the comparison of settings tells them apart from
  // a tune that was ignored.
  for (const auto& c : cases) {
    EXPECT_EQ(entriesOf(c.tune), entriesOf(c.same)) << c.tune;
    EXPECT_EQ(settingsAfter(c.tune), settingsAfter(c.same)) << c.tune;
  }
}

TEST(TuneReaderSyntax, NumbersSignsAndSemicolons) {
  EXPECT_EQ(settingsAfter("o+3").octave, 3);
  EXPECT_EQ(settingsAfter("o-0").octave, 0);
  // A number may have up to four digits, leading zeros included; the error cases show that a fifth
  // one throws.
  EXPECT_EQ(settingsAfter("l0016").defaultLength, 16);
  EXPECT_EQ(settingsAfter("t0255").tempo, 255);
  EXPECT_EQ(entriesOf("c0004"), entriesOf("c"));
  EXPECT_EQ(entriesOf("n+49"), entriesOf("c"));
  EXPECT_EQ(entriesOf("p+4"), entriesOf("n0"));
  // One semicolon may close a command that ends in a note, an accidental or a number. After a dot,
  // a mode letter, an octave step or another semicolon it is an error.
  EXPECT_EQ(entriesOf("o2;l16;c;c#;c8;n0;p4;t120;"), entriesOf("o2l16cc#c8n0p4t120"));
  EXPECT_EQ(entriesOf("n49;p4;"), entriesOf("cp4"));
}

// Each bad tune follows a prefix that sets and places something; the part of
// the bad tune before the offending character is read as usual.
TEST(TuneReaderErrors, ThrowAndKeepWhatCameBefore) {
  // The prefix ends in an octave step so that a following #, dot or digit cannot attach to the c
  // as its accidental, dot or length.
  const std::string prefix = "o3l8msc>";
  // A note is placed only once its accidental and length are accepted, so b# and c65 leave nothing
  // behind. In c00004 the fifth digit is the offender: c0000 has already been read as a note of
  // default length. In the same way l00016 leaves a default length of 1.
  const struct {
    const char* bad;
    const char* readBefore;
  } cases[] = {
      {"z", ""},           {",", ""},      {";", ""},       {"c;;", "c;"},   {"x", ""},
      {"=", ""},           {"#", ""},      {".", ""},       {"5", ""},       {"c;4", "c;"},
      {"c;.", "c;"},       {"c.;", "c."},  {"c4.;", "c4."}, {"n0.;", "n0."}, {"mn;", "mn"},
      {"<;", "<"},         {"c#+", "c#"},  {"n5#", "n5"},   {"o", ""},       {"oc", ""},
      {"o;", ""},          {"o+", ""},     {"o-c", ""},     {"o+-1", ""},    {"n", ""},
      {"l", ""},           {"t", ""},      {"p", ""},       {"o7", ""},      {"o-1", ""},
      {"n85", ""},         {"n-1", ""},    {"l0", ""},      {"l65", ""},     {"t31", ""},
      {"t256", ""},        {"p65", ""},    {"p-4", ""},     {"c65", ""},     {"l00016", "l0001"},
      {"c00004", "c0000"}, {"b#", ""},     {"b+", ""},      {"c-", ""},      {"e#", ""},
      {"e+", ""},          {"f-", ""},     {"m", ""},       {"mx", ""},      {"m;", ""},
      {"mc", ""},          {"d-e#", "d-"},
  };
  for (const auto& c : cases) {
    TuneSettings settings;
    RecordingQueue queue;
    EXPECT_THROW(readTune(prefix + c.bad, settings, queue), IllegalFunctionCall) << c.bad;
    // Reading the good part through the normal path gives the expected state, so the table needs
    // no entries or settings written out.
    const std::string good = prefix + c.readBefore;
    EXPECT_EQ(queue.entries, entriesOf(good)) << c.bad;
    EXPECT_EQ(settings, settingsAfter(good)) << c.bad;
  }
}

}  // namespace
}  // namespace tavrimon
