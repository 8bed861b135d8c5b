#include "main_menu.h"

#include <array>

#include "app/author_details.h"
#include "app/farewell_screen.h"
#include "bands/band_plans.h"
#include "console/keys/keyboard.h"
#include "console/screen/text_screen.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {

namespace {

constexpr std::string_view kBannerTop =
    " ┌────────────────────────────────────────────────────────────────────────────┐ "_cp437;
constexpr std::string_view kBannerLeft = " │"_cp437;
constexpr std::string_view kBannerRight = "│ "_cp437;
constexpr std::string_view kBannerBottom =
    " └────────────────────────────────────────────────────────────────────────────┘ "_cp437;
constexpr std::string_view kProgramName = "  Tavrimon "_cp437;
constexpr std::string_view kVersion = "v1.1"_cp437;
constexpr std::string_view kSeparator = " - "_cp437;
constexpr std::string_view kCreditPrefix = "by "_cp437;
constexpr std::string_view kCreditGap = " "_cp437;
constexpr std::string_view kReleaseDate = " - 13/12/99  "_cp437;
constexpr std::string_view kTitle = "  I A R U   R E G I O N   1   B A N D   P L A N"_cp437;
constexpr std::string_view kFrameTop =
    "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓"_cp437;
constexpr std::string_view kFrameLeft = "▓▓▓▓"_cp437;
constexpr std::string_view kPanelBar =
    "████████████████████████████████████████████████████████████"_cp437;
constexpr std::string_view kFrameRight = "▓▓▓▓▓"_cp437;
constexpr std::string_view kShadowRight = "▒▒▓▓▓"_cp437;
constexpr std::string_view kShadowBottom =
    "▓▓▓▓▓▓▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▓▓▓"_cp437;

constexpr std::string_view kMenuTone = "b";

// What a key chosen on the menu does.
struct MenuChoice {
  std::string_view upper;
  std::string_view lower;
  std::span<const Step> (*bandScreen)();  // none for the farewell
};

constexpr std::array<MenuChoice, 7> kChoices = {{
    {"A", "a", hfBandPlan},
    {"B", "b", band50MHzPlan},
    {"C", "c", band70MHzPlan},
    {"D", "d", band144MHzPlan},
    {"E", "e", band432MHzPlan},
    {"F", "f", band1200MHzPlan},
    {"Q", "q", nullptr},
}};

// The choice whose key text equals `key` as a whole, if any.
const MenuChoice* choiceFor(const std::string& key) {
  for (const MenuChoice& choice : kChoices) {
    if (key == choice.upper || key == choice.lower) return &choice;
  }
  return nullptr;
}

// A banner cell holding the double rule is drawn in yellow, the rest in white.
constexpr int bannerForeground(char code) {
  return code == "═"_cp437[0] ? 14 : 15;
}

// Calls `run(begin, end, foreground)` for each run of cells of one colour in `cells`.
constexpr void forEachColourRun(std::string_view cells, auto&& run) {
  std::size_t start = 0;
  while (start < cells.size()) {
    const int foreground = bannerForeground(cells[start]);
    std::size_t end = start;
    while (end < cells.size() && bannerForeground(cells[end]) == foreground) ++end;
    run(start, end, foreground);
    start = end;
  }
}

// Each banner row takes its left edge, a colour and a text per run of
// cells, and its right edge.
constexpr std::size_t kBannerRowStepCount = [] {
  std::size_t count = 0;
  for (const std::string_view cells : kBannerRows) {
    count += 4;
    forEachColourRun(cells, [&count](std::size_t, std::size_t, int) { count += 2; });
  }
  return count;
}();

// Rows 2 to 6: the call sign's block letters between the banner's edges,
// white on red with the double rule in yellow.
constexpr std::array<Step, kBannerRowStepCount> kBannerRowSteps = [] {
  using namespace steps;
  std::array<Step, kBannerRowStepCount> list{};
  std::size_t next = 0;
  for (const std::string_view cells : kBannerRows) {
    list[next++] = colour(14, 12);
    list[next++] = text(kBannerLeft);
    forEachColourRun(cells, [&](std::size_t begin, std::size_t end, int foreground) {
      list[next++] = colour(foreground, 12);
      list[next++] = text(cells.substr(begin, end - begin));
    });
    list[next++] = colour(14, 12);
    list[next++] = line(kBannerRight);
  }
  return list;
}();

using namespace steps;

constexpr std::array kBannerTopSteps = {clear(), hideKeyLine(), colour(14, 12), line(kBannerTop)};

// Laid out by hand: each source row holds the steps of one stretch of the screen.
// clang-format off
constexpr std::array kBelowBannerSteps = {
    line(kBannerBottom),
    // The credit line.
    colour(11, 11), locate(9, 17), text(kProgramName), text(kVersion), text(kSeparator),
    text(kCreditPrefix), text(kAuthor.callSign), text(kCreditGap), text(kAuthor.creditMark),
    line(kReleaseDate),
    colour(15, 0), locate(11, 15), line(kTitle),
    // The frame and the panel's top bar.
    locate(13, 7), colour(14, 0), line(kFrameTop),
    spaces(6), text(kFrameLeft), colour(7, 0), text(kPanelBar), colour(14, 0), line(kFrameRight),
    // The panel's rows: green key caps, blue labels on grey.
    spaces(6), text(kFrameLeft),
    colour(14, 2), text(" A "_cp437), colour(9, 7), text("   HF Band Plan                "_cp437),
    colour(14, 2), text(" E "_cp437), colour(9, 7), text("  432 MHz Band Plan    "_cp437),
    colour(14, 0), line(kShadowRight),
    spaces(6), text(kFrameLeft),
    colour(14, 2), text(" B "_cp437), colour(9, 7), text("   50 MHz Band Plan            "_cp437),
    colour(14, 2), text(" F "_cp437), colour(9, 7), text(" 1200 MHz Band Plan    "_cp437),
    colour(14, 0), line(kShadowRight),
    spaces(6), text(kFrameLeft),
    colour(14, 2), text(" C "_cp437), colour(9, 7), text("   70 MHz Band Plan                                      "_cp437),
    colour(14, 0), line(kShadowRight),
    spaces(6), text(kFrameLeft),
    colour(14, 2), text(" D "_cp437), colour(9, 7), text("  144 MHz Band Plan            "_cp437),
    colour(14, 2), text(" Q "_cp437), colour(9, 7), text(" EXIT                  "_cp437),
    colour(14, 0), line(kShadowRight),
    // The panel's bottom bar, its shadow and the frame's bottom.
    spaces(6), text(kFrameLeft), colour(7, 0), text(kPanelBar), colour(14, 0), line(kShadowRight),
    spaces(6), line(kShadowBottom),
    spaces(6), line(kFrameTop),
};
// clang-format on

constexpr auto kMenuScreen = join(kBannerTopSteps, kBannerRowSteps, kBelowBannerSteps);

}  // namespace

MainMenu::MainMenu(Console& console) : console_(console) {}

void MainMenu::draw() {
  runSteps(kMenuScreen, console_);
}

void MainMenu::run() {
  for (;;) {
    draw();
    console_.tunes.play(kMenuTone);
    console_.screen.setColour(10, 0);
    const MenuChoice* choice = nullptr;
    while (choice == nullptr) {
      keyBuffer_ = console_.keyboard.waitKey();
      choice = choiceFor(keyBuffer_);
    }
    if (choice->bandScreen == nullptr) {
      runFarewell(console_);
      return;
    }
    runSteps(choice->bandScreen(), console_);
  }
}

}  // namespace tavrimon
