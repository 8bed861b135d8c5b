// The slips the screens print, corrected in the lines the plans are read from.
#include "bands/printed_slips.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

// Whether `text` holds `word` at `at` as a whole number, not inside a longer one.
bool numberAt(std::string_view text, std::size_t at, std::string_view word) {
  // A point counts as part of a number, so "1296.0" is not found within "1296.000" or "1.1296.0".
  const auto partOfNumber = [](char c) { return isDigit(c) || c == '.'; };
  const std::size_t end = at + word.size();
  return (at == 0 || !partOfNumber(text[at - 1])) &&
         (end == text.size() || !partOfNumber(text[end]));
}

// `slip.printed` in `text` replaced by `slip.meant`, where it stands as a number.
std::string corrected(std::string_view text, const PrintedSlip& slip) {
  // A match inside a longer number is passed over and the search goes on one character later. Only
  // the first whole match is replaced.
  for (std::size_t at = text.find(slip.printed); at != std::string_view::npos;
       at = text.find(slip.printed, at + 1)) {
    if (!numberAt(text, at, slip.printed)) continue;
    std::string result(text.substr(0, at));
    result += slip.meant;
    result += text.substr(at + slip.printed.size());
    return result;
  }
  throw std::logic_error("no " + std::string(slip.printed) + " in " + std::string(slip.table));
}

// Only the table and the entry are compared; a source's line and column play no part.
bool readFrom(SourceLine source, const PrintedSlip& slip) {
  return source.table == slip.table && source.index == slip.index;
}

}  // namespace

std::vector<const PrintedSlip*> correctSlips(ScreenText& screen,
                                             std::span<const PrintedSlip> slips) {
  std::vector<const PrintedSlip*> applied;
  for (ScreenLine& line : screen.lines) {
    for (const PrintedSlip& slip : slips) {
      if (!readFrom(line.source, slip)) continue;
      // The corrected text is stored in screen.joined and the line set from it there. A second
      // slip on the same line then works on the text already corrected.
      line.text = screen.joined.emplace_back(corrected(line.text, slip));
      // Compared by address, so a slip that meets several lines is listed once. The pointers lead
      // into the caller's slips, which must outlive the result.
      if (std::find(applied.begin(), applied.end(), &slip) == applied.end())
        applied.push_back(&slip);
    }
  }
  return applied;
}

void noteSlips(Plan& plan, const std::vector<const PrintedSlip*>& slips) {
  for (const PrintedSlip* slip : slips) {
    // The index the new note is about to get, taken before it is added. The bands must already be
    // filled in, as they are searched here.
    const std::size_t note = plan.notes.size();
    plan.notes.push_back({std::string(kSlipNoteHeading), {std::string(slip->reason)}});
    for (Band& band : plan.bands) {
      const bool holds =
          std::any_of(band.segments.begin(), band.segments.end(),
                      [&](const Segment& s) { return readFrom(s.source, *slip); }) ||
          std::any_of(band.singles.begin(), band.singles.end(),
                      [&](const SingleFrequency& s) { return readFrom(s.source, *slip); });
      // Added once for a band, however many of its items come from the slip's line.
      if (holds) band.notes.push_back(note);
    }
  }
}

}  // namespace tavrimon::plans
