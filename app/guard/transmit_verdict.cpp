/*
 * Judges a signal's span in two passes that append to one list of findings, which judgeSignal then
 * sorts by kind. The first pass merges the bands of all the plans into gapless stretches and
 * measures the span against their ends; the second collects the segments the span overlaps and
 * checks licence, edges, width and mode against them. Findings and the verdict hold pointers into
 * the caller's plans, so the plans must outlive them and stay unmoved.
 */
#include "app/guard/transmit_verdict.h"

#include <algorithm>

#include "bands/ascii_case.h"
#include "bands/plan_uses.h"

namespace tavrimon {

namespace {

using plans::Band;
using plans::Plan;
using plans::Segment;

// A stretch covered by bands without a gap: touching or overlapping bands of
// any of the plans join; each end remembers the band that gives it.
struct Cover {
  Hertz lowerHz;
  Hertz upperHz;
  const Plan* lowerPlan;
  const Band* lowerBand;
  const Plan* upperPlan;
  const Band* upperBand;
};

std::vector<Cover> coverOf(std::span<const Plan> plans) {
  std::vector<Cover> bands;
  for (const Plan& plan : plans) {
    for (const Band& band : plan.bands)
      bands.push_back({band.lowerHz, band.upperHz, &plan, &band, &plan, &band});
  }
  // The joining below compares a band with the last stretch alone, which is enough only when the
  // bands come in order of their lower edges.
  std::sort(bands.begin(), bands.end(),
            [](const Cover& a, const Cover& b) { return a.lowerHz < b.lowerHz; });
  std::vector<Cover> joined;
  for (const Cover& band : bands) {
    if (!joined.empty() && band.lowerHz <= joined.back().upperHz) {
      // A band that ends inside the stretch changes nothing. Bands 7000-7200 and 7100-7300 kHz
      // join to 7000-7300, with the upper end now credited to the second band and its plan.
      if (band.upperHz > joined.back().upperHz) {
        joined.back().upperHz = band.upperHz;
        joined.back().upperPlan = band.upperPlan;
        joined.back().upperBand = band.upperBand;
      }
      continue;
    }
    joined.push_back(band);
  }
  return joined;
}

// Takes the plan and band from the same end of the stretch as the edge, since the two ends may
// belong to different plans.
Finding bandEdge(FindingKind kind, const Cover& cover, bool lower, Hertz distance) {
  Finding finding{kind};
  finding.plan = lower ? cover.lowerPlan : cover.upperPlan;
  finding.band = lower ? cover.lowerBand : cover.upperBand;
  finding.edgeHz = lower ? cover.lowerHz : cover.upperHz;
  finding.lowerEdge = lower;
  finding.distanceHz = distance;
  return finding;
}

// Findings 1 and 6: the span against the stretches the bands cover.
void judgeBands(const std::vector<Cover>& cover, const SignalSpan& span,
                std::vector<Finding>& findings, const Plan*& unitPlan) {
  // The range [first, last) holds the stretches that meet the span, a shared edge included. Both
  // searches rely on coverOf's result being sorted and free of overlaps.
  const auto first = std::find_if(cover.begin(), cover.end(),
                                  [&](const Cover& c) { return c.upperHz >= span.lowerHz; });
  const auto last =
      std::find_if(first, cover.end(), [&](const Cover& c) { return c.lowerHz > span.upperHz; });
  if (first == last) {
    // Wholly outside: said against the nearest edge, below or above.
    const Cover* under = first == cover.begin() ? nullptr : &*(first - 1);
    const Cover* over = first == cover.end() ? nullptr : &*first;
    // There are no bands at all, so the finding names no edge and unitPlan stays null.
    if (under == nullptr && over == nullptr) {
      findings.push_back(Finding{FindingKind::OutOfBand});
      return;
    }
    // The nearest edge is chosen by the empty space between it and the span, and a tie goes to the
    // band below. The distance reported is longer, as it runs to the span's far end: with a band
    // ending at 14350000 and a span of 14351000-14353700, the space is 1000 but the distance is
    // 3700.
    const bool useOver = under == nullptr || (over != nullptr && over->lowerHz - span.upperHz <
                                                                     span.lowerHz - under->upperHz);
    unitPlan = useOver ? over->lowerPlan : under->upperPlan;
    findings.push_back(
        useOver ? bandEdge(FindingKind::OutOfBand, *over, true, over->lowerHz - span.lowerHz)
                : bandEdge(FindingKind::OutOfBand, *under, false, span.upperHz - under->upperHz));
    return;
  }
  unitPlan = first->lowerPlan;
  const Cover& low = *first;
  const Cover& high = *(last - 1);
  if (span.lowerHz < low.lowerHz)
    findings.push_back(bandEdge(FindingKind::OutOfBand, low, true, low.lowerHz - span.lowerHz));
  // Both neighbours of such a gap meet the span, so the gap lies wholly within it and the distance
  // is the gap's full width.
  for (auto gap = first; gap + 1 < last; ++gap) {
    findings.push_back(bandEdge(FindingKind::OutOfBand, *gap, false,
                                std::min(span.upperHz, (gap + 1)->lowerHz) - gap->upperHz));
  }
  if (span.upperHz > high.upperHz)
    findings.push_back(bandEdge(FindingKind::OutOfBand, high, false, span.upperHz - high.upperHz));
  // Each end is tested on its own, so a signal can be out of band at one end and near the edge at
  // the other. An end exactly on the edge gives a note with distance 0. Edges where bands join are
  // gone from the cover and give no note.
  if (span.lowerHz >= low.lowerHz && span.lowerHz - low.lowerHz <= kNearBandEdgeHz)
    findings.push_back(bandEdge(FindingKind::NearBandEdge, low, true, span.lowerHz - low.lowerHz));
  if (span.upperHz <= high.upperHz && high.upperHz - span.upperHz <= kNearBandEdgeHz)
    findings.push_back(
        bandEdge(FindingKind::NearBandEdge, high, false, high.upperHz - span.upperHz));
}

// A segment the span overlaps by more than a shared edge, with its plan.
struct Touched {
  const Plan* plan;
  const Segment* segment;
};

bool overlaps(const Segment& segment, const SignalSpan& span) {
  // A span can shrink to one point when it is clamped, as for LSB with the dial at 0. The strict
  // test below would miss such a point on a segment's edge, so here the edges count.
  if (span.lowerHz == span.upperHz)
    return segment.lowerHz <= span.lowerHz && span.lowerHz <= segment.upperHz;
  return span.lowerHz < segment.upperHz && span.upperHz > segment.lowerHz;
}

bool holdsSpan(const Segment& segment, const SignalSpan& span) {
  return segment.lowerHz <= span.lowerHz && span.upperHz <= segment.upperHz;
}

// Used to prefer the most specific of several overlapping segments.
Hertz widthOf(const Segment& segment) {
  return segment.upperHz - segment.lowerHz;
}

// A finding on a segment the span is in: the segment's edge the span
// crosses, or else the nearer one, and how far inside it the span reaches.
Finding inSegment(FindingKind kind, const Touched& touched, const SignalSpan& span) {
  // The span must overlap the segment, or the distances below would be meaningless.
  const Segment& segment = *touched.segment;
  Finding finding{kind};
  finding.plan = touched.plan;
  finding.segment = &segment;
  bool lower = true;
  Hertz distance = 0;
  // The distance runs from the crossed edge to the span's end inside: with a lower edge at
  // 14070000 and a span of 14069000-14071700 it is 1700. A span that crosses both edges is
  // described by the lower one.
  if (span.lowerHz < segment.lowerHz) {
    distance = span.upperHz - segment.lowerHz;
  } else if (span.upperHz > segment.upperHz) {
    lower = false;
    distance = segment.upperHz - span.lowerHz;
  } else {
    // Wholly inside, the nearer edge is named, the lower one on a tie. In a segment of
    // 14000000-14070000, a span of 14060000-14062700 is 7300 from the upper edge and 60000 from
    // the lower, so the upper is taken.
    lower = span.lowerHz - segment.lowerHz <= segment.upperHz - span.upperHz;
    distance = lower ? span.lowerHz - segment.lowerHz : segment.upperHz - span.upperHz;
  }
  finding.edgeHz = lower ? segment.lowerHz : segment.upperHz;
  finding.lowerEdge = lower;
  finding.distanceHz = distance;
  return finding;
}

bool listsClass(const Segment& segment, std::string_view licence) {
  return std::any_of(segment.licenceClasses.begin(), segment.licenceClasses.end(),
                     [&](const std::string& given) { return sameIgnoringCase(given, licence); });
}

// Looks through the whole plan, not just the bands in question, to tell a plan that never states
// classes from a segment that merely lists none.
bool givesClasses(const Plan& plan) {
  for (const Band& band : plan.bands) {
    for (const Segment& segment : band.segments) {
      if (!segment.licenceClasses.empty()) return true;
    }
  }
  return false;
}

// Finding 3 for each side: the segment holding the dial whose edge the span
// crosses into another segment, and the narrowest one beyond that edge (past
// the band, or into a gap, the edge is the other findings' or none's).
void judgeAcross(const std::vector<Touched>& touched, const TransmitSignal& signal,
                 const SignalSpan& span, std::vector<Finding>& findings) {
  // The narrowest segment holding the dial wins, the first on a tie. Just the touched segments are
  // candidates, so a USB dial on the edge between two segments belongs to the upper one, which the
  // signal fills.
  const Touched* from = nullptr;
  for (const Touched& t : touched) {
    const Segment& s = *t.segment;
    if (s.lowerHz <= signal.dialHz && signal.dialHz <= s.upperHz &&
        (from == nullptr || widthOf(s) < widthOf(*from->segment)))
      from = &t;
  }
  if (from == nullptr) return;
  const Segment& segment = *from->segment;
  // Finds the narrowest other segment of the same plan that holds the frequency `at`, or null.
  const auto beyond = [&](Hertz at) {
    const Segment* found = nullptr;
    for (const Touched& t : touched) {
      const Segment& s = *t.segment;
      if (&s == &segment || t.plan != from->plan || s.lowerHz > at || at > s.upperHz) continue;
      if (found == nullptr || widthOf(s) < widthOf(*found)) found = &s;
    }
    return found;
  };
  const auto add = [&](bool lower, Hertz edge, Hertz distance, Hertz past) {
    const Segment* into = beyond(past);
    if (into == nullptr) return;
    Finding finding{FindingKind::AcrossSegment};
    finding.plan = from->plan;
    finding.segment = &segment;
    finding.into = into;
    finding.edgeHz = edge;
    finding.lowerEdge = lower;
    finding.distanceHz = distance;
    findings.push_back(finding);
  };
  // The probe sits one hertz past the edge, because a segment that merely ends on the same edge
  // would also hold the edge itself. For a segment ending at 14070000 and a span of
  // 14069000-14071700, it looks at 14070001 and reports 1700. Going below cannot pass 0, since the
  // span already starts lower than the edge.
  if (span.lowerHz < segment.lowerHz)
    add(true, segment.lowerHz, segment.lowerHz - span.lowerHz, segment.lowerHz - 1);
  if (span.upperHz > segment.upperHz)
    add(false, segment.upperHz, span.upperHz - segment.upperHz, segment.upperHz + 1);
}

// Findings 2 to 5: the span against the segments it is in.
void judgeSegments(std::span<const Plan> plans, const TransmitSignal& signal,
                   const SignalSpan& span, std::string_view licence, TransmitVerdict& verdict) {
  std::vector<Touched> touched;
  for (const Plan& plan : plans) {
    bool planTouched = false;
    for (const Band& band : plan.bands) {
      // Meeting at an edge is enough for the plan to count as touched, even if none of its
      // segments then overlaps the span.
      if (band.upperHz < span.lowerHz || band.lowerHz > span.upperHz) continue;
      planTouched = true;
      for (const Segment& segment : band.segments) {
        if (overlaps(segment, span)) touched.push_back({&plan, &segment});
      }
    }
    if (planTouched && !licence.empty() && !givesClasses(plan))
      verdict.plansWithoutClasses.push_back(&plan);
  }
  std::vector<Finding>& findings = verdict.findings;
  if (!licence.empty()) {
    for (const Touched& t : touched) {
      // A segment that lists no classes is passed over; a plan without any is reported through
      // plansWithoutClasses instead.
      if (!t.segment->licenceClasses.empty() && !listsClass(*t.segment, licence))
        findings.push_back(inSegment(FindingKind::OutsideLicence, t, span));
    }
  }
  // One segment of any plan that holds the whole span silences the edge findings for all plans.
  const bool heldWhole = std::any_of(touched.begin(), touched.end(),
                                     [&](const Touched& t) { return holdsSpan(*t.segment, span); });
  if (!heldWhole) judgeAcross(touched, signal, span, findings);
  for (const Touched& t : touched) {
    const Hertz most = t.segment->maxBandwidthHz;
    // A maximum of 0 means the segment sets none, and a width equal to the maximum passes. The
    // signal's own width is compared, not the span, which may have been clamped: 2700 against 500
    // is 2200 over.
    if (most == 0 || signal.widthHz <= most) continue;
    Finding finding{FindingKind::TooWide};
    finding.plan = t.plan;
    finding.segment = t.segment;
    finding.distanceHz = signal.widthHz - most;
    findings.push_back(finding);
  }
  for (const Touched& t : touched) {
    const std::optional<plans::ModeClasses> classes =
        plans::segmentModeClasses(*t.plan, *t.segment);
    // Segments for which no mode classes can be told are not judged.
    if (classes && !classes->holds(signal.mode->modeClass))
      findings.push_back(inSegment(FindingKind::ModeNotListed, t, span));
  }
}

}  // namespace

FindingWeight findingWeight(FindingKind kind) {
  switch (kind) {
    case FindingKind::OutOfBand:
    case FindingKind::OutsideLicence:
      return FindingWeight::Fault;
    case FindingKind::NearBandEdge:
      return FindingWeight::Note;
    // Covers AcrossSegment, TooWide and ModeNotListed; a kind added later is a warning too unless
    // it gets its own case.
    default:
      return FindingWeight::Warning;
  }
}

std::string_view findingKindName(FindingKind kind) {
  switch (kind) {
    case FindingKind::OutOfBand:
      return "out_of_band";
    case FindingKind::OutsideLicence:
      return "outside_licence";
    case FindingKind::AcrossSegment:
      return "across_segment";
    case FindingKind::TooWide:
      return "too_wide";
    case FindingKind::ModeNotListed:
      return "mode_not_listed";
    case FindingKind::NearBandEdge:
      return "near_band_edge";
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new kind has no name.
  return {};
}

bool TransmitVerdict::faulted() const {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& finding) {
    return findingWeight(finding.kind) == FindingWeight::Fault;
  });
}

TransmitVerdict judgeSignal(std::span<const Plan> plans, const TransmitSignal& signal,
                            std::string_view licence) {
  // The signal's mode must not be null, since signalSpan and the mode check both read through it.
  TransmitVerdict verdict{signal, signalSpan(signal), {}, nullptr, {}};
  judgeBands(coverOf(plans), verdict.span, verdict.findings, verdict.unitPlan);
  judgeSegments(plans, signal, verdict.span, licence, verdict);
  // The enumeration's order is the order of speech, so moving an enumerator reorders the output.
  // The stable sort keeps findings of one kind in the order they were found, and moves the
  // band-edge notes from the first pass behind the segment findings.
  std::stable_sort(verdict.findings.begin(), verdict.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.kind < b.kind; });
  return verdict;
}

}  // namespace tavrimon
