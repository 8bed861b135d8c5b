// The slips' correction on lines written for the test: only the number as a
// whole is replaced, only on the slip's own line, a slip whose number is not
// there is the program's fault, and the note goes to the band read from it.
#include "bands/printed_slips.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrimon::plans {
namespace {

// Tests the two steps that handle a known misprint: correctSlips changes the number in the screen
// text and returns the slips it applied, and noteSlips takes such a list and attaches each reason
// to a band. A slip finds its place by table name and line index, both in the screen lines and in
// the sources of the segments read from them. screenOf gives its lines those sources, so each slip
// here must name "test table" to match.
ScreenText screenOf(const std::vector<std::string_view>& texts) {
  ScreenText screen;
  // The size before the line is added serves as its index, so lines count from 0.
  for (const std::string_view text : texts)
    screen.lines.push_back({text, {"test table", screen.lines.size()}, nullptr});
  return screen;
}

TEST(CorrectSlips, ReplacesTheWholeNumberOnTheSlipsLineOnly) {
  struct Case {
    std::string_view line;
    std::string_view printed, meant;
    std::string corrected;
  };
  // The number must not touch another digit on either side. 24921 inside 124921 is passed over
  // because of the digit before it, and 1297.491 inside 1297.4910 because of the digit after it;
  // the later, free-standing one is replaced.
  const Case cases[] = {
      {" 24921 - 24931   IBP", "24921", "24929", " 24929 - 24931   IBP"},
      {" 124921 - 24921  IBP", "24921", "24929", " 124921 - 24929  IBP"},
      {"1297.4910 1297.491 (blank)", "1297.491", "1297.481", "1297.4910 1297.481 (blank)"},
      {"1297.491", "1297.491", "1297.481", "1297.481"},
  };
  for (const Case& c : cases) {
    const PrintedSlip slips[] = {{"test table", 1, c.printed, c.meant, "why"}};
    ScreenText screen = screenOf({c.line, c.line});
    const std::vector<const PrintedSlip*> applied = correctSlips(screen, slips);
    ASSERT_EQ(applied.size(), 1u) << c.line;
    // The result points into the caller's own slips, which therefore have to outlive it.
    EXPECT_EQ(applied.front(), &slips[0]);
    EXPECT_EQ(screen.lines[0].text, c.line);
    EXPECT_EQ(screen.lines[1].text, c.corrected);
  }
}

TEST(CorrectSlips, ASlipOfAnotherTableIsNotAppliedAndOneWithoutItsNumberIsAFault) {
  ScreenText screen = screenOf({" 24921 - 24931   IBP"});
  const PrintedSlip elsewhere[] = {{"other table", 0, "24921", "24929", "why"}};
  EXPECT_TRUE(correctSlips(screen, elsewhere).empty());
  EXPECT_EQ(screen.lines[0].text, " 24921 - 24931   IBP");
  // "2492" occurs only as the start of 24921, which does not count as finding it. A slip that
  // names this table but matches no whole number throws, so a wrong entry cannot pass unnoticed.
  const PrintedSlip missing[] = {{"test table", 0, "2492", "2493", "why"}};
  EXPECT_THROW(correctSlips(screen, missing), std::logic_error);
}

TEST(NoteSlips, GivesTheReasonAsANoteOfTheBandReadFromTheSlipsLine) {
  const PrintedSlip slip{"test table", 2, "24921", "24929",
                         "24921 is printed where 24929 is meant"};
  Plan plan{};
  plan.notes.push_back({"earlier", {"a note"}});
  plan.bands.push_back({"18 MHz Band", 18'068'000, 18'168'000, {}, {}, {}});
  plan.bands.back().segments.push_back({18'068'000, 18'168'000, "CW", {"test table", 1}});
  // The trailing {0} is the band's list of notes, held as indexes into plan.notes. The new note is
  // appended there as number 1, so this list must become {0, 1}.
  plan.bands.push_back({"24 MHz Band", 24'890'000, 24'990'000, {}, {}, {0}});
  plan.bands.back().segments.push_back({24'929'000, 24'931'000, "IBP", {"test table", 2}});
  noteSlips(plan, {&slip});
  ASSERT_EQ(plan.notes.size(), 2u);
  EXPECT_EQ(plan.notes[1].heading, kSlipNoteHeading);
  EXPECT_EQ(plan.notes[1].lines, std::vector<std::string>{std::string(slip.reason)});
  EXPECT_TRUE(plan.bands[0].notes.empty());
  EXPECT_EQ(plan.bands[1].notes, (std::vector<std::size_t>{0, 1}));
  EXPECT_TRUE(plan.planNotes.empty());
}

}  // namespace
}  // namespace tavrimon::plans
