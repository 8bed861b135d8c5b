// Which of a plan file's bands a mode needs: every one, or, for answers that
// only look frequencies up, those holding one of the frequencies looked up
// (the plan cache then reads no other band of a large plan from its entry).
// The bands that give the plan its lowest and highest edges, which say its
// unit and its range, are always among them.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "bands/hertz.h"

namespace tavrimon {

struct BandsWanted {
  std::optional<std::vector<Hertz>> onlyAt;  // none: every band

  bool every() const { return !onlyAt.has_value(); }
  // Whether a band from `lowerHz` to `upperHz` (both held) is wanted for
  // holding one of the frequencies; the edges' bands are the reader's to keep.
  bool holdsOneAsked(Hertz lowerHz, Hertz upperHz) const {
    return !onlyAt || std::any_of(onlyAt->begin(), onlyAt->end(),
                                  [&](Hertz hz) { return lowerHz <= hz && hz <= upperHz; });
  }
};

}  // namespace tavrimon
