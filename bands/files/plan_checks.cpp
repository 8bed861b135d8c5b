/*
 * Walks a finished plan band by band and gathers what is wrong or odd about its edges, order,
 * repeats and gaps, without changing the plan. checkPlan runs four checks on each band, and all of
 * them add to one Findings, whose messages are sorted once at the end. Order is judged against the
 * neighbour just before, repeats over a whole band, and gaps by a sweep from the lower edge to the
 * upper. A finding does not end the walk, so one run reports on the whole plan.
 */
#include "bands/files/plan_checks.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>

#include "bands/frequency_text.h"

namespace tavrimon::plans {

namespace {

std::string hzText(Hertz hz) {
  return frequencyInUnit(hz, FrequencyUnit::MHz) + " MHz";
}

// The lower edge goes without a unit, as hzText puts one MHz at the end for both.
std::string spanText(Hertz lowerHz, Hertz upperHz) {
  return frequencyInUnit(lowerHz, FrequencyUnit::MHz) + " - " + hzText(upperHz);
}

class Findings {
 public:
  void add(PlanSeverity severity, const SourceLine& at, std::string text) {
    messages_.push_back({severity, at.line, at.column, std::move(text)});
  }
  void error(const SourceLine& at, std::string text) {
    add(PlanSeverity::Error, at, std::move(text));
  }
  // What the file's program takes without a word: --check's to list.
  void note(const SourceLine& at, std::string text) {
    add(PlanSeverity::Note, at, std::move(text));
  }
  // Moves the messages out, so it is called once, after the last check.
  std::vector<PlanMessage> take() { return std::move(messages_); }

 private:
  std::vector<PlanMessage> messages_;
};

std::string bandName(const Band& band) {
  return "band \"" + band.name + "\"";
}

// previous is null for the first band, which has nothing to be compared with.
void checkBandOrder(const Band* previous, const Band& band, Findings& findings) {
  if (band.upperHz < band.lowerHz) {
    findings.error(band.source, bandName(band) + ": its upper edge " + hzText(band.upperHz) +
                                    " is below its lower edge " + hzText(band.lowerHz));
  } else if (band.upperHz == band.lowerHz && !band.segments.empty()) {
    findings.error(band.source, bandName(band) + ": its edges are equal (" + hzText(band.lowerHz) +
                                    "); a band of segments holds a range");
  }
  // The comparison is with the band just before, not with the highest so far: of bands starting at
  // 7, 14, 10 and 12 MHz only the one at 10 is noted. Equal starts are in order.
  if (previous != nullptr && band.lowerHz < previous->lowerHz) {
    findings.note(band.source, bandName(band) + " comes after " + bandName(*previous) +
                                   ", which starts higher; bands go up in frequency");
  }
}

// For each entry, whether an earlier one has the same key: one sort, in
// place of a tree that costs an allocation an entry; none at all for
// entries already in rising order of their keys, as most files give them
// (an empty answer: no entry is given twice).
template <typename Entry, typename Key>
std::vector<bool> givenBefore(const std::vector<Entry>& entries, Key key) {
  // True where a key does not rise over the one before it. Equal neighbours count too, so the
  // early return cannot pass over a repeat.
  const auto rising = [&](const Entry& a, const Entry& b) { return !(key(a) < key(b)); };
  if (std::adjacent_find(entries.begin(), entries.end(), rising) == entries.end()) return {};
  // Positions are sorted in place of the entries, so the answer can be given by each entry's place
  // in the file.
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so that among equal keys the first in the file stays first and is not marked. Keys B,
  // A, B give the order 1, 0, 2, and only entry 2 is marked as repeated.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key(entries[a]) < key(entries[b]); });
  std::vector<bool> repeated(entries.size());
  for (std::size_t i = 1; i < order.size(); ++i)
    repeated[order[i]] = key(entries[order[i]]) == key(entries[order[i - 1]]);
  return repeated;
}

void checkSegments(const Band& band, Findings& findings) {
  const Segment* previous = nullptr;
  // The use is part of the key: two segments with the same edges but different uses are not a
  // repeat.
  const std::vector<bool> repeated = givenBefore(band.segments, [](const Segment& segment) {
    return std::tuple<Hertz, Hertz, std::string_view>(segment.lowerHz, segment.upperHz,
                                                      segment.use);
  });
  for (const Segment& segment : band.segments) {
    // Made only for a finding: a sound plan is checked on every load from the cache.
    const auto what = [&] { return "segment " + spanText(segment.lowerHz, segment.upperHz); };
    // A segment with its edges reversed gets this error alone; whether it lies inside the band is
    // asked only of one the right way round.
    if (segment.upperHz < segment.lowerHz) {
      findings.error(segment.source, "segment " + hzText(segment.lowerHz) + ": its upper edge " +
                                         hzText(segment.upperHz) + " is below its lower edge");
    } else if (segment.lowerHz < band.lowerHz || segment.upperHz > band.upperHz) {
      findings.error(segment.source, what() + " is outside its " + bandName(band) + " (" +
                                         spanText(band.lowerHz, band.upperHz) + ")");
    }
    if (previous != nullptr && segment.lowerHz < previous->lowerHz) {
      findings.note(segment.source, what() + " comes after segment " +
                                        spanText(previous->lowerHz, previous->upperHz) +
                                        "; segments go up in frequency");
    }
    // An empty answer means no repeats and must not be indexed. The index is the segment's
    // distance from the start of the vector, which holds because the loop takes each segment by
    // reference.
    if (!repeated.empty() && repeated[static_cast<std::size_t>(&segment - band.segments.data())])
      findings.note(segment.source, what() + " is given twice");
    previous = &segment;
  }
}

void checkSingles(const Band& band, Findings& findings) {
  const SingleFrequency* previous = nullptr;
  // One frequency may stand under several uses; it is given twice only when the use is the same as
  // well.
  const std::vector<bool> repeated = givenBefore(band.singles, [](const SingleFrequency& single) {
    return std::pair<Hertz, std::string_view>(single.hz, single.use);
  });
  for (const SingleFrequency& single : band.singles) {
    const auto what = [&] { return "frequency " + hzText(single.hz); };
    if (!holds(band, single.hz)) {
      findings.error(single.source, what() + " is outside its " + bandName(band) + " (" +
                                        spanText(band.lowerHz, band.upperHz) + ")");
    }
    if (previous != nullptr && single.hz < previous->hz) {
      findings.note(single.source,
                    what() + " comes after " + hzText(previous->hz) + "; frequencies go up");
    }
    if (!repeated.empty() && repeated[static_cast<std::size_t>(&single - band.singles.data())])
      findings.note(single.source, what() + " is given twice");
    previous = &single;
  }
}

// Each stretch of the band that no segment covers, when the band has segments
// and is not assembled from them (its gaps are no one's).
void checkGaps(const Band& band, Findings& findings) {
  if (band.segments.empty() || band.assembled) return;
  const auto lower = [](const Segment& a, const Segment& b) { return a.lowerHz < b.lowerHz; };
  // Pointers are sorted, which leaves the plan's own order untouched.
  std::vector<const Segment*> sorted;
  sorted.reserve(band.segments.size());
  for (const Segment& segment : band.segments) sorted.push_back(&segment);
  // Segments in order already, as most files give them, need no sort.
  if (!std::is_sorted(band.segments.begin(), band.segments.end(), lower))
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const Segment* a, const Segment* b) { return lower(*a, *b); });
  // The highest frequency reached so far. For a band of 7000 to 7200 kHz with segments 7000 to
  // 7040 and 7050 to 7100, the sweep notes 7040 to 7050 and, after the loop, 7100 to 7200.
  Hertz covered = band.lowerHz;
  for (const Segment* segment : sorted) {
    // Segments that share an edge leave no gap, since only a start above the covered part counts.
    if (segment->lowerHz > covered) {
      findings.note(segment->source,
                    bandName(band) + " has no segment from " + spanText(covered, segment->lowerHz));
    }
    // A segment lying within an earlier, wider one must not pull the mark back, or a gap would be
    // noted where the wider one covers.
    covered = std::max(covered, segment->upperHz);
  }
  if (covered < band.upperHz) {
    // No segment follows this last stretch, so the note stands at the band's own line.
    findings.note(band.source,
                  bandName(band) + " has no segment from " + spanText(covered, band.upperHz));
  }
}

}  // namespace

std::vector<PlanMessage> checkPlan(const Plan& plan) {
  Findings findings;
  const Band* previous = nullptr;
  for (const Band& band : plan.bands) {
    checkBandOrder(previous, band, findings);
    checkSegments(band, findings);
    checkSingles(band, findings);
    checkGaps(band, findings);
    previous = &band;
  }
  std::vector<PlanMessage> messages = findings.take();
  // The checks go band by band and kind by kind, so their messages do not come in line order by
  // themselves.
  sortPlanMessages(messages);
  return messages;
}

}  // namespace tavrimon::plans
