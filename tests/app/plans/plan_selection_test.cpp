/*
 * Checks how the plans in use are put together from built-in plans, the user's folder and explicit
 * choices, and what is said on the way. A broken file met in the folder is only left out, but one
 * chosen by name makes the whole selection refused. Warnings leave the selection standing, and
 * those about an entry left out can be narrowed to the frequencies asked for. Each test compares
 * plan ids or exact message texts, so order counts in both.
 */
#include "app/plans/plan_selection.h"

#include <gtest/gtest.h>

#include "bands/plan_data.h"
#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

using PlanSelectionTest = testing::PlanFilesTest;

// Keeps the selection's order, which the tests compare as it stands.
std::vector<std::string> idsOf(const PlanSelection& selection) {
  std::vector<std::string> ids;
  for (const plans::Plan& plan : selection.plans) ids.push_back(plan.id);
  return ids;
}

// The folder's plans follow the built-in ones. In "title = 5" the value is the ninth character,
// hence 1:9 in the first message; the second tells what became of the file.
TEST_F(PlanSelectionTest, WithoutChoicesTheBuiltInPlansAndTheFolderLeavingOutABrokenFile) {
  write("mine.toml", testing::smallPlan("Mine"));
  write("broken.toml", "title = 5\n");
  const PlanSelection selection = selectPlans({}, folder());
  EXPECT_FALSE(selection.refused);
  EXPECT_EQ(idsOf(selection),
            (std::vector<std::string>{"hf", "50", "70", "144", "432", "1200", "mine"}));
  EXPECT_EQ(selection.messages,
            (std::vector<std::string>{folder() + "/broken.toml:1:9: 'title' is a string",
                                      folder() + "/broken.toml: left out, as it has errors"}));
}

// Choices replace the default set: only the three named are returned. "B" selects the built-in
// plan whose id is "50", and a file's id here is its name in lower case without the extension.
TEST_F(PlanSelectionTest, ChoicesAreBuiltInNamesOrFilesInTheOrderGiven) {
  const std::string mine = write("mine.toml", testing::smallPlan("Mine"));
  const std::vector<std::string> choices = {mine, "B", "hf"};
  const PlanSelection selection = selectPlans(choices, folder());
  EXPECT_FALSE(selection.refused);
  EXPECT_EQ(idsOf(selection), (std::vector<std::string>{"mine", "50", "hf"}));
  EXPECT_TRUE(selection.messages.empty());
}

TEST_F(PlanSelectionTest, AChosenFileWithErrorsRefusesAndOneWithWarningsSaysThemOnce) {
  // A gap is a note, --check's only; an entry gqrx ignores is a warning.
  const std::string gappy = write("gappy.toml", testing::smallPlan("G") +
                                                    "[[band]]\nname = \"20 m\"\n"
                                                    "lower = \"14 MHz\"\nupper = \"14.35 MHz\"\n"
                                                    "[[band.segment]]\nlower = \"14 MHz\"\n"
                                                    "upper = \"14.07 MHz\"\n");
  // The second row has three fields instead of six, so it alone is dropped and the file still
  // loads.
  const std::string odd = write("odd.csv", "7000000, 7100000, CW, 10, #FF0000, 40 m\n1, 2, 3\n");
  const std::vector<std::string> warned = {gappy, odd};
  const PlanSelection fine = selectPlans(warned, folder());
  EXPECT_FALSE(fine.refused);
  EXPECT_EQ(fine.messages, std::vector<std::string>{odd + ":2: warning: left out, as gqrx ignores "
                                                          "it: an entry needs 6 fields (min, max, "
                                                          "mode, step, color, name), found 3"});
  // An entry left out is said to --at only where it would have held a
  // frequency asked; to every other mode always.
  const std::string backwards = write("backwards.csv",
                                      "7000000, 7100000, CW, 10, #FF0000, 40 m\n"
                                      "7300000, 7200000, AM, 10, #FF0000, Backwards\n");
  const std::vector<std::string> chosen = {backwards};
  const std::string leftOut =
      backwards +
      ":2: warning: left out: its max is below its min, so gqrx finds it at no frequency";
  // The row left out runs from 7.2 to 7.3 MHz once its edges are put in order, both included:
  // 7'300'000 brings the warning and 7'300'001 does not. One asked frequency within it is enough,
  // as in the third case, and an empty list means no narrowing, so the warning is given.
  const struct {
    std::vector<Hertz> asked;
    std::vector<std::string> messages;
  } cases[] = {
      {{}, {leftOut}},          {{7'050'000}, {}}, {{7'050'000, 7'200'000}, {leftOut}},
      {{7'300'000}, {leftOut}}, {{7'300'001}, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(selectPlans(chosen, folder(), c.asked).messages, c.messages) << c.asked.size();
  // One unreadable choice refuses the selection although "hf" is fine, and only the faulty one is
  // mentioned.
  const std::vector<std::string> refused = {"hf", folder() + "/missing.toml"};
  const PlanSelection selection = selectPlans(refused, folder());
  EXPECT_TRUE(selection.refused);
  ASSERT_EQ(selection.messages.size(), 1u);
  EXPECT_EQ(selection.messages[0],
            folder() + "/missing.toml: cannot read it: No such file or directory");
}

}  // namespace
}  // namespace tavrimon
