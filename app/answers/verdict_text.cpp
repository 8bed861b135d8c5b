/*
 * Puts a transmit verdict into words. verdictLines and verdictLine lay out the same parts,
 * signalText for the signal and findingText with its weight for each finding, one over several
 * lines and the other on one. findingText picks the sentence by the finding's kind and builds it
 * from the helpers for band edges, segments and widths. Frequencies follow the plan's own unit,
 * while widths and distances choose theirs by size.
 */
#include "app/answers/verdict_text.h"

#include "app/answers/output_charset.h"
#include "app/answers/plan_names.h"
#include "app/answers/use_glossary.h"
#include "bands/ascii_case.h"
#include "bands/plan_uses.h"

namespace tavrimon {

namespace {

constexpr std::string_view kNoFindingText = "no finding";

// Without a plan there is no unit to follow, so MHz is used.
std::string frequencyOf(const plans::Plan* plan, Hertz hz) {
  if (plan != nullptr) return planFrequency(*plan, hz);
  return frequencyInUnit(hz, FrequencyUnit::MHz) + " MHz";
}

std::string spanOf(const plans::Plan* plan, Hertz lowerHz, Hertz upperHz) {
  if (plan != nullptr) return planSpan(*plan, lowerHz, upperHz);
  // The unit is written once, after the upper frequency, as in "7.0 - 7.1 MHz".
  return frequencyInUnit(lowerHz, FrequencyUnit::MHz) + " - " + frequencyOf(plan, upperHz);
}

// "the 40 m band's lower edge 7000 kHz", "the 14 MHz Band's upper edge 14350 kHz".
std::string bandEdgeText(const Finding& finding, OutputCharset charset) {
  // Plan, band and edgeHz must all be set; findingText checks the band itself where it may be
  // null.
  const plans::Plan& plan = *finding.plan;
  const plans::Band& band = *finding.band;
  std::string name = band.name.empty() ? "band " + planSpan(plan, band.lowerHz, band.upperHz)
                                       : fromUtf8(band.name, charset);
  // Avoids "14 MHz Band band", while "40 m" becomes "40 m band". An unnamed band already starts
  // with the word and gets its span instead.
  if (!band.name.empty() && !endsWithIgnoringCase(band.name, "band")) name += " band";
  return "the " + name + "'s " + (finding.lowerEdge ? "lower" : "upper") + " edge " +
         planFrequency(plan, *finding.edgeHz);
}

// "7000 - 7040 kHz \"CW\"", with the use's abbreviations spelt out.
std::string segmentText(const plans::Plan& plan, const plans::Segment& segment,
                        OutputCharset charset) {
  std::string text = planSpan(plan, segment.lowerHz, segment.upperHz);
  // The abbreviations are spelt out first, on the plan's UTF-8 text, and the result is then
  // converted to the charset.
  if (!segment.use.empty()) text += " \"" + fromUtf8(explainedUse(segment.use), charset) + "\"";
  return text;
}

// "in 7000 - 7040 kHz CW, 1.2 kHz above its lower edge 7000 kHz".
std::string inSegmentText(const Finding& finding, OutputCharset charset) {
  return "in " + segmentText(*finding.plan, *finding.segment, charset) + ", " +
         widthText(finding.distanceHz) +
         (finding.lowerEdge ? " above its lower" : " below its upper") + " edge " +
         planFrequency(*finding.plan, *finding.edgeHz);
}

std::string joined(const std::vector<std::string>& texts, OutputCharset charset) {
  std::string text;
  for (const std::string& one : texts) {
    if (!text.empty()) text += ", ";
    text += fromUtf8(one, charset);
  }
  return text;
}

}  // namespace

// The unit changes at exactly 1000 Hz and 1 MHz: 999 gives "999 Hz", 2700 gives "2.7 kHz" and 1
// 500 000 gives "1.5 MHz".
std::string widthText(Hertz hz) {
  if (hz < 1'000) return std::to_string(hz) + " Hz";
  if (hz < 1'000'000) return frequencyInUnit(hz, FrequencyUnit::kHz) + " kHz";
  return frequencyInUnit(hz, FrequencyUnit::MHz) + " MHz";
}

// signal.mode must not be null. unitPlan may be, and the dial and the span are then in MHz. The
// charset is not used.
std::string signalText(const TransmitVerdict& verdict, OutputCharset) {
  const plans::Plan* plan = verdict.unitPlan;
  return std::string(verdict.signal.mode->name) + " " + frequencyOf(plan, verdict.signal.dialHz) +
         ", " + widthText(verdict.signal.widthHz) + ": " +
         spanOf(plan, verdict.span.lowerHz, verdict.span.upperHz);
}

// Which fields of the finding must be set depends on its kind: each case dereferences the pointers
// its sentence needs, and only OutOfBand allows for a null band.
std::string findingText(const TransmitVerdict& verdict, const Finding& finding,
                        OutputCharset charset) {
  switch (finding.kind) {
    case FindingKind::OutOfBand:
      if (finding.band == nullptr) return "out of band, outside every band of the plans";
      // Here the signal lies outside the band, so a lower edge means "below". NearBandEdge speaks
      // of a signal inside, and the same flag gives "above".
      return "out of band, " + widthText(finding.distanceHz) +
             (finding.lowerEdge ? " below " : " above ") + bandEdgeText(finding, charset);
    case FindingKind::OutsideLicence:
      return "outside your licence, " + inSegmentText(finding, charset) +
             ", which gives the classes " + joined(finding.segment->licenceClasses, charset);
    case FindingKind::AcrossSegment:
      // With 7000 - 7040 kHz passed by 1.2 kHz at the top, this reads "1.2 kHz past 7040 kHz, the
      // upper edge of 7000 - 7040 kHz", then names the segment run into.
      return "across a segment edge, " + widthText(finding.distanceHz) + " past " +
             planFrequency(*finding.plan, *finding.edgeHz) + ", the " +
             (finding.lowerEdge ? "lower" : "upper") + " edge of " +
             segmentText(*finding.plan, *finding.segment, charset) + ", into " +
             segmentText(*finding.plan, *finding.into, charset);
    case FindingKind::TooWide:
      return "wider than the segment allows, " + widthText(verdict.signal.widthHz) + " where " +
             segmentText(*finding.plan, *finding.segment, charset) + " allows " +
             widthText(finding.segment->maxBandwidthHz);
    case FindingKind::ModeNotListed: {
      // A segment without mode classes yields an empty optional; value_or turns it into an empty
      // set rather than reading a value that isn't there.
      const std::optional<plans::ModeClasses> classes =
          plans::segmentModeClasses(*finding.plan, *finding.segment);
      return "mode not in the segment, " + std::string(verdict.signal.mode->name) + " (" +
             std::string(plans::modeClassName(verdict.signal.mode->modeClass)) + ") " +
             inSegmentText(finding, charset) + ", which lists " +
             plans::modeClassesText(classes.value_or(plans::ModeClasses{}));
    }
    case FindingKind::NearBandEdge:
      return "near a band edge, " + widthText(finding.distanceHz) +
             (finding.lowerEdge ? " above " : " below ") + bandEdgeText(finding, charset);
  }
  return {};
}

std::string_view findingWeightName(FindingWeight weight) {
  switch (weight) {
    case FindingWeight::Fault:
      return "fault";
    case FindingWeight::Warning:
      return "warning";
    case FindingWeight::Note:
      return "note";
  }
  // Reached only by a value outside the enumeration.
  return {};
}

std::string verdictLines(const TransmitVerdict& verdict, OutputCharset charset) {
  std::string text = "  signal: " + signalText(verdict, charset) + "\n";
  for (const Finding& finding : verdict.findings) {
    text += "  " + std::string(findingWeightName(findingWeight(finding.kind))) + ": " +
            findingText(verdict, finding, charset) + "\n";
  }
  // An empty list still gets a line, so the answer says outright that nothing was found.
  if (verdict.findings.empty()) text += "  verdict: " + std::string(kNoFindingText) + "\n";
  return text;
}

// Joined by "; " and without a line feed at the end, which is left to the caller.
std::string verdictLine(const TransmitVerdict& verdict, OutputCharset charset) {
  std::string text = "signal: " + signalText(verdict, charset);
  for (const Finding& finding : verdict.findings) {
    text += "; " + std::string(findingWeightName(findingWeight(finding.kind))) + ": " +
            findingText(verdict, finding, charset);
  }
  if (verdict.findings.empty()) text += "; verdict: " + std::string(kNoFindingText);
  return text;
}

}  // namespace tavrimon
