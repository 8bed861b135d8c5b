/*
 * Builds the list of key presses for a walk and runs the real main menu on a test console to learn
 * which screen stands before each one. walkScript counts the pauses in a band's steps to know how
 * many spaces lead through it. modelScreens then types the same list into the menu, so presses and
 * screens share an index.
 */
#include "bench/perf/model.h"

#include <algorithm>

#include "app/main_menu.h"
#include "tests/support/test_console.h"

namespace tavrimon::perf {

int pagesOf(std::span<const tavrimon::Step> list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const tavrimon::Step& step) {
    return step.kind == tavrimon::StepKind::Pause || step.kind == tavrimon::StepKind::PauseClear;
  }));
}

std::vector<Press> walkScript(int cycles) {
  std::vector<Press> script;
  for (const Band& band : kBands) {
    // A band of 3 pages takes 4 presses: its key for p1, two spaces for p2 and p3, and one more
    // back to the menu.
    const int pages = pagesOf(band.steps());
    script.push_back({band.key, Move::MenuToPage, band.name, std::string(band.name) + " p1", true});
    for (int page = 2; page <= pages; ++page) {
      script.push_back({" ", Move::PageTurn, band.name,
                        std::string(band.name) + " p" + std::to_string(page), true});
    }
    script.push_back({" ", Move::PageToMenu, band.name, std::string(band.name) + " to menu", true});
  }
  const int hfPages = pagesOf(tavrimon::hfBandPlan());
  for (int i = 0; i < cycles; ++i) {
    script.push_back({"c", Move::MenuToPage, "70 MHz", "70 MHz p1", false});
    // A single space leaves 70 MHz, so this part stays in step only while that plan has one page.
    script.push_back({" ", Move::PageToMenu, "70 MHz", "70 MHz to menu", false});
    script.push_back({"a", Move::MenuToPage, "HF", "HF p1", false});
    for (int page = 2; page <= hfPages; ++page) {
      script.push_back({" ", Move::PageTurn, "HF", "HF p" + std::to_string(page), false});
    }
    script.push_back({" ", Move::PageToMenu, "HF", "HF to menu", false});
  }
  script.push_back({"q", Move::Quit, "", "Q", false});
  return script;
}

std::vector<TextScreen> modelScreens(const std::vector<Press>& script) {
  tavrimon::testing::TestConsole test;
  tavrimon::MainMenu menu(test.console);
  std::vector<TextScreen> waits;
  std::size_t next = 0;
  test.input.onWait = [&] {
    // The copy must come before takeScrolls, so that it still holds the scrolls that led to this
    // screen.
    waits.push_back(test.screen);
    test.screen.takeScrolls();  // each screen carries the scrolls since the one before
    if (next < script.size()) test.input.typeOnWait(script[next++].key);
  };
  menu.run();
  return waits;
}

}  // namespace tavrimon::perf
