#include "app/answers/plan_answers.h"

#include <algorithm>
#include <array>

#include "app/answers/plan_names.h"
#include "app/answers/plan_notes.h"
#include "app/answers/printable_text.h"
#include "app/answers/use_glossary.h"
#include "app/answers/verdict_text.h"
#include "app/answers/wrapped_text.h"

namespace tavrimon {

namespace {

// The characters a line of --follow stays under, where the plan's words allow.
constexpr std::size_t kFollowLineLimit = 80;

// The units tried, in this order, when a number is in no plan.
constexpr std::array<FrequencyUnit, 4> kOtherUnits = {FrequencyUnit::MHz, FrequencyUnit::kHz,
                                                      FrequencyUnit::Hz, FrequencyUnit::GHz};

std::optional<OtherUnitPlace> otherUnitPlace(const FrequencyReading& reading,
                                             std::span<const plans::Plan> plans) {
  for (FrequencyUnit unit : kOtherUnits) {
    if (unit == reading.unit) continue;
    const std::optional<Hertz> hz = hertzOf(reading.number, unit);
    if (!hz || *hz == 0) continue;
    const std::vector<plans::Place> places = plans::lookUp(plans, *hz);
    if (!places.empty()) return OtherUnitPlace{unit, *hz, places.front().plan};
  }
  return std::nullopt;
}

}  // namespace

std::vector<Hertz> frequenciesLookedUp(const FrequencyReading& reading) {
  std::vector<Hertz> looked = {reading.hz};
  for (FrequencyUnit unit : kOtherUnits) {
    if (unit == reading.unit) continue;
    if (const std::optional<Hertz> hz = hertzOf(reading.number, unit); hz && *hz != 0)
      looked.push_back(*hz);
  }
  return looked;
}

namespace {

std::string typedFrequency(const FrequencyReading& reading, FrequencyUnit unit) {
  return numberText(reading.number) + " " + std::string(unitName(unit));
}

// The words of one place, shared by the answer's lines and the follower's
// single line: the frequency in the plan's unit, the plan with its edition,
// the band, each segment and single frequency ("where  use"), the notes.
struct PlaceWords {
  std::string frequency;
  std::string plan;
  std::string band;
  std::vector<std::string> items;
  std::string notes;  // empty when the band has none
};

// Where the frequency stands on a band or segment, after its words: "" inside it.
std::string_view edgeWords(plans::EdgePlace edge) {
  switch (edge) {
    case plans::EdgePlace::Inside:
      return "";
    case plans::EdgePlace::LowerEdge:
      return ", at its lower edge";
    case plans::EdgePlace::UpperEdge:
      return ", at its upper edge";
    case plans::EdgePlace::SharedEdge:
      return ", at their edge";
  }
  return "";
}

PlaceWords placeWords(Hertz hz, const plans::Place& place, OutputCharset charset) {
  const plans::Plan& plan = *place.plan;
  const plans::Band& band = *place.band;
  PlaceWords words;
  words.frequency = planFrequency(plan, hz);
  words.plan = fromUtf8(plan.title, charset);
  if (!plan.edition.empty()) words.plan += ", " + fromUtf8(plan.edition, charset);
  words.band = fromUtf8(bandLabel(plan, band), charset);
  words.band += edgeWords(place.bandEdge);
  const auto addItem = [&](const std::string& where, std::string_view use, plans::EdgePlace edge) {
    std::string item;
    appendItemLine(item, where, use, charset);
    item.pop_back();  // its line feed
    words.items.push_back(item + std::string(edgeWords(edge)));
  };
  for (std::size_t i = 0; i < place.segments.size(); ++i) {
    const plans::Segment& segment = *place.segments[i];
    const plans::EdgePlace edge =
        i < place.segmentEdges.size() ? place.segmentEdges[i] : plans::EdgePlace::Inside;
    addItem(planSpan(plan, segment.lowerHz, segment.upperHz), segment.use, edge);
  }
  for (const plans::SingleFrequency* single : place.singles)
    addItem("at " + planFrequency(plan, single->hz), single->use, plans::EdgePlace::Inside);
  if (place.segments.empty() && place.singles.empty())
    words.items.emplace_back("no segment of the band holds it");
  if (!band.notes.empty()) words.notes = fromUtf8(noteNames(plan, band.notes), charset);
  return words;
}

// Each of the band's notes: its heading, then its paragraphs wrapped under it.
std::string notesText(const plans::Place& place, OutputCharset charset, std::size_t width) {
  std::string text = "  notes:\n";
  for (const std::size_t note : place.band->notes) {
    text += "    " + fromUtf8(noteName(*place.plan, note), charset) + "\n";
    for (const std::string& paragraph : noteParagraphs(place.plan->notes[note]))
      text += wrappedText(fromUtf8(paragraph, charset), width, "      ");
  }
  return text;
}

std::string placeText(const FrequencyAnswer& answer, const plans::Place& place,
                      OutputCharset charset, NotesLayout notes) {
  const PlaceWords words = placeWords(answer.reading.hz, place, charset);
  std::string text = words.frequency + "\n";
  text += "  plan: " + words.plan;
  // An answer from a plan file names its file: a copy of a built-in plan reads the same.
  if (!place.plan->origin.builtIn())
    text += " (file " + printableText(place.plan->origin.file, charset) + ")";
  text += "\n";
  text += "  band: " + words.band + "\n";
  for (const std::string& item : words.items) text += "  " + item + "\n";
  if (words.notes.empty() || !notes.shown) return text;
  if (notes.width == 0) return text + "  notes: " + words.notes + "\n";
  return text + notesText(place, charset, notes.width);
}

// A use as the text forms say it: in `charset`, abbreviations spelt out.
std::string useText(std::string_view use, OutputCharset charset) {
  std::string text = fromUtf8(use, charset);
  explainAbbreviations(text, 0);
  return text;
}

std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// --follow's line for one place: the frequency, the band by its name where
// it has one (else by its edges), and the most particular use: the single
// frequencies' equal to it, else the narrowest segment's. Abbreviations are
// spelt out while the line stays under 80 characters, and a use longer than
// that keeps the clauses (between commas) that fit.
std::string placeLine(Hertz hz, const plans::Place& place, OutputCharset charset) {
  const plans::Plan& plan = *place.plan;
  const std::string& name = place.band->name;
  const std::string head = planFrequency(plan, hz) + "; " +
                           fromUtf8(name.empty() ? bandLabel(plan, *place.band) : name, charset);
  std::vector<std::string_view> uses;
  for (const plans::SingleFrequency* single : place.singles) uses.push_back(single->use);
  const auto narrower = [](const plans::Segment* a, const plans::Segment* b) {
    return a->upperHz - a->lowerHz < b->upperHz - b->lowerHz;
  };
  const auto narrowest = std::min_element(place.segments.begin(), place.segments.end(), narrower);
  if (uses.empty() && narrowest != place.segments.end()) uses.push_back((*narrowest)->use);
  if (uses.empty()) return head + "; no segment";
  std::string spelt = head;
  std::string plain = head;
  for (const std::string_view use : uses) {
    spelt += "; " + useText(use, charset);
    plain += "; ";
    plain += fromUtf8(use, charset);
  }
  if (characters(spelt) < kFollowLineLimit) return spelt;
  // A use too long for a line loses its last clauses: its first words say most.
  for (std::size_t cut = plain.rfind(", ");
       characters(plain) >= kFollowLineLimit && cut != std::string::npos && cut > head.size();
       cut = plain.rfind(", ", cut - 1)) {
    plain.resize(cut);
  }
  return plain;
}

}  // namespace

FrequencyAnswer answerFrequency(std::string input, const FrequencyReading& reading,
                                std::span<const plans::Plan> plans) {
  FrequencyAnswer answer{std::move(input), reading, plans::lookUp(plans, reading.hz), std::nullopt};
  if (answer.places.empty()) answer.otherUnit = otherUnitPlace(reading, plans);
  return answer;
}

std::string frequencyAnswerText(const FrequencyAnswer& answer, OutputCharset charset,
                                NotesLayout notes) {
  std::string text;
  if (answer.places.empty()) {
    text = typedFrequency(answer.reading, answer.reading.unit) + " is in no plan";
    if (answer.otherUnit) {
      text += "; " + typedFrequency(answer.reading, answer.otherUnit->unit) + " is in " +
              planShortName(*answer.otherUnit->plan);
    }
    text += "\n";
  }
  // Several places (plans) stand apart by a blank line, as answers do.
  for (const plans::Place& place : answer.places) {
    if (&place != &answer.places.front()) text += "\n";
    text += placeText(answer, place, charset, notes);
  }
  if (answer.verdict) text += verdictLines(*answer.verdict, charset);
  return text;
}

std::string followLinesText(Hertz hz, std::span<const plans::Place> places, OutputCharset charset,
                            FollowLinesSaid& said) {
  std::string text;   // with the plan lines
  std::string words;  // without them
  if (places.empty()) {
    words = frequencyInUnit(hz, FrequencyUnit::MHz) + " MHz " + std::string(kOutsideThePlansText);
    text = words;
  }
  bool newPlan = false;
  for (const plans::Place& place : places) {
    const plans::Plan& plan = *place.plan;
    std::string planLine = fromUtf8(plan.title, charset);
    if (!plan.edition.empty()) planLine += ", " + fromUtf8(plan.edition, charset);
    if (!plan.origin.builtIn())
      planLine += " (file " + printableText(plan.origin.file, charset) + ")";
    // Plans are told apart by their name and file too: four built-in plans share a title.
    std::string planKey = plan.id + '\n' + plan.origin.file + '\n' + planLine;
    if (planKey != said.plan) text += planLine + "\n", newPlan = true;
    said.plan = std::move(planKey);
    const std::string line = placeLine(hz, place, charset);
    text += line;
    words += line;
    if (&place != &places.back()) text += "\n", words += "\n";
  }
  // A change among the wider segments alone would say the same line again.
  if (!newPlan && words == said.lines) return {};
  said.lines = words;
  return text + "\n";
}

std::string frequencyAnswerPart(const FrequencyAnswer& answer, bool first, OutputCharset charset,
                                NotesLayout notes) {
  return (first ? "" : "\n") + frequencyAnswerText(answer, charset, notes);
}

}  // namespace tavrimon
