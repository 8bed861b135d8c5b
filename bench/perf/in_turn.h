// Key to the last byte of each kind of frame, measured in turn with less on
// a second pseudo-terminal: before each key of the program's walk, a page
// turn of less, so that both see the same load of the machine at the same
// moment. Each kind's figure is its median beside the median of the less
// turns made just before its keys.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bench/perf/model.h"

namespace tavrimon::perf {

enum class FrameKind { MenuToPage, PageToPage, ScrolledPage, PageToMenu, Farewell };
inline constexpr std::size_t kFrameKinds = 5;
inline constexpr std::array<const char*, kFrameKinds> kFrameKindNames = {
    "menu to a page", "page to page", "a scrolled page (144, 432 MHz)",
    "last page back to the menu", "the farewell screen (Q)"};

struct InTurn {
  // By FrameKind: the program's times, and less's turn before each.
  std::array<std::vector<double>, kFrameKinds> program;
  std::array<std::vector<double>, kFrameKinds> less;
};

// One walk of `script` in turn with less paging `file`; adds to `into`.
void inTurnRun(const std::vector<Press>& script, const std::vector<TextScreen>& screens,
               const std::string& less, const std::string& file, InTurn& into);

}  // namespace tavrimon::perf
