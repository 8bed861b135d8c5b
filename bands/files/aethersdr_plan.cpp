// AetherSDR's band plan JSON read entry by entry and written back.
#include "bands/files/aethersdr_plan.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/files/entry_bands.h"
#include "bands/files/entry_uses.h"
#include "bands/files/json_fields.h"
#include "bands/files/json_shape.h"
#include "bands/files/json_stream.h"
#include "bands/files/plan_colour.h"
#include "bands/files/plan_numbers.h"
#include "bands/files/plan_reading.h"
#include "bands/files/plan_writing.h"
#include "bands/files/text_lines.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

// Reading and writing meet here in the plan model. On the way in, the JSON is streamed value by
// value into a reader that sorts each by its top-level member, keeps good segments and spots in
// two lists, and reports the rest as messages. Bands are made only at the end, from the whole list
// of segments, and the spots are then placed in them. On the way out, the text is built in one
// pass over the plan's entries, and whatever the format has no place for is told to the caller
// through `lost`.
constexpr std::string_view kSegmentWhere = "an entry of 'segments'";
constexpr std::string_view kSpotWhere = "an entry of 'spots'";

// Serves one file: take is called for the values as they stream by, then finish once, which
// empties the reader.
class AethersdrReader {
 public:
  // Returns true on every path, also after an error: faults go to messages_, not into the return
  // value.
  bool take(const JsonPlace& place, JsonNode& node) {
    if (place.member == "segments" || place.member == "spots") {
      // No element means the member's own value came, not an item of an array, as with "segments":
      // 5.
      if (!place.element) {
        messages_.error(node.line, 0, inQuotes(place.member) + " must be an array");
      } else if (place.member == "segments") {
        readSegment(node);
      } else {
        readSpot(node);
      }
      return true;
    }
    keys_.check(place.member, node.line, 0, {"name", "description", "version", "license_classes"},
                "the plan", messages_);
    // 'license_classes' is a known key, so the check above accepts it, but its value is not kept:
    // a segment's classes come from its own 'license'.
    if (place.element || place.member == "license_classes") return true;
    std::string* detail = place.member == "name"          ? &plan_.title
                          : place.member == "description" ? &plan_.source.document
                          : place.member == "version"     ? &plan_.edition
                                                          : nullptr;
    // A key that is none of the known ones has already been through the check, and there is
    // nowhere to store it.
    if (detail == nullptr) return true;
    if (node.kind == JsonKind::String ||
        (place.member == "version" && node.kind == JsonKind::Number)) {
      *detail = node.text;
    } else {
      messages_.error(node.line, 0, inQuotes(place.member) + " must be a string");
    }
    return true;
  }

  // The tests form one chain, so at most one of these errors is added, the parse error first:
  // after a broken parse, a missing member would say little. Callable only on an rvalue, because
  // the plan, entries and messages are moved out.
  PlanFileReading finish(const JsonStreamEnd& end) && {
    if (end.error) {
      messages_.error(end.error->line, end.error->column, end.error->text);
    } else if (end.top != JsonKind::Object) {
      messages_.error(1, 0, "an AetherSDR band plan is a JSON object");
    } else if (!end.hasTopMember("segments")) {
      messages_.error(1, 0, "'segments' is missing");
    } else if (plan_.title.empty()) {
      messages_.error(1, 0, "'name' is missing or empty; AetherSDR loads no plan without one");
    }
    plan_.bands = bandsOfEntries(std::move(entries_));
    // Must follow the line above, since the spots are placed in the bands it makes.
    placeSingles(plan_.bands, std::move(spots_));
    return std::move(messages_).finish(std::move(plan_));
  }

 private:
  void readSegment(const JsonNode& node) {
    if (!expectJsonObject(node, kSegmentWhere, messages_)) return;
    checkJsonKeys(keys_, node, {"low", "high", "label", "license", "color"}, kSegmentWhere,
                  messages_);
    const std::optional<Hertz> low =
        jsonHertzMember(node, "low", kMegahertz, messages_, HertzFraction::LowerEdge);
    const std::optional<Hertz> high =
        jsonHertzMember(node, "high", kMegahertz, messages_, HertzFraction::UpperEdge);
    const std::optional<std::string> label = jsonString(node, "label", false, messages_);
    const std::optional<std::string> license = jsonString(node, "license", false, messages_);
    const std::optional<std::string> color = jsonString(node, "color", false, messages_);
    // Tested only after all five members are read, so that each has had its chance to report a
    // fault before the entry is dropped.
    if (!low || !high || !label || !license || !color) return;
    const SourceLine source = fileLine(node.line);
    // Equal edges are left out too: low 7.1 with high 7.1 holds no range.
    if (!(*low < *high)) {
      messages_.leftOut(node.line, 0,
                        "segment " + inQuotes(*label) +
                            " is left out: AetherSDR keeps a segment only when low is below high",
                        *low, *high);
      return;
    }
    if (!isQtColour(*color)) {
      messages_.leftOut(node.line, 0,
                        "segment " + inQuotes(*label) + " is left out: its color " +
                            inQuotes(*color) + " is no colour AetherSDR takes, so it keeps none",
                        *low, *high);
      return;
    }
    Segment segment{*low, *high, *label, source};
    // Empty parts are skipped, so "E,,G" gives E and G, and an empty license gives no classes.
    for (const std::string_view code : splitFields(*license, ','))
      if (!code.empty()) segment.licenceClasses.emplace_back(code);
    // A colour that passed isQtColour but that readHexColour cannot read does not cost the
    // segment: it is kept with its colour unset.
    if (const std::optional<std::string> colour = readHexColour(*color)) segment.colour = *colour;
    entries_.push_back(std::move(segment));
  }

  void readSpot(const JsonNode& node) {
    if (!expectJsonObject(node, kSpotWhere, messages_)) return;
    checkJsonKeys(keys_, node, {"freq", "label"}, kSpotWhere, messages_);
    const std::optional<Hertz> hz =
        jsonHertzMember(node, "freq", kMegahertz, messages_, HertzFraction::Frequency);
    const std::optional<std::string> label = jsonString(node, "label", false, messages_);
    if (!hz || !label) return;
    if (*hz == 0) {
      messages_.leftOut(
          node.line, 0,
          "spot " + inQuotes(*label) + " is left out: AetherSDR keeps a spot only above 0 MHz", 0,
          0);
      return;
    }
    spots_.push_back(SingleFrequency{*hz, *label, fileLine(node.line)});
  }

  Plan plan_;
  PlanMessages messages_;
  // One object for the plan's, the segments' and the spots' keys, so whatever it remembers spans
  // the whole file.
  UnknownNames keys_{"key"};
  std::vector<PlanEntry> entries_;
  std::vector<SingleFrequency> spots_;
};

// Gives the text quoted and escaped, so callers add no quotes. Characters beyond ASCII stay as
// UTF-8, and bytes that are not valid UTF-8 become the replacement character, where the default
// handler would throw.
std::string jsonText(std::string_view text) {
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The result goes into the JSON without quotes, as a number.
std::string megahertz(Hertz hz) {
  return decimalFromHertz(hz, kMegahertz);
}

// E and G give "E,G", the form readSegment splits again; no classes give an empty string.
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ",") + part;
  return text;
}

}  // namespace

PlanFileReading readAethersdrPlan(std::string_view bytes) {
  AethersdrReader reader;
  // The callback holds the reader by reference, so the stream has to end before finish moves the
  // reader's contents out.
  const JsonStreamEnd end = streamJson(
      bytes, [&](const JsonPlace& place, JsonNode& node) { return reader.take(place, node); });
  return std::move(reader).finish(end);
}

// Written by hand, not through a JSON library, so that each frequency is
// the exact decimal of its hertz rather than a double's rendering.
std::string writeAethersdrPlan(const Plan& plan, std::vector<std::string>& lost) {
  std::string out = "{\n";
  // The id stands in for an empty title, because finish refuses a file whose name is empty.
  out += "  \"name\": " + jsonText(plan.title.empty() ? plan.id : plan.title) + ",\n";
  out += "  \"description\": " + jsonText(plan.source.document) + ",\n";
  out += "  \"version\": " + jsonText(plan.edition) + ",\n";
  std::string segments;
  std::string spots;
  // AetherSDR keeps a segment only with a colour it can read, and a spot
  // only above 0 Hz.
  std::size_t modes = 0;
  std::size_t spotsAtZero = 0;
  for (const WrittenEntry& entry : entriesInOrder(plan).entries) {
    if (entry.segment != nullptr) {
      const Segment& s = *entry.segment;
      // Counted for segments and single frequencies alike, as the message below speaks of entries.
      if (!s.modes.empty()) ++modes;
      // The comma goes before each entry but the first, so none trails after the last, which JSON
      // forbids.
      segments += std::string(segments.empty() ? "" : ",\n") +
                  "    {\"low\": " + megahertz(s.lowerHz) + ", \"high\": " + megahertz(s.upperHz) +
                  ", \"label\": " + jsonText(s.use) +
                  ", \"license\": " + jsonText(joined(s.licenceClasses)) +
                  ", \"color\": " + jsonText(colourWithoutAlpha(colourOf(s))) + "}";
    } else {
      // An entry without a segment is taken to have a single frequency; the pointer is not tested.
      const SingleFrequency& f = *entry.single;
      if (!f.mode.empty()) ++modes;
      if (f.hz == 0) {
        ++spotsAtZero;
        continue;
      }
      spots += std::string(spots.empty() ? "" : ",\n") + "    {\"freq\": " + megahertz(f.hz) +
               ", \"label\": " + jsonText(f.use) + "}";
    }
  }
  // Written even when there are no segments, since finish demands the member.
  out += "  \"segments\": [\n" + segments + (segments.empty() ? "" : "\n") + "  ],\n";
  out += "  \"spots\": [\n" + spots + (spots.empty() ? "" : "\n") + "  ]\n}\n";
  // The three details named are the ones written above as name, version and description.
  sayLostDetails(lost, "AetherSDR JSON", plan, {"title", "edition", "source"});
  sayBandsLost(lost, "AetherSDR JSON", plan);
  sayLost(lost, "AetherSDR JSON keeps no spot at 0 Hz", spotsAtZero, "single frequency",
          "single frequencies");
  sayLost(lost, "AetherSDR JSON keeps no notes", plan.notes.size(), "note", "notes");
  sayLost(lost, "AetherSDR JSON keeps no modes", modes, "entry's modes", "entries' modes");
  // Zero stands for no limit given, so such segments lose nothing and are not counted; the tuning
  // step below is treated alike.
  sayLost(lost, "AetherSDR JSON keeps no maximum bandwidth",
          countSegments(plan, [](const Segment& s) { return s.maxBandwidthHz != 0; }),
          "segment's bandwidth", "segments' bandwidths");
  sayLost(lost, "AetherSDR JSON keeps no tuning step",
          countSegments(plan, [](const Segment& s) { return s.stepHz != 0; }), "segment's step",
          "segments' steps");
  return out;
}

// Looks for telling keys without parsing the whole. 'segments' alone is not enough: 'low' or
// 'spots' must be there too. A plan written above without any entry still fits, through its empty
// 'spots'. The second argument is ignored.
bool fitsAethersdrPlan(std::string_view bytes, std::string_view) {
  return firstJsonCharacter(bytes) == '{' && mentionsJsonKey(bytes, "segments") &&
         (mentionsJsonKey(bytes, "low") || mentionsJsonKey(bytes, "spots"));
}

}  // namespace tavrimon::plans
