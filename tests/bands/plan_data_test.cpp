// The plans as data, read from the screens' own tables: entries written out
// here by hand, every frequency a table prints found in the data, every item
// pointing at the line it was read from, and the look-up by frequency.
#include "bands/plan_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <regex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bands/diagram_exceptions.h"
#include "bands/plan_catalogue.h"
#include "console/screen/cp437.h"
#include "tests/support/band_checks.h"
#include "tests/support/screen_text.h"

namespace tavrimon::plans {
namespace {

using testing::toUtf8;

// Searches allPlans() by id and returns a reference into that vector, so the result stays usable
// only because allPlans() hands out the same vector on each call, which the next test checks. An
// unknown id throws instead of dereferencing end(), so a mistyped id fails the test that asked for
// it.
const Plan& plan(std::string_view id) {
  const std::vector<Plan>& plans = allPlans();
  const auto found =
      std::find_if(plans.begin(), plans.end(), [&](const Plan& p) { return p.id == id; });
  if (found == plans.end()) throw std::out_of_range("no plan " + std::string(id));
  return *found;
}

TEST(AllPlans, BuildsTheSixPlansInMenuOrder) {
  // A pointer rather than a reference, because the call has to sit inside ASSERT_NO_THROW and its
  // result is still needed afterwards. An exception while the plans are built is reported here and
  // ends the test before the null pointer is used.
  const std::vector<Plan>* plans = nullptr;
  ASSERT_NO_THROW(plans = &allPlans());
  std::string ids;
  std::string letters;
  for (const Plan& p : *plans) {
    // The space after each id keeps neighbours apart in the joined string, so the expected text
    // ends in a space too.
    ids += std::string(p.id) + " ";
    letters += p.menuLetter;
    EXPECT_FALSE(p.title.empty()) << p.id;
    EXPECT_FALSE(p.bands.empty()) << p.id;
  }
  EXPECT_EQ(ids, "hf 50 70 144 432 1200 ");
  EXPECT_EQ(letters, "ABCDEF");
  EXPECT_EQ(&allPlans(), plans);  // built once
}

TEST(AllPlans, FollowTheCatalogueInIdAndLetter) {
  // Both lists are walked with one index below, so unequal sizes must end the test before the loop
  // reads past the shorter one.
  ASSERT_EQ(allPlans().size(), kBuiltInPlans.size());
  for (std::size_t i = 0; i < kBuiltInPlans.size(); ++i) {
    EXPECT_EQ(allPlans()[i].id, kBuiltInPlans[i].id);
    EXPECT_EQ(allPlans()[i].menuLetter, kBuiltInPlans[i].menuLetter);
  }
}

TEST(AllPlans, NamesEachPlanAndItsEditionOrThatItsScreenStatesNone) {
  EXPECT_EQ(plan("hf").title, "IARU REGION 1 HF BAND PLAN");
  EXPECT_EQ(plan("hf").edition, "as adopted at the 1996 General Conference");
  EXPECT_EQ(plan("1200").title, "IARU R1 1240-1300 MHz BAND PLAN");
  EXPECT_EQ(plan("1200").edition, "no edition stated; shown as of December 1999");
  for (const std::string_view id : {"50", "70", "144", "432"}) {
    EXPECT_EQ(plan(id).title, "IARU Region 1 bandplan") << id;
    EXPECT_EQ(plan(id).edition, kEditionNotStated) << id;
  }
}

TEST(AllPlans, NamesTheBandsByTheirEdges) {
  struct Expected {
    std::string_view plan;
    std::string name;
    Hertz lower, upper;
  };
  const std::vector<Expected> bands = {
      {"hf", "1.8 MHz Band", 1'810'000, 2'000'000},
      {"hf", "14 MHz Band", 14'000'000, 14'350'000},
      {"hf", "28 MHz Band", 28'000'000, 29'700'000},
      {"50", "50-52 MHz", 50'000'000, 52'000'000},
      {"70", "70-70.5 MHz", 70'000'000, 70'500'000},
      {"144", "144-146 MHz", 144'000'000, 146'000'000},
      {"432", "432-438 MHz", 432'000'000, 438'000'000},
      {"432", "430-432 MHz", 430'000'000, 432'000'000},
      {"432", "438-440 MHz", 438'000'000, 440'000'000},
      {"1200", "1240-1300 MHz", 1'240'000'000, 1'300'000'000},
  };
  for (const Expected& e : bands) {
    const std::vector<Band>& all = plan(e.plan).bands;
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const Band& b) { return b.name == e.name; });
    ASSERT_NE(found, all.end()) << e.name;
    EXPECT_EQ(found->lowerHz, e.lower) << e.name;
    EXPECT_EQ(found->upperHz, e.upper) << e.name;
  }
  // The list above names only three of the HF bands, so the total of nine is what notices a band
  // lost or added elsewhere in that plan. For 432 MHz all three are listed, and the count rules
  // out a fourth.
  EXPECT_EQ(plan("hf").bands.size(), 9u);
  EXPECT_EQ(plan("432").bands.size(), 3u);
}

// A handful of each plan's entries, written out from the screens by hand.
struct ExpectedSegment {
  std::string_view plan;
  Hertz lower, upper;
  std::string use;
};

TEST(AllPlans, HoldsSegmentsAsTheScreensWordThem) {
  const std::vector<ExpectedSegment> segments = {
      {"hf", 1'838'000, 1'840'000, "Digimode except packet, CW"},
      {"hf", 3'700'000, 3'800'000, "Phone, Contest preferred segment phone, CW"},
      {"hf", 14'000'000, 14'070'000, "CW"},
      {"hf", 14'000'000, 14'060'000, "CW, Contest preferred segment CW"},
      {"hf", 24'929'000, 24'931'000, "IBP"},  // printed 24921 - 24931
      {"hf", 29'300'000, 29'510'000, "Satellite down-link"},
      {"50", 50'000'000, 50'100'000, "CW"},
      {"50", 50'020'000, 50'080'000, "Beacons"},
      {"50", 50'100'000, 50'500'000, "All narrow band modes SSB, CW, ect."},
      {"50", 50'100'000, 50'130'000, "Intercontinental SSB calling frequency"},
      {"50", 51'000'000, 52'000'000, "All mode"},
      {"50", 51'410'000, 51'590'000, "FM"},
      {"70", 70'000'000, 70'030'000, "Beacons"},
      {"70", 70'300'000, 70'500'000, "FM NB 12.5 KHz ch."},
      {"144", 144'000'000, 144'035'000, "EME"},
      {"144", 144'000'000, 144'035'000, "CW & SSB"},
      {"144", 144'800'000, 145'000'000, "Packet radio"},
      {"144", 145'000'000, 145'175'000, "Repeater input"},
      {"144", 145'800'000, 146'000'000, "Satelite"},
      {"432", 432'500'000, 432'600'000, "Liniar transponder input"},
      {"432", 434'400'000, 434'575'000, "Digital com. forward"},
      {"432", 430'000'000, 432'000'000, "Sub-regional band"},
      {"432", 438'000'000, 440'000'000, "Repeaters & Digital"},
      {"1200", 1'240'000'000, 1'243'250'000, "ALL MODES"},
      {"1200", 1'296'000'000, 1'296'150'000, "TELEGRAPHY (a)"},
      {"1200", 1'296'150'000, 1'296'800'000, "TELEGRAPHY/SSB"},
      {"1200", 1'296'800'000, 1'296'987'500, "BEACONS EXCLUSIVE (b)"},
      {"1200", 1'297'481'000, 1'297'494'000, "(blank)"},  // printed from 1297.491
      {"1200", 1'297'494'000, 1'297'981'000, "NBFM SIMPLEX, ch. SM20 -- SM39 (c)"},
      {"1200", 1'298'025'000, 1'298'500'000, "Repeater output channel freqs, ch. RS1-RS28"},
  };
  // Edges and wording must match in the same segment. Edges alone would not do, since segments may
  // share them: 144.000 to 144.035 MHz is held once as EME and once as CW & SSB. The band is left
  // out of the match, and segments not listed here pass unnoticed.
  for (const ExpectedSegment& e : segments) {
    bool found = false;
    for (const Band& band : plan(e.plan).bands) {
      for (const Segment& s : band.segments) {
        found = found || (s.lowerHz == e.lower && s.upperHz == e.upper && s.use == e.use);
      }
    }
    EXPECT_TRUE(found) << e.plan << ": " << e.lower << " - " << e.upper << " " << e.use;
  }
}

TEST(AllPlans, HoldsSingleFrequenciesAsTheScreensWordThem) {
  struct Expected {
    std::string_view plan;
    Hertz hz;
    std::string use;
  };
  // An array, not a vector: clang 14 crashes on a vector built from _cp437 literals.
  const Expected singles[] = {
      {"hf", 14'230'000, "Calling frequency SSTV & FAX"},
      {"hf", 28'680'000, "Calling frequency SSTV & FAX"},
      {"50", 50'090'000, "CW activity centre"},
      {"50", 50'110'000, "Intercontinental SSB calling frequency"},
      {"50", 50'300'000, "CW MS ref. frequency"},
      {"50", 51'510'000, "FM calling frequency"},
      {"70", 70'200'000, "SSB/CW calling freq."},
      {"70", 70'300'000, "RTTY/FAX"},
      {"70", 70'312'500, "Packet radio"},
      {"144", 144'100'000, ""},
      {"144", 144'200'000, "± 5 KHz MS ref. freq."},
      {"144", 145'187'500, "Experimental repeater"},
      {"144", 145'500'000, "FM calling frequency"},
      {"432", 432'350'000, "Micro wave talkback"},
      {"432", 433'500'000, "FM calling frequency"},
      {"1200", 1'296'200'000, "Narrow-band centre of activity"},
      {"1200", 1'297'500'000, "NBFM activity centre"},
      {"1200", 1'291'000'000, "channel RM0"},
      {"1200", 1'291'475'000, "channel RM19"},
  };
  for (const Expected& e : singles) {
    bool found = false;
    for (const Band& band : plan(e.plan).bands) {
      for (const SingleFrequency& s : band.singles)
        found = found || (s.hz == e.hz && s.use == e.use);
    }
    EXPECT_TRUE(found) << e.plan << ": " << e.hz << " " << e.use;
  }
}

// The screen tables of each plan that hold frequencies.
struct PlanTable {
  std::string_view plan;
  // Points into the built-in catalogue's own tables and owns nothing.
  const NamedTable* table;
  // True where the rows print whole kHz, false where they print MHz with decimals. It picks the
  // pattern frequenciesOn() reads with.
  bool kilohertz;
};

// Declared ahead because the scan below needs it; the definition stands after the last test.
std::vector<PlanTable> frequencyTables();

// Entry `index` of `table` as the data reads it: with the slip there, if any,
// corrected.
std::string readText(std::string_view table, std::size_t index, std::string_view text) {
  // Works on a copy, so the screen's own text keeps the misprint. The row the HF screen prints as
  // 24921 - 24931 comes back with 24929 as its lower edge, while a row without a slip comes back
  // unchanged. Only the first occurrence is replaced.
  std::string read(text);
  for (const PrintedSlip& slip : kPrintedSlips) {
    if (slip.table != table || slip.index != index) continue;
    const std::size_t at = read.find(slip.printed);
    if (at != std::string::npos) read.replace(at, slip.printed.size(), slip.meant);
  }
  return read;
}

// Every frequency written on a table line, in hertz: MHz with two to four
// decimals (and a half-kilohertz digit), or whole kHz on the HF rows.
std::vector<Hertz> frequenciesOn(std::string_view line, bool kilohertz) {
  // Three groups: whole MHz, two to four decimals, and an optional single digit after a second
  // point. "70.312.5" splits into 70, 312 and 5. Both patterns are static because this function
  // runs for every table line and building a regex is slow.
  static const std::regex megahertz(R"((\d+)\.(\d{2,4})(?:\.(\d))?)");
  // The space after a number is only looked at, not consumed, so it can still serve as the space
  // before the next one. If it were consumed, the second of two numbers parted by a single space
  // would be missed. Numbers of fewer than four or more than five digits are not taken as
  // frequencies.
  static const std::regex kilo(R"((?:^| )(\d{4,5})(?= |$))");
  std::vector<Hertz> found;
  // The regex iterator keeps iterators into this string, so it must be a named copy that outlives
  // the loop.
  const std::string text(line);
  const std::regex& pattern = kilohertz ? kilo : megahertz;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), pattern);
       m != std::sregex_iterator(); ++m) {
    if (kilohertz) {
      found.push_back(std::stoull((*m)[1]) * 1000);
      continue;
    }
    std::string fraction = (*m)[2].str();
    // Padding on the right turns the decimals into hertz whatever their number: "11" becomes
    // 110000 and "9875" becomes 987500.
    fraction.resize(6, '0');
    Hertz hz = std::stoull((*m)[1]) * 1'000'000 + std::stoull(fraction);
    // The digit after the second point counts hundreds of hertz, so "70.312.5" gives 70,000,000 +
    // 312,000 + 500 = 70,312,500 Hz.
    if ((*m)[3].matched) hz += std::stoull((*m)[3]) * 100;
    found.push_back(hz);
  }
  return found;
}

TEST(AllPlans, EveryFrequencyATablePrintsIsAnEdgeOrASingleFrequency) {
  std::map<std::string_view, std::size_t> seen;
  for (const PlanTable& table : frequencyTables()) {
    // Gathers the edges and single frequencies of all bands in the plan, not of the band a row
    // belongs to, so this test does not tell whether a frequency went into the right band.
    std::vector<Hertz> known;
    for (const Band& band : plan(table.plan).bands) {
      for (const Segment& s : band.segments) known.insert(known.end(), {s.lowerHz, s.upperHz});
      for (const SingleFrequency& s : band.singles) known.push_back(s.hz);
    }
    const std::span<const std::string_view> lines = table.table->lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The data holds the number meant, so slips are corrected before the scan. Read as printed,
      // 24921 would be reported as being in no entry.
      const std::string line = readText(table.table->name, i, lines[i]);
      for (const Hertz hz : frequenciesOn(line, table.kilohertz)) {
        // Counts every occurrence, repeats included, and counts before the look-up, so the totals
        // below measure what the patterns see and not what the data holds.
        ++seen[table.plan];
        EXPECT_NE(std::find(known.begin(), known.end(), hz), known.end())
            << table.plan << " line " << i + 1 << ": " << hz << " Hz is in no entry";
      }
    }
  }
  // The scan sees every frequency written: counted by hand on the screens (HF:
  // 55 segment rows of two edges and 3 single rows; 50 MHz: 5 edges, 23 usage
  // entries and 50.110 in a footnote; and so on).
  for (const auto& [id, count] : std::map<std::string_view, std::size_t>{
           {"hf", 113}, {"50", 29}, {"70", 17}, {"144", 31}, {"432", 35}, {"1200", 67}}) {
    // Without these totals a pattern that matched nothing would let the test pass. A plan that was
    // never scanned reads as 0 here, since operator[] creates the missing entry, and so fails as
    // well.
    EXPECT_EQ(seen[id], count) << id;
  }
}

// The ways a table writes `hz`: whole kHz, or MHz with two to four decimals.
std::vector<std::string> writings(Hertz hz) {
  std::vector<std::string> forms;
  // A frequency with a half-kilohertz part has no whole-kHz writing: 70,312,500 Hz gets only the
  // MHz forms, which are 70.31, 70.312, 70.3125 and 70.312.5.
  if (hz % 1000 == 0) forms.push_back(std::to_string(hz / 1000));
  // Adding a million and dropping the leading 1 keeps the zeros in front: for 50,090,000 Hz,
  // 1090000 becomes "090000". Plain to_string would give "90000" and the form 50.90 instead of
  // 50.09.
  std::string fraction = std::to_string(1'000'000 + hz % 1'000'000).substr(1);
  const std::string whole = std::to_string(hz / 1'000'000) + ".";
  forms.push_back(whole + fraction.substr(0, 2));
  forms.push_back(whole + fraction.substr(0, 3));
  forms.push_back(whole + fraction.substr(0, 4));
  forms.push_back(whole + fraction.substr(0, 3) + "." + fraction.substr(3, 1));
  return forms;
}

// Looks for each form as a substring, so the two-decimal form also matches a line that prints more
// decimals: 50.09 is found in 50.090.
bool writes(std::string_view line, Hertz hz) {
  for (const std::string& form : writings(hz)) {
    if (line.find(form) != std::string_view::npos) return true;
  }
  return false;
}

TEST(AllPlans, EveryItemPointsAtTheLineItWasReadFrom) {
  for (const Plan& p : allPlans()) {
    for (const Band& band : p.bands) {
      for (const Segment& s : band.segments) {
        // The correction is needed because a segment's lower edge may be the number meant, which
        // the raw line does not print. Single frequencies are checked further down against the raw
        // line.
        const std::string line =
            readText(s.source.table, s.source.index, testing::sourceText(s.source));
        ASSERT_FALSE(line.empty()) << p.id << ": " << s.use << " points at no line";
        // A range names its lower edge there; a use the usage column gives a
        // whole scale segment is on a line of its own.
        const std::string_view useStart = std::string_view(s.use).substr(0, 6);
        // Only the first six characters of the use are looked for, so a use that agrees with its
        // line at the start but not further on still counts. A shorter one such as "CW" is
        // searched for whole.
        EXPECT_TRUE(writes(line, s.lowerHz) || line.find(useStart) != std::string::npos)
            << p.id << ": " << s.use << " / " << toUtf8(line);
      }
      for (const SingleFrequency& s : band.singles) {
        const std::string_view line = testing::sourceText(s.source);
        EXPECT_TRUE(writes(line, s.hz)) << p.id << ": " << s.hz << " / " << toUtf8(line);
      }
    }
  }
}

TEST(AllPlans, BandsHoldTheirEntriesAndAppearInRisingOrderWithinAPlansList) {
  for (const Plan& p : allPlans()) {
    for (const Band& band : p.bands) {
      EXPECT_LT(band.lowerHz, band.upperHz) << band.name;
      for (const Segment& s : band.segments) {
        EXPECT_LT(s.lowerHz, s.upperHz) << band.name << ": " << s.use;
        // A segment may end exactly on the band's upper edge, but a single frequency has to lie
        // below it; both may start on the lower edge.
        EXPECT_GE(s.lowerHz, band.lowerHz) << band.name << ": " << s.use;
        EXPECT_LE(s.upperHz, band.upperHz) << band.name << ": " << s.use;
      }
      for (const SingleFrequency& s : band.singles) {
        EXPECT_GE(s.hz, band.lowerHz) << band.name << ": " << s.use;
        EXPECT_LT(s.hz, band.upperHz) << band.name << ": " << s.use;
      }
      // Notes are held as indices into the plan's own list. noteHeadings() and the note tests
      // index with them unchecked, so one out of range would read past the end.
      for (const std::size_t note : band.notes) EXPECT_LT(note, p.notes.size()) << band.name;
    }
    for (const std::size_t note : p.planNotes) EXPECT_LT(note, p.notes.size()) << p.id;
  }
}

std::vector<std::string> noteHeadings(const Plan& p, const std::vector<std::size_t>& notes) {
  std::vector<std::string> headings;
  for (const std::size_t note : notes) headings.push_back(p.notes[note].heading);
  return headings;
}

// Returns a reference into the plan passed in, which must therefore outlive the result; the plans
// from plan() do. The name has to match exactly, and an unknown one throws.
const Band& band(const Plan& p, std::string_view name) {
  for (const Band& b : p.bands) {
    if (b.name == name) return b;
  }
  throw std::out_of_range("no band " + std::string(name));
}

TEST(AllPlans, TheSegmentsOfEveryBandCoverItWithoutAHole) {
  for (const Plan& p : allPlans()) {
    for (const Band& band : p.bands) {
      std::vector<std::pair<Hertz, Hertz>> spans;
      for (const Segment& s : band.segments) spans.emplace_back(s.lowerHz, s.upperHz);
      // Pairs sort by lower edge and then by upper edge. The sweep below relies on this: once a
      // span starts above the point reached, no later span can fill the gap.
      std::sort(spans.begin(), spans.end());
      Hertz reached = band.lowerHz;
      for (const auto& [lower, upper] : spans) {
        EXPECT_LE(lower, reached) << band.name << ": nothing from " << reached << " to " << lower;
        // Segments overlap, so the point reached must never move back. On 50 MHz, CW runs from
        // 50.000 to 50.100 and Beacons from 50.020 to 50.080; taking the latest upper edge would
        // drop back to 50.080 and could report a hole where there is none.
        reached = std::max(reached, upper);
      }
      // Also fails for a band without segments, where the point reached is still the lower edge,
      // and for a segment that runs past the top.
      EXPECT_EQ(reached, band.upperHz) << band.name;
    }
  }
}

// Where a screen prints a slip, the data holds the number meant, read from
// the same line, and the band has a note that says why; the screen keeps
// what it prints.
TEST(AllPlans, TakeTheNumberMeantWhereAScreenPrintsASlipAndSayWhyInANote) {
  struct Expected {
    std::string_view plan;
    std::string_view band;
    Hertz printed, meant;
  };
  const Expected cases[] = {
      {"hf", "24 MHz Band", 24'921'000, 24'929'000},
      {"1200", "1240-1300 MHz", 1'297'491'000, 1'297'481'000},
  };
  // Cases and slips are paired by position, so a slip added to the table needs a row here in the
  // same place.
  ASSERT_EQ(std::size(cases), kPrintedSlips.size());
  for (std::size_t i = 0; i < kPrintedSlips.size(); ++i) {
    const PrintedSlip& slip = kPrintedSlips[i];
    const Expected& e = cases[i];
    SCOPED_TRACE(std::string(slip.table));
    const Plan& p = plan(e.plan);
    const Band& b = band(p, e.band);
    bool meantRead = false;
    for (const Segment& s : b.segments) {
      EXPECT_NE(s.lowerHz, e.printed) << s.use;
      EXPECT_NE(s.upperHz, e.printed) << s.use;
      // The edge must come from the very line that carries the slip; the right number read from
      // another row does not count.
      meantRead = meantRead || (s.lowerHz == e.meant && s.source.table == slip.table &&
                                s.source.index == slip.index);
    }
    EXPECT_TRUE(meantRead);
    // Read without readText(), so this shows that the screen still prints the misprint.
    const std::string_view screenText = testing::sourceText({slip.table, slip.index});
    EXPECT_NE(screenText.find(slip.printed), std::string_view::npos) << toUtf8(screenText);
    const std::string opening = std::string(slip.printed) + " is printed on the screen where " +
                                std::string(slip.meant) + " is meant: ";
    // rfind() from position 0 can match only at the start, which makes it a test for a prefix.
    EXPECT_EQ(slip.reason.rfind(opening, 0), 0u) << slip.reason;
    const auto note = std::find_if(b.notes.begin(), b.notes.end(), [&](std::size_t n) {
      return p.notes[n].heading == kSlipNoteHeading;
    });
    ASSERT_NE(note, b.notes.end());
    // The iterator gives an index, and the index gives the note. Its text must be the slip's
    // reason as one single line.
    EXPECT_EQ(p.notes[*note].lines, std::vector<std::string>{std::string(slip.reason)});
  }
}

TEST(AllPlans, LinksTheNotesToTheirBandsAndPlans) {
  using Headings = std::vector<std::string>;
  const Plan& hf = plan("hf");
  EXPECT_EQ(noteHeadings(hf, band(hf, "1.8 MHz Band").notes), Headings{"1.8 MHz band **"});
  EXPECT_EQ(noteHeadings(hf, band(hf, "7 MHz Band").notes), Headings{"7 MHz band **"});
  EXPECT_EQ(noteHeadings(hf, band(hf, "14 MHz Band").notes),
            (Headings{"14 MHz band **", "SSTV/FAX **"}));
  EXPECT_EQ(noteHeadings(hf, band(hf, "18 MHz Band").notes), Headings{});
  EXPECT_EQ(noteHeadings(hf, band(hf, "24 MHz Band").notes), Headings{"Screen misprint corrected"});
  // Headings are compared in order, so the sequence in which notes are linked matters too.
  // SSTV/FAX also appears under 14 MHz: several bands can refer to a note with the same heading.
  EXPECT_EQ(noteHeadings(hf, band(hf, "28 MHz Band").notes),
            (Headings{"SSTV/FAX **", "SATELLITE frequencies **",
                      "EXPERIMENTATION with NBFM Packet Radio on 29 MHz Band **"}));
  ASSERT_EQ(hf.planNotes.size(), 4u);  // the notes without a heading
  EXPECT_EQ(hf.notes[hf.planNotes[2]].lines.at(0),
            "The expression Digimode includes all modes of this form of transmission");
  EXPECT_EQ(hf.notes[hf.planNotes[2]].lines.at(1), "(RTTY, Amtor, Pactor, Packet, etc)");

  const Plan& p50 = plan("50");
  ASSERT_EQ(p50.bands[0].notes.size(), 1u);
  const Note& footnotes = p50.notes[p50.bands[0].notes[0]];
  EXPECT_EQ(footnotes.heading, "NOTES");
  ASSERT_EQ(footnotes.lines.size(), 5u);
  EXPECT_EQ(footnotes.lines[0], "1) 50.110 is the intercontinental DX calling frequency and");

  const Plan& p1200 = plan("1200");
  EXPECT_EQ(noteHeadings(p1200, p1200.bands[0].notes),
            (Headings{"1. IARU REGION 1 BANDPLAN", "1.1. Footnotes", "2. USAGE", "2.1. General",
                      "Screen misprint corrected"}));
  // Blocks under one heading stay paragraphs apart where the screen leaves a row empty.
  const Note& bandplan = p1200.notes[p1200.bands[0].notes[0]];
  ASSERT_EQ(bandplan.lines.size(), 6u);
  EXPECT_EQ(bandplan.lines[4], "");
  EXPECT_EQ(bandplan.lines[5],
            "The NBFM standards are set out in a separate section of the full band plan.");
  const Note& footnotes1200 = p1200.notes[p1200.bands[0].notes[1]];
  ASSERT_EQ(footnotes1200.lines.size(), 8u);
  // The length given to substr() must equal that of the expected text, 14 and 11 characters here.
  // Item 2 opens on the third line, so item 1 takes two.
  EXPECT_EQ(footnotes1200.lines[0].substr(0, 14), "1. Telegraphy ");
  EXPECT_EQ(footnotes1200.lines[2].substr(0, 11), "2. Beacons ");
  for (const std::string_view id : {"70", "144", "432"}) {
    EXPECT_TRUE(plan(id).notes.empty()) << id;
  }
}

struct Asked {
  Hertz hz;
  std::string_view plan;
  std::string band;
  std::vector<std::string> segments;
  std::vector<std::string> singles;
};

TEST(LookUp, AnswersEveryPlanBandSegmentAndSingleFrequencyAtAFrequency) {
  // The order of segments is part of the expectation: at 14.000 MHz the one ending at 14.060 comes
  // before the one ending at 14.070, and at 50.110 MHz the one ending at 50.130 before the one
  // ending at 50.500. 14,349,999 Hz is the last hertz below a band's top edge.
  const std::vector<Asked> cases = {
      {14'074'000, "hf", "14 MHz Band", {"Digimode, CW"}, {}},
      {14'000'000, "hf", "14 MHz Band", {"CW, Contest preferred segment CW", "CW"}, {}},
      {14'230'000,
       "hf",
       "14 MHz Band",
       {"Phone, Contest preferred segment Phone, CW"},
       {"Calling frequency SSTV & FAX"}},
      {14'349'999, "hf", "14 MHz Band", {"Phone, CW"}, {}},
      {1'810'000, "hf", "1.8 MHz Band", {"CW"}, {}},
      {50'110'000,
       "50",
       "50-52 MHz",
       {"Intercontinental SSB calling frequency", "All narrow band modes SSB, CW, ect."},
       {"Intercontinental SSB calling frequency"}},
      {70'200'000,
       "70",
       "70-70.5 MHz",
       {"All narrow band modes ect. SSB, CW"},
       {"SSB/CW calling freq."}},
      {145'500'000, "144", "144-146 MHz", {"FM Simplex 12.5 KHz ch."}, {"FM calling frequency"}},
      {431'000'000, "432", "430-432 MHz", {"Sub-regional band", "Repeaters & Digital"}, {}},
      {439'000'000, "432", "438-440 MHz", {"Sub-regional band", "Repeaters & Digital"}, {}},
      {1'296'200'000,
       "1200",
       "1240-1300 MHz",
       {"TELEGRAPHY/SSB"},
       {"Narrow-band centre of activity"}},
  };
  for (const Asked& c : cases) {
    const std::vector<Place> answers = lookUp(allPlans(), c.hz);
    // No case here sits on an edge that two bands share, so exactly one place is expected; such an
    // edge gives two.
    ASSERT_EQ(answers.size(), 1u) << c.hz;
    const Place& answer = answers[0];
    EXPECT_EQ(answer.plan->id, c.plan) << c.hz;
    EXPECT_EQ(answer.band->name, c.band) << c.hz;
    std::vector<std::string> segments;
    for (const Segment* s : answer.segments) segments.push_back(s->use);
    EXPECT_EQ(segments, c.segments) << c.hz;
    std::vector<std::string> singles;
    for (const SingleFrequency* s : answer.singles) singles.push_back(s->use);
    EXPECT_EQ(singles, c.singles) << c.hz;
  }
}

// A band holds both its edges: its top edge is in it, one hertz above is
// not; an edge two bands share is in both, the band above first.
TEST(LookUp, ABandsEdgesAreInItAndAnEdgeTwoShareIsAtTheirEdge) {
  const struct {
    Hertz hz;
    std::vector<std::string> bands;
    std::vector<EdgePlace> edges;
  } cases[] = {
      {14'350'000, {"14 MHz Band"}, {EdgePlace::UpperEdge}},
      {14'000'000, {"14 MHz Band"}, {EdgePlace::LowerEdge}},
      {14'074'000, {"14 MHz Band"}, {EdgePlace::Inside}},
      {438'000'000, {"438-440 MHz", "432-438 MHz"}, {EdgePlace::SharedEdge, EdgePlace::SharedEdge}},
      {1'300'000'000, {"1240-1300 MHz"}, {EdgePlace::UpperEdge}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> bands;
    std::vector<EdgePlace> edges;
    for (const Place& place : lookUp(allPlans(), c.hz)) {
      bands.push_back(place.band->name);
      // One edge for each place, in step with the band names, so both lists are compared in the
      // order lookUp() gives. At 438 MHz the upper band comes first and both places say
      // SharedEdge.
      edges.push_back(place.bandEdge);
    }
    EXPECT_EQ(bands, c.bands) << c.hz;
    EXPECT_EQ(edges, c.edges) << c.hz;
  }
  // At 14.070 MHz one segment ends and the next starts: both, the one above first.
  const std::vector<Place> atEdge = lookUp(allPlans(), 14'070'000);
  ASSERT_EQ(atEdge.size(), 1u);
  // At least two, because overlapping segments may add more. Only the first and the last are
  // checked for their edges, and a shorter list would make those reads meaningless.
  ASSERT_GE(atEdge[0].segments.size(), 2u);
  EXPECT_EQ(atEdge[0].segments[0]->lowerHz, 14'070'000u);
  EXPECT_EQ(atEdge[0].segmentEdges[0], EdgePlace::SharedEdge);
  EXPECT_EQ(atEdge[0].segments.back()->upperHz, 14'070'000u);
}

TEST(LookUp, OneHertzPastABandAndTheGapsBetweenBandsAreInNoPlan) {
  // Most values lie one hertz above a band's top edge, and 13,999,999 lies one below the 14 MHz
  // band. 1,296,000 has the digits of 1296 MHz written in kHz, but taken as hertz it is 1.296 MHz
  // and must find nothing.
  for (const Hertz hz :
       {Hertz{14'350'001}, Hertz{2'000'001}, Hertz{29'700'001}, Hertz{52'000'001},
        Hertz{70'500'001}, Hertz{146'000'001}, Hertz{440'000'001}, Hertz{1'300'000'001}, Hertz{0},
        Hertz{1'296'000}, Hertz{100'000'000}, Hertz{13'999'999}}) {
    EXPECT_TRUE(lookUp(allPlans(), hz).empty()) << hz;
  }
}

std::vector<PlanTable> frequencyTables() {
  std::vector<PlanTable> tables;
  for (const BuiltInPlan& row : kBuiltInPlans) {
    const bool kilohertz = row.layout == PlanLayout::BandList;
    // The loop variable has to be a reference, since its address is stored; a copy would leave the
    // stored pointer dangling after each turn.
    for (const NamedTable& table : row.screen->tables) {
      // Band-list screens are scanned only in their band rows, the others only in their main
      // tables, so tables with any other role add nothing to the totals checked above. The 50 MHz
      // footnotes share the main table, which is why their 50.110 is counted.
      if (table.role == (kilohertz ? TableRole::BandRows : TableRole::Table))
        tables.push_back({row.id, &table, kilohertz});
    }
  }
  return tables;
}

}  // namespace
}  // namespace tavrimon::plans
