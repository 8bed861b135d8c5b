/*
 * Writes plans as plain lines of text. printedPlan and printedPlans both go through appendPlan,
 * which writes the head, then each band through appendBand, then the notes. bandAnswerText uses
 * the same appendBand for the bands that overlap the one asked for, so a band reads alike in both
 * answers. The append functions add to the caller's string and end their output with a line feed,
 * or leave that to the item's use text. planList stands apart and pads its columns itself.
 */
#include "app/answers/plan_printout.h"

#include <algorithm>
#include <optional>

#include "app/answers/plan_names.h"
#include "app/answers/plan_notes.h"
#include "app/answers/printable_text.h"

namespace tavrimon {

namespace {

// Least widths of planList's first two columns; a longer entry pushes the rest of its line to the
// right.
constexpr std::size_t kListNameWidth = 6;
constexpr std::size_t kListRangeWidth = 20;

// The narrowest segment holding `hz` (the first of equals), or none.
std::optional<std::size_t> homeSegment(const plans::Band& band, Hertz hz) {
  std::optional<std::size_t> home;
  for (std::size_t i = 0; i < band.segments.size(); ++i) {
    const plans::Segment& segment = band.segments[i];
    if (!plans::holds(segment, hz)) continue;
    const plans::Segment* best = home ? &band.segments[*home] : nullptr;
    // The strict comparison keeps the first of equally wide segments. With 7000 - 7200 kHz and
    // 7040 - 7060 kHz both holding 7050 kHz, the second wins, being 20 kHz wide against 200.
    if (!best || segment.upperHz - segment.lowerHz < best->upperHz - best->lowerHz) home = i;
  }
  return home;
}

// Looks for "band" anywhere in the name, lowering ASCII letters only, so "14 MHz Band" and "BAND
// 3" both count. An empty name does not.
bool namesItselfABand(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower.find("band") != std::string::npos;
}

// How the plan's entries are printed: the plan, and its unit found once.
struct Printing {
  // A reference, so the plan must outlive the Printing; the callers here build one per plan and
  // use it only while that plan is printed.
  const plans::Plan& plan;
  FrequencyUnit unit;
  OutputCharset charset;
};

void appendSingle(std::string& out, const Printing& printing, const plans::SingleFrequency& single,
                  std::string_view indent) {
  out += indent;
  appendFrequencyInPlanUnit(out, single.hz, printing.unit);
  appendItemUse(out, single.use, printing.charset);
}

void appendBand(std::string& out, const Printing& printing, const plans::Band& band) {
  const plans::Plan& plan = printing.plan;
  // "Band 144 - 146 MHz", but "14 MHz Band, 14000 - 14350 kHz" as it is.
  if (!namesItselfABand(band.name)) out += "Band ";
  appendFromUtf8(out, bandLabel(band, printing.unit), printing.charset);
  out += '\n';
  // Each segment's singles, in their order, and those no segment holds.
  std::vector<std::vector<std::size_t>> singlesOf(band.segments.size());
  // Singles are sorted into their segments before anything is printed, so each appears exactly
  // once even where segments overlap. The lists hold indices into band.singles and are filled in
  // that order.
  std::vector<std::size_t> homeless;
  for (std::size_t s = 0; s < band.singles.size(); ++s) {
    const std::optional<std::size_t> home = homeSegment(band, band.singles[s].hz);
    (home ? singlesOf[*home] : homeless).push_back(s);
  }
  for (std::size_t i = 0; i < band.segments.size(); ++i) {
    const plans::Segment& segment = band.segments[i];
    appendSpanInPlanUnit(out, segment.lowerHz, segment.upperHz, printing.unit);
    appendItemUse(out, segment.use, printing.charset);
    for (const std::size_t s : singlesOf[i]) appendSingle(out, printing, band.singles[s], "  ");
  }
  // Printed after the last segment and without indent, so that they don't seem to belong to it.
  for (const std::size_t s : homeless) appendSingle(out, printing, band.singles[s], "");
  if (!band.notes.empty()) {
    out += "Notes for this band: ";
    appendFromUtf8(out, noteNames(plan, band.notes), printing.charset);
    out += '\n';
  }
}

void appendNotes(std::string& out, const plans::Plan& plan, OutputCharset charset) {
  out += "Notes\n";
  // The heading comes from noteName, as in the "Notes for ..." lines, so a reader can search for a
  // name found there and land on the note itself.
  for (std::size_t i = 0; i < plan.notes.size(); ++i) {
    out += '\n';
    appendFromUtf8(out, noteName(plan, i), charset);
    out += '\n';
    for (const std::string& paragraph : noteParagraphs(plan.notes[i])) {
      appendFromUtf8(out, paragraph, charset);
      out += '\n';
    }
  }
}

// The plan as printedPlan words it, written on to `out`.
void appendPlan(std::string& out, const plans::Plan& plan, OutputCharset charset) {
  appendFromUtf8(out, plan.title, charset);
  out += '\n';
  if (!plan.edition.empty()) {
    appendFromUtf8(out, plan.edition, charset);
    out += '\n';
  }
  // A file name comes from outside the plan's text and goes through printableText, which escapes
  // control bytes; title and edition are only converted to the charset.
  if (!plan.origin.builtIn())
    out += "from the file " + printableText(plan.origin.file, charset) + "\n";
  if (!plan.planNotes.empty()) {
    out += "Notes for the whole plan: ";
    appendFromUtf8(out, noteNames(plan, plan.planNotes), charset);
    out += '\n';
  }
  const Printing printing{plan, planUnit(plan), charset};
  for (const plans::Band& band : plan.bands) {
    out += '\n';
    appendBand(out, printing, band);
  }
  if (!plan.notes.empty()) {
    out += '\n';
    appendNotes(out, plan, charset);
  }
}

}  // namespace

std::string printedPlan(const plans::Plan& plan, OutputCharset charset) {
  std::string text;
  appendPlan(text, plan, charset);
  return text;
}

namespace {

// `hz` in MHz with three decimals at least: "14.350", "0.1357".
std::string megahertzText(Hertz hz) {
  std::string decimals = std::to_string(hz % 1'000'000);
  // Restores the zeros to_string drops: 7 005 000 Hz leaves 5000, padded to "005000" and then cut
  // to "005", giving "7.005". Without them it would read "7.5".
  decimals.insert(0, 6 - decimals.size(), '0');
  while (decimals.size() > 3 && decimals.back() == '0') decimals.pop_back();
  return std::to_string(hz / 1'000'000) + "." + decimals;
}

}  // namespace

std::string bandAnswerText(const plans::AmateurBand& asked, std::span<const plans::Plan> plans,
                           OutputCharset charset, bool& found) {
  // The bands are gathered apart because the first line of the answer needs the lowest and highest
  // edges, known only after the last plan.
  std::string bands;
  Hertz lowest = 0;
  Hertz highest = 0;
  found = false;
  const plans::Plan* named = nullptr;  // the plan named last
  for (const plans::Plan& plan : plans) {
    const Printing printing{plan, planUnit(plan), charset};
    for (const plans::Band& band : plan.bands) {
      // Bands that only touch the asked one at an edge don't count. One that overlaps it partly is
      // taken whole, so the edges reported can lie outside the asked band.
      if (band.upperHz <= asked.lowerHz || band.lowerHz >= asked.upperHz) continue;
      // The first match sets both edges; taking the minimum with the initial 0 would leave
      // `lowest` at 0.
      lowest = found ? std::min(lowest, band.lowerHz) : band.lowerHz;
      highest = found ? std::max(highest, band.upperHz) : band.upperHz;
      found = true;
      bands += '\n';
      // Compares addresses, so the plan line is written once, before the plan's first matching
      // band, and a plan without one is not named.
      if (&plan != named) {
        bands += "plan: " + fromUtf8(plan.title, charset);
        if (!plan.edition.empty()) bands += ", " + fromUtf8(plan.edition, charset);
        if (!plan.origin.builtIn())
          bands += " (file " + printableText(plan.origin.file, charset) + ")";
        bands += '\n';
        named = &plan;
      }
      appendBand(bands, printing, band);
    }
  }
  const std::string name(asked.name);
  if (!found) return name + " is in no plan\n";
  return name + ": " + megahertzText(lowest) + " - " + megahertzText(highest) + " MHz\n" + bands;
}

// The pointers must not be null, as each is dereferenced.
std::string printedPlans(std::span<const plans::Plan* const> plans, OutputCharset charset) {
  std::string text;
  for (const plans::Plan* plan : plans) {
    if (!text.empty()) text += '\n';
    appendPlan(text, *plan, charset);
  }
  return text;
}

std::string planList(std::span<const plans::Plan> plans, OutputCharset charset) {
  std::string text;
  for (const plans::Plan& plan : plans) {
    std::string line(plan.id);
    // At least one blank follows the name and two follow the range. A name of 8 characters is
    // padded to 9; a range of 13 then ends at 22, and padding to 26 still lines the title up.
    line.resize(std::max(line.size() + 1, kListNameWidth), ' ');
    line += planRangeText(plan);
    line.resize(std::max(line.size() + 2, kListNameWidth + kListRangeWidth), ' ');
    line += fromUtf8(plan.title, charset);
    if (!plan.edition.empty()) line += ", " + fromUtf8(plan.edition, charset);
    line += plan.origin.builtIn() ? "; built in"
                                  : "; " + printableText(plan.origin.file, charset) + ", " +
                                        plan.origin.format + " format";
    text += line + "\n";
  }
  return text;
}

}  // namespace tavrimon
