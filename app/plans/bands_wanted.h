// Which of a plan file's bands a mode needs: every one, or, for answers that
// only look frequencies up, those holding one of the frequencies looked up
// (the plan cache then reads no other band of a large plan from its entry).
// The bands that give the plan its lowest and highest edges, which say its
// unit and its range, are always among them.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "bands/hertz.h"

namespace tavrimon {

class BandsWanted {
 public:
  BandsWanted() = default;  // every band
  // Only the bands holding one of `frequencies`, given in any order.
  explicit BandsWanted(std::vector<Hertz> frequencies) : at_(std::move(frequencies)) {
    std::sort(at_->begin(), at_->end());
    at_->erase(std::unique(at_->begin(), at_->end()), at_->end());
  }

  bool every() const { return !at_.has_value(); }
  // Whether a band from `lowerHz` to `upperHz` (both held) is wanted for
  // holding one of the frequencies; the edges' bands are the reader's to
  // keep. A search, so that many frequencies cost little a band.
  bool holdsOneAsked(Hertz lowerHz, Hertz upperHz) const {
    if (!at_) return true;
    const auto first = std::lower_bound(at_->begin(), at_->end(), lowerHz);
    return first != at_->end() && *first <= upperHz;
  }

 private:
  std::optional<std::vector<Hertz>> at_;
};

}  // namespace tavrimon
