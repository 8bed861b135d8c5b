/*
 * Pins down how frequency text is read and written. The first two tests run tables of strings
 * through parseFrequency, which gives either a reading or a problem text, and check both sides of
 * that split. Later ones call the helpers directly: unit recognition, scaling a typed number to
 * whole hertz, and printing. The last closes the loop by printing hertz as bare digits and parsing
 * them back. The tests share no state, so their order does not matter.
 */
#include "bands/frequency_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrimon {
namespace {

// A text that must parse. The expected hz is in hertz whatever the unit, which tells how the
// number was read: "14074" is 14'074'000 with unit kHz.
struct ReadCase {
  const char* text;
  Hertz hz;
  FrequencyUnit unit;
  // False when the unit was inferred from the number's form or size. "14074" and "14074k" give the
  // same hz and unit and differ only here.
  bool unitTyped;
};

// One separator is a decimal mark, while two or more group thousands, so "14.074" is read in MHz
// but "14.074.000" in hertz. Three digits after a single mark do not make it a thousands mark:
// "145.500" is 145.5 MHz. A long tail of zeros must neither overflow nor count as finer than a
// hertz.
TEST(FrequencyTextTest, ReadsEveryFormPeopleTypeAndProgramsPrint) {
  const ReadCase cases[] = {
      // A decimal point or comma: MHz.
      {"14.074", 14'074'000, FrequencyUnit::MHz, false},
      {"14,074", 14'074'000, FrequencyUnit::MHz, false},
      {"145.500", 145'500'000, FrequencyUnit::MHz, false},
      {"70.2", 70'200'000, FrequencyUnit::MHz, false},
      {"1296.2", 1'296'200'000, FrequencyUnit::MHz, false},
      {"0.5", 500'000, FrequencyUnit::MHz, false},
      {"14.0740000000000000000000000", 14'074'000, FrequencyUnit::MHz, false},
      // Dots between thousands, as rigs show: a whole number, in hertz by size.
      {"144.800.000", 144'800'000, FrequencyUnit::Hz, false},
      {"14.074.000", 14'074'000, FrequencyUnit::Hz, false},
      {"1.296.200.000", 1'296'200'000, FrequencyUnit::Hz, false},
      {"1,296,200,000", 1'296'200'000, FrequencyUnit::Hz, false},
      // Whole numbers: MHz below 1000, kHz below 1,000,000, hertz above.
      {"145", 145'000'000, FrequencyUnit::MHz, false},
      {"999", 999'000'000, FrequencyUnit::MHz, false},
      {"1296", 1'296'000, FrequencyUnit::kHz, false},
      {"14074", 14'074'000, FrequencyUnit::kHz, false},
      {"999999", 999'999'000, FrequencyUnit::kHz, false},
      {"1000000", 1'000'000, FrequencyUnit::Hz, false},
      {"14074000", 14'074'000, FrequencyUnit::Hz, false},
      {"1296200000", 1'296'200'000, FrequencyUnit::Hz, false},
      // Units, in any case, with or without a blank before them.
      {"14074k", 14'074'000, FrequencyUnit::kHz, true},
      {"14074 kHz", 14'074'000, FrequencyUnit::kHz, true},
      {"14074KHZ", 14'074'000, FrequencyUnit::kHz, true},
      {"14.074MHz", 14'074'000, FrequencyUnit::MHz, true},
      {"14.074 mhz", 14'074'000, FrequencyUnit::MHz, true},
      {"1296M", 1'296'000'000, FrequencyUnit::MHz, true},
      {"1.2962G", 1'296'200'000, FrequencyUnit::GHz, true},
      {"1.2962 GHz", 1'296'200'000, FrequencyUnit::GHz, true},
      {"14074000Hz", 14'074'000, FrequencyUnit::Hz, true},
      {"145 hz", 145, FrequencyUnit::Hz, true},
      {"14074,5 kHz", 14'074'500, FrequencyUnit::kHz, true},
      // White space of every kind around the number and its unit, alike.
      {"  14.074\t", 14'074'000, FrequencyUnit::MHz, false},
      {"14074000\n", 14'074'000, FrequencyUnit::Hz, false},
      {"14074000\r\n", 14'074'000, FrequencyUnit::Hz, false},
      {"\v\f14.074 \r", 14'074'000, FrequencyUnit::MHz, false},
      {"14074\nkHz\n", 14'074'000, FrequencyUnit::kHz, true},
      {"3000 GHz", 3'000'000'000'000, FrequencyUnit::GHz, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const FrequencyParse parse = parseFrequency(c.text);
    // Must be an ASSERT, since the lines below dereference the reading. The first text without one
    // therefore ends the whole test, and the later rows are not tried.
    ASSERT_TRUE(parse.reading.has_value()) << parse.problem;
    EXPECT_EQ(parse.reading->hz, c.hz);
    EXPECT_EQ(parse.reading->unit, c.unit);
    EXPECT_EQ(parse.reading->unitTyped, c.unitTyped);
    EXPECT_TRUE(parse.problem.empty());
  }
}

// The problem is compared word for word, so rewording a message in the parser means changing these
// rows too.
struct RejectCase {
  const char* text;
  const char* problem;
};

// The rows also fix which problem is reported: "kHz" alone lacks a number, but "fourteen" has an
// unknown unit; a minus sign has its own message, a plus sign does not. Zero counts as out of
// range. "3000.000001 GHz" is 1000 Hz over the top, and "18446744073709551616" is 2^64, one more
// than 64 bits can hold.
TEST(FrequencyTextTest, RejectsWhatIsNoFrequencyAndSaysWhy) {
  const RejectCase cases[] = {
      {"", "it is empty"},
      {"   ", "it is empty"},
      {"-14.074", "it is negative"},
      {"-5", "it is negative"},
      {"14.0.74", "it is not a number"},
      {"144.80.000", "it is not a number"},
      {"1444.800.000", "it is not a number"},
      {"144.800,000", "it is not a number"},
      {"14.074.00", "it is not a number"},
      {"14.", "it is not a number"},
      {".074", "it is not a number"},
      {"14..074", "it is not a number"},
      {"+14.074", "it is not a number"},
      {"1e6", "it is not a number"},
      {"0x10", "it is not a number"},
      {"kHz", "it is not a number"},
      {"14 074", "it is not a number"},
      {"fourteen", "its unit is unknown"},
      {"14.074 MHz2", "it is not a number"},
      {"14074 kc", "its unit is unknown"},
      {"14074 Hzz", "its unit is unknown"},
      // A lower-case m is metres (a band's name), never megahertz.
      {"1296m", "m is metres: megahertz are MHz or M"},
      {"2 m", "m is metres: megahertz are MHz or M"},
      {"0", "it is out of range"},
      {"0.000", "it is out of range"},
      {"3000.000001 GHz", "it is out of range"},
      {"1234567890123456789012345678901234567890", "it is out of range"},
      {"18446744073709551616", "it is out of range"},
      {"14.0745 kHz", "it is finer than a hertz"},
      {"1.5 Hz", "it is finer than a hertz"},
      {"14.0740001", "it is finer than a hertz"},
      // A digit past the hertz is too fine however far past it stands.
      {"14.07400000000000000000001", "it is finer than a hertz"},
      {"14.0740000000000000000000000000000000000001", "it is finer than a hertz"},
      {"1.23456789012345678901234567890 GHz", "it is finer than a hertz"},
      {"0.0000000000000000000000000001 Hz", "it is finer than a hertz"},
      {"12345678901234567890123.5", "it is out of range"},
      {"\n", "it is empty"},
      {"14\n074", "it is not a number"},
  };
  for (const RejectCase& c : cases) {
    SCOPED_TRACE(c.text);
    const FrequencyParse parse = parseFrequency(c.text);
    // An EXPECT is enough here because nothing below dereferences the reading, so the remaining
    // rows still run after a failure.
    EXPECT_FALSE(parse.reading.has_value());
    EXPECT_EQ(parse.problem, c.problem);
  }
}

TEST(FrequencyTextTest, KnowsAUnitStandingAlone) {
  // White space around it counts for nothing, as around a frequency.
  for (const char* unit :
       {"Hz", "kHz", "KHZ", "MHz", "mhz", "GHz", "k", "M", "g", " kHz", "kHz\r\n"})
    EXPECT_TRUE(isFrequencyUnit(unit)) << unit;
  // Apart from the white space around it, the whole text has to be the unit: a blank inside or a
  // trailing dot spoils it.
  for (const char* other : {"", "14", "kc", "MHz.", "hertz", "k Hz"})
    EXPECT_FALSE(isFrequencyUnit(other)) << other;
}

TEST(FrequencyTextTest, ReadsTheSameNumberInAnotherUnitOnlyAsWholeHertz) {
  // The first value holds the digits without their decimal mark, the second how many of them stand
  // after it.
  const TypedNumber n1296{1296, 0};
  EXPECT_EQ(hertzOf(n1296, FrequencyUnit::Hz), 1296u);
  EXPECT_EQ(hertzOf(n1296, FrequencyUnit::kHz), 1'296'000u);
  EXPECT_EQ(hertzOf(n1296, FrequencyUnit::MHz), 1'296'000'000u);
  EXPECT_EQ(hertzOf(n1296, FrequencyUnit::GHz), 1'296'000'000'000u);
  const TypedNumber n14074{14074, 3};  // 14.074
  EXPECT_EQ(hertzOf(n14074, FrequencyUnit::Hz), std::nullopt);
  EXPECT_EQ(hertzOf(n14074, FrequencyUnit::kHz), 14'074u);
  // 3001 GHz is a whole number of hertz but lies above kHighestFrequencyHz, so the range alone
  // rules it out.
  EXPECT_EQ(hertzOf(TypedNumber{3001, 0}, FrequencyUnit::GHz), std::nullopt);
  // GHz takes up nine of the 25 decimals, which leaves 16 below the hertz. 10^25 itself would not
  // fit in 64 bits.
  EXPECT_EQ(hertzOf(TypedNumber{1, 25}, FrequencyUnit::GHz), std::nullopt);
}

// Only trailing zeros go, and the point with them when no decimals remain: 144'000'000 Hz gives
// "144", while 1'000'050 Hz is 1.000050 MHz and keeps its inner zeros as "1.00005". Zero prints as
// "0" although parseFrequency rejects it.
TEST(FrequencyTextTest, WritesFrequenciesWithoutTrailingNoise) {
  EXPECT_EQ(frequencyInUnit(14'074'000, FrequencyUnit::kHz), "14074");
  EXPECT_EQ(frequencyInUnit(14'074'500, FrequencyUnit::kHz), "14074.5");
  EXPECT_EQ(frequencyInUnit(145'500'000, FrequencyUnit::MHz), "145.5");
  EXPECT_EQ(frequencyInUnit(144'000'000, FrequencyUnit::MHz), "144");
  EXPECT_EQ(frequencyInUnit(1'297'491'000, FrequencyUnit::MHz), "1297.491");
  EXPECT_EQ(frequencyInUnit(50'000'001, FrequencyUnit::MHz), "50.000001");
  EXPECT_EQ(frequencyInUnit(136, FrequencyUnit::Hz), "136");
  EXPECT_EQ(frequencyInUnit(0, FrequencyUnit::MHz), "0");
  EXPECT_EQ(frequencyInUnit(1'000'050, FrequencyUnit::MHz), "1.00005");
  EXPECT_EQ(frequencyInUnit(135'700, FrequencyUnit::MHz), "0.1357");
  EXPECT_EQ(frequencyInUnit(kHighestFrequencyHz, FrequencyUnit::Hz), "3000000000000");
  // One hertz below the top needs all nine decimals of a GHz; any rounding would show 3000.
  EXPECT_EQ(frequencyInUnit(kHighestFrequencyHz - 1, FrequencyUnit::GHz), "2999.999999999");
  EXPECT_EQ(numberText(TypedNumber{14074, 3}), "14.074");
  // With fewer digits than decimals, zeros are filled in after the point and one before it.
  EXPECT_EQ(numberText(TypedNumber{5, 3}), "0.005");
  EXPECT_EQ(numberText(TypedNumber{1296, 0}), "1296");
  EXPECT_EQ(unitName(FrequencyUnit::kHz), "kHz");
  EXPECT_EQ(unitName(FrequencyUnit::GHz), "GHz");
}

// rigctl prints hertz as a bare whole number; every frequency of the plans
// (1.81 MHz and up) must read back as itself.
TEST(FrequencyTextTest, ReadsRigctlHertzAsHertzAcrossThePlans) {
  // The smallest value, 1'810'000, is already past the 1'000'000 from which bare whole numbers are
  // hertz. A smaller one would not survive: 999'999 would come back as kHz, a thousand times too
  // high.
  for (Hertz hz : {Hertz{1'810'000}, Hertz{3'573'000}, Hertz{14'074'000}, Hertz{29'700'000},
                   Hertz{50'313'000}, Hertz{145'500'000}, Hertz{1'296'200'000}}) {
    const FrequencyParse parse = parseFrequency(std::to_string(hz));
    ASSERT_TRUE(parse.reading.has_value());
    EXPECT_EQ(parse.reading->hz, hz);
  }
}

}  // namespace
}  // namespace tavrimon
