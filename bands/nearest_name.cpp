/*
 * Finds the closest name by comparing the typed text with each candidate in turn and keeping the
 * smallest edit distance, case counting as a difference.
 */
#include "bands/nearest_name.h"

#include <algorithm>
#include <vector>

namespace tavrimon {

namespace {

constexpr std::size_t kFarthest = 2;

// The number of single-character edits between `a` and `b`.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the distance table, overwritten for each character of `a`; `diagonal` saves the
  // previous row's left neighbour. Two swapped letters cost 2.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::optional<std::string_view> nearestName(std::string_view typed,
                                            std::span<const std::string_view> names) {
  std::optional<std::string_view> nearest;
  std::size_t distance = kFarthest + 1;
  for (const std::string_view name : names) {
    const std::size_t d = editDistance(typed, name);
    // Starting from 3, this admits distances up to 2; the strict comparison keeps the first of
    // equals.
    if (d < distance) distance = d, nearest = name;
  }
  return nearest;
}

}  // namespace tavrimon
