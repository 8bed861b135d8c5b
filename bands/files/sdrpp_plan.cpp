// SDR++'s band plan JSON read entry by entry and written back.
#include "bands/files/sdrpp_plan.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/files/entry_uses.h"
#include "bands/files/json_fields.h"
#include "bands/files/json_shape.h"
#include "bands/files/json_stream.h"
#include "bands/files/plan_numbers.h"
#include "bands/files/plan_reading.h"
#include "bands/files/plan_writing.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kBandsWhere = "an entry of 'bands'";

class SdrppReader {
 public:
  bool take(const JsonPlace& place, JsonNode& node) {
    if (place.member == "bands") {
      if (place.element)
        readBand(node);
      else
        messages_.error(node.line, 0, "'bands' must be an array");
      return true;
    }
    keys_.check(place.member, node.line, 0,
                {"name", "country_name", "country_code", "author_name", "author_url"}, "the plan",
                messages_);
    if (place.element) return true;
    std::string* detail = place.member == "name"           ? &plan_.title
                          : place.member == "country_name" ? &plan_.country
                          : place.member == "author_name"  ? &plan_.author
                                                           : nullptr;
    if (node.kind != JsonKind::String) {
      if (detail != nullptr || place.member == "country_code" || place.member == "author_url")
        messages_.error(node.line, 0, inQuotes(place.member) + " must be a string");
      return true;
    }
    if (detail != nullptr) *detail = node.text;
    return true;
  }

  PlanFileReading finish(const JsonStreamEnd& end) && {
    if (end.error) {
      messages_.error(end.error->line, end.error->column, end.error->text);
    } else if (end.top != JsonKind::Object) {
      messages_.error(1, 0, "an SDR++ band plan is a JSON object");
    } else if (!end.hasTopMember("bands")) {
      messages_.error(1, 0, "'bands' is missing");
    }
    return std::move(messages_).finish(std::move(plan_));
  }

 private:
  void readBand(const JsonNode& node) {
    if (!expectJsonObject(node, kBandsWhere, messages_)) return;
    checkJsonKeys(keys_, node, {"name", "type", "start", "end"}, kBandsWhere, messages_);
    const std::optional<std::string> name = jsonString(node, "name", true, messages_);
    const std::optional<std::string> type = jsonString(node, "type", true, messages_);
    const std::optional<Hertz> start =
        jsonHertzMember(node, "start", 1, messages_, HertzFraction::LowerEdge);
    const std::optional<Hertz> end =
        jsonHertzMember(node, "end", 1, messages_, HertzFraction::UpperEdge);
    if (!name || !type || !start || !end) return;
    const SourceLine source = fileLine(node.line);
    if (*end < *start) {
      // SDR++ draws a band from start to end: one ending below its start
      // covers no frequency.
      messages_.leftOut(node.line, 0,
                        "band " + inQuotes(*name) +
                            " is left out: its end is below its start, so it covers no frequency",
                        *start, *end);
      return;
    }
    Band band{*name, *start, *end, {}, {}, {}, source};
    if (*start == *end) {
      band.singles.push_back(SingleFrequency{*start, *type, source});
    } else {
      band.segments.push_back(Segment{*start, *end, *type, source});
    }
    plan_.bands.push_back(std::move(band));
  }

  Plan plan_;
  PlanMessages messages_;
  UnknownNames keys_{"key"};
};

// The entry a band is written as, and whether its segments and single
// frequencies all fit in it. SDR++ colours a band by its type from its own
// table, so the type is one of that table's.
// A band read from an SDR++ file keeps its type (its one entry's use), as
// the colour table of the SDR++ that wrote it may hold it.
Json bandEntry(const Band& band, bool fromSdrpp, bool& whole, std::size_t& typesNamed) {
  std::string_view type = sdrppTypeOf(band.name);
  Hertz end = band.upperHz;
  whole = band.segments.empty() && band.singles.empty();
  std::string_view use;
  if (band.segments.size() == 1 && band.singles.empty() &&
      band.segments[0].lowerHz == band.lowerHz && band.segments[0].upperHz == band.upperHz) {
    use = band.segments[0].use;
    whole = true;
  } else if (band.segments.empty() && band.singles.size() == 1 &&
             band.singles[0].hz == band.lowerHz && band.upperHz == band.lowerHz) {
    use = band.singles[0].use;
    end = band.lowerHz;
    whole = true;
  }
  if (!use.empty()) {
    type = fromSdrpp ? use : sdrppTypeOf(use);
    if (type != use) ++typesNamed;
  }
  return Json{{"name", band.name}, {"type", type}, {"start", band.lowerHz}, {"end", end}};
}

// SDR++ loads no second plan of a name it has: the built-in plans (those
// with a menu key) that share a title are told apart by their edges.
std::string planName(const Plan& plan) {
  if (plan.title.empty()) return plan.id;
  if (plan.menuLetter == 0 || plan.bands.empty()) return plan.title;
  return plan.title + ", " + decimalFromHertz(lowestEdge(plan), kMegahertz) + "-" +
         decimalFromHertz(highestEdge(plan), kMegahertz) + " MHz";
}

}  // namespace

PlanFileReading readSdrppPlan(std::string_view bytes) {
  SdrppReader reader;
  const JsonStreamEnd end = streamJson(
      bytes, [&](const JsonPlace& place, JsonNode& node) { return reader.take(place, node); });
  return std::move(reader).finish(end);
}

std::string writeSdrppPlan(const Plan& plan, std::vector<std::string>& lost) {
  Json bands = Json::array();
  std::size_t segmentsLeft = 0;
  std::size_t singlesLeft = 0;
  std::size_t typesNamed = 0;
  for (const Band& band : plan.bands) {
    // A band a reader grouped from a file's entries (gqrx's) is only their
    // grouping: each entry is written as a band of SDR++, named by its use.
    if (band.assembled && !band.segments.empty()) {
      for (const Segment& segment : band.segments) {
        const std::string_view name = segment.use.empty() ? band.name : segment.use;
        bands.push_back(Json{{"name", name},
                             {"type", sdrppTypeOf(name)},
                             {"start", segment.lowerHz},
                             {"end", segment.upperHz}});
      }
      singlesLeft += band.singles.size();
      continue;
    }
    bool whole = false;
    bands.push_back(bandEntry(band, plan.origin.format == "sdrpp", whole, typesNamed));
    if (!whole) {
      segmentsLeft += band.segments.size();
      singlesLeft += band.singles.size();
    }
  }
  const Json document = {{"name", planName(plan)}, {"country_name", plan.country},
                         {"country_code", ""},     {"author_name", plan.author},
                         {"author_url", ""},       {"bands", std::move(bands)}};
  sayLostDetails(lost, "SDR++ JSON", plan, {"title", "country", "author"});
  sayLost(lost, "SDR++ JSON keeps bands only", segmentsLeft, "segment", "segments");
  sayLost(lost, "SDR++ JSON keeps bands only", singlesLeft, "single frequency",
          "single frequencies");
  sayLost(lost,
          "SDR++ JSON colours a band by its type (amateur, aviation, broadcast, marine, "
          "military)",
          typesNamed, "use written as a type", "uses written as a type");
  sayLost(lost, "SDR++ JSON keeps no notes", plan.notes.size(), "note", "notes");
  return document.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool fitsSdrppPlan(std::string_view bytes, std::string_view) {
  return firstJsonCharacter(bytes) == '{' && mentionsJsonKey(bytes, "bands") &&
         (mentionsJsonKey(bytes, "country_name") || mentionsJsonKey(bytes, "author_name"));
}

}  // namespace tavrimon::plans
