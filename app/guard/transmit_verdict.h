// The transmit guard's verdict on a signal against the plans answered from:
// the whole span, not just the dial, against the bands, the segments, their
// widths, their modes and a licence class. Pure: it advises; it never keys
// or blocks a transmitter.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/guard/transmit_signal.h"
#include "bands/plan_model.h"

namespace tavrimon {

// The findings, in the order they are said; the first two are faults, the
// next three warnings, the last a note.
enum class FindingKind {
  OutOfBand,       // a part of the span outside every band
  OutsideLicence,  // a part of it in a segment that does not list the class
  AcrossSegment,   // the span reaches over its segment's edge into the next
  TooWide,         // wider than a segment's maximum bandwidth
  ModeNotListed,   // the mode's class not among a segment's
  NearBandEdge,    // the span's edge within kNearBandEdgeHz inside a band edge
};

enum class FindingWeight { Fault, Warning, Note };

FindingWeight findingWeight(FindingKind kind);
// "out_of_band", "outside_licence", ... as JSON names them.
std::string_view findingKindName(FindingKind kind);

inline constexpr Hertz kNearBandEdgeHz = 3'000;

// One finding and what it names: the plan and band whose edge it is (the
// band-edge findings), or the segment (and, across an edge, the one beyond
// it); the edge, on which side, and how far.
struct Finding {
  FindingKind kind;
  const plans::Plan* plan = nullptr;
  const plans::Band* band = nullptr;
  const plans::Segment* segment = nullptr;
  const plans::Segment* into = nullptr;  // AcrossSegment: the segment beyond the edge
  std::optional<Hertz> edgeHz = {};
  bool lowerEdge = true;  // the edge is a lower one (else an upper one)
  // How far past the edge (OutOfBand, AcrossSegment), inside it (the others
  // with an edge) or, for TooWide, over the segment's maximum bandwidth.
  Hertz distanceHz = 0;
};

struct TransmitVerdict {
  TransmitSignal signal;
  SignalSpan span;
  std::vector<Finding> findings;  // in FindingKind order
  // The plan whose units the signal is said in: the first holding a part of
  // it, else the one with the nearest band; none without plans.
  const plans::Plan* unitPlan = nullptr;
  // With a licence class: the plans holding a part of the span that give no
  // licence classes at all.
  std::vector<const plans::Plan*> plansWithoutClasses;
  bool faulted() const;
};

// The verdict on `signal` against `plans`; `licence` is the class to check
// (empty: none asked).
TransmitVerdict judgeSignal(std::span<const plans::Plan> plans, const TransmitSignal& signal,
                            std::string_view licence);

}  // namespace tavrimon
