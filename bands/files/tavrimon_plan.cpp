#include "bands/files/tavrimon_plan.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <unordered_map>

#include "bands/files/tavrimon_plan_entries.h"
#include "bands/files/tavrimon_plan_keys.h"
#include "bands/files/tavrimon_plan_layout.h"
#include "bands/files/tomlpp_blind_spots.h"
#include "bands/frequency_text.h"
#include "bands/nearest_name.h"

namespace tavrimon::plans {

namespace {

using Keys = std::span<const std::string_view>;

// The hint for a bare decimal, in the file's own number: write "3.5 MHz"
// (as --at reads a decimal), or its hertz as a whole number where it has one.
std::string unitHint(double value) {
  std::array<char, 32> digits{};
  const auto [end, failed] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  const std::string number(digits.data(), failed == std::errc() ? end : digits.data());
  std::string hint = "write \"" + number + " MHz\"";
  const double hz = std::round(value * 1e6);
  if (hz >= 0 && hz <= 3e12 && std::fabs(value * 1e6 - hz) < 1e-3)
    hint += " or " + std::to_string(static_cast<Hertz>(hz)) + " (its hertz)";
  return hint;
}

std::string keyList(Keys keys) {
  std::string list;
  for (std::string_view key : keys) list += (list.empty() ? "'" : ", '") + std::string(key) + "'";
  return list;
}

// The reading of one file: the messages so far, each at the place it is about.
class Reading {
 public:
  void error(const toml::source_region& at, std::string text) {
    messages_.push_back({PlanSeverity::Error, at.begin.line, at.begin.column, std::move(text)});
  }
  void warning(const toml::source_region& at, std::string text) {
    messages_.push_back({PlanSeverity::Warning, at.begin.line, at.begin.column, std::move(text)});
  }
  std::vector<PlanMessage>& messages() { return messages_; }

  // Each key of `table` that is not one of `keys`, said with the nearest one.
  void checkKeys(const toml::table& table, Keys keys, std::string_view where) {
    for (auto&& [key, node] : table) {
      if (std::find(keys.begin(), keys.end(), key.str()) != keys.end()) continue;
      const std::optional<std::string_view> nearest = nearestName(key.str(), keys);
      std::string text = "unknown key '" + std::string(key.str()) + "' in " + std::string(where);
      text += nearest ? " (did you mean '" + std::string(*nearest) + "'?)"
                      : " (it takes " + keyList(keys) + ")";
      error(key.source(), std::move(text));
    }
  }

  std::optional<std::string> text(const toml::node& node, std::string_view key) {
    const auto* value = node.as_string();
    if (value == nullptr) {
      error(node.source(), "'" + std::string(key) + "' is a string");
      return std::nullopt;
    }
    // Control characters are kept, as every other format's reader keeps
    // them: each answer makes them printable where it prints them.
    return value->get();
  }

  // The string at `key`, or empty where there is none; said when it is no string.
  std::string textAt(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return {};
    return text(*node, key).value_or(std::string());
  }

  // The key's true or false; nothing where it is not given, or not a boolean
  // (which is said).
  std::optional<bool> flag(const toml::table& table, std::string_view key) {
    const toml::node* node = table.get(key);
    if (node == nullptr) return std::nullopt;
    if (!node->is_boolean()) {
      error(node->source(), "'" + std::string(key) + "' is true or false");
      return std::nullopt;
    }
    return node->as_boolean()->get();
  }

  std::vector<std::string> texts(const toml::table& table, std::string_view key) {
    std::vector<std::string> list;
    const toml::node* node = table.get(key);
    if (node == nullptr) return list;
    const toml::array* array = node->as_array();
    if (array == nullptr) {
      error(node->source(), "'" + std::string(key) + "' is an array of strings");
      return list;
    }
    for (const toml::node& item : *array) {
      if (std::optional<std::string> value = text(item, key)) list.push_back(std::move(*value));
    }
    return list;
  }

  std::optional<Hertz> frequency(const toml::node& node, std::string_view key) {
    // The message's words are made only for a message: a plan of many
    // entries reads a frequency twice an entry.
    const auto fault = [&](std::string_view text) {
      error(node.source(), "'" + std::string(key) + "' " + std::string(text));
      return std::nullopt;
    };
    if (const auto* integer = node.as_integer()) {
      const std::int64_t hz = integer->get();
      if (hz < 0) return fault("is negative");
      if (static_cast<Hertz>(hz) > kHighestFrequencyHz) return fault("is above 3000 GHz");
      return static_cast<Hertz>(hz);
    }
    if (const auto* decimal = node.as_floating_point())
      return fault("is a bare decimal, which says no unit; " + unitHint(decimal->get()));
    const auto* string = node.as_string();
    if (string == nullptr) return fault("is a frequency: hertz as a whole number, or \"7.04 MHz\"");
    const FrequencyParse parse = parseFrequency(string->get());
    if (!parse.reading) return fault("is no frequency (" + std::string(parse.problem) + ")");
    if (!parse.reading->unitTyped) {
      return fault("gives no unit; write it as \"" + string->get() +
                   " MHz\" (or kHz, Hz, GHz), or as hertz without quotes");
    }
    return parse.reading->hz;
  }

  std::optional<Hertz> frequencyAt(const toml::table& table, std::string_view key,
                                   std::string_view where, bool required) {
    const toml::node* node = table.get(key);
    if (node == nullptr) {
      if (required)
        error(table.source(), std::string(where) + " has no '" + std::string(key) + "'");
      return std::nullopt;
    }
    return frequency(*node, key);
  }

  // The tables of the array at `key` (none when absent).
  std::vector<const toml::table*> tables(const toml::table& table, std::string_view key) {
    std::vector<const toml::table*> list;
    const toml::node* node = table.get(key);
    if (node == nullptr) return list;
    const toml::array* array = node->as_array();
    if (array == nullptr || !array->is_array_of_tables()) {
      error(node->source(),
            "'" + std::string(key) + "' is an array of tables: [[" + std::string(key) + "]]");
      return list;
    }
    for (const toml::node& item : *array) list.push_back(item.as_table());
    return list;
  }

 private:
  std::vector<PlanMessage> messages_;
};

SourceLine sourceOf(const toml::table& table) {
  return {{}, 0, table.source().begin.line, table.source().begin.column};
}

void readSegment(Reading& reading, const toml::table& table, std::vector<Segment>& segments) {
  reading.checkKeys(table, kSegmentKeys, "[[band.segment]]");
  const std::optional<Hertz> lower = reading.frequencyAt(table, "lower", "[[band.segment]]", true);
  const std::optional<Hertz> upper = reading.frequencyAt(table, "upper", "[[band.segment]]", true);
  std::string use = reading.textAt(table, "use");
  if (!lower || !upper) return;
  Segment segment{*lower, *upper, std::move(use), sourceOf(table)};
  segment.modes = reading.texts(table, "modes");
  // A single frequency takes its mode alone.
  if (*lower != *upper) {
    segment.licenceClasses = reading.texts(table, "licence_classes");
    segment.maxBandwidthHz =
        reading.frequencyAt(table, "max_bandwidth", "[[band.segment]]", false).value_or(0);
    segment.stepHz = reading.frequencyAt(table, "step", "[[band.segment]]", false).value_or(0);
    segment.colour = reading.textAt(table, "colour");
    if (!segment.colour.empty() && !isPlanColour(segment.colour)) {
      reading.error(table.get("colour")->source(), "'colour' is \"#RRGGBB\" or \"#AARRGGBB\"");
    }
  }
  segments.push_back(std::move(segment));
}

void readSingle(Reading& reading, const toml::table& table, std::vector<SingleFrequency>& singles) {
  reading.checkKeys(table, kFrequencyKeys, "[[band.frequency]]");
  const std::optional<Hertz> at = reading.frequencyAt(table, "at", "[[band.frequency]]", true);
  SingleFrequency single{at.value_or(0), reading.textAt(table, "use"), sourceOf(table),
                         reading.textAt(table, "mode")};
  if (at) singles.push_back(std::move(single));
}

// The segment = [...] and frequency = [...] entries of a table: a band's,
// or the file's top.
struct TableEntries {
  std::vector<Segment> segments;
  std::vector<SingleFrequency> singles;
};
TableEntries readEntries(Reading& reading, const toml::table& table) {
  TableEntries entries;
  for (const toml::table* segment : reading.tables(table, "segment"))
    readSegment(reading, *segment, entries.segments);
  for (const toml::table* single : reading.tables(table, "frequency"))
    readSingle(reading, *single, entries.singles);
  return entries;
}

std::optional<Band> readBand(Reading& reading, const toml::table& table) {
  reading.checkKeys(table, kBandKeys, "[[band]]");
  const std::optional<Hertz> lower = reading.frequencyAt(table, "lower", "[[band]]", true);
  const std::optional<Hertz> upper = reading.frequencyAt(table, "upper", "[[band]]", true);
  Band band{reading.textAt(table, "name"),
            lower.value_or(0),
            upper.value_or(0),
            {},
            {},
            {},
            sourceOf(table)};
  if (table.get("name") == nullptr) reading.error(table.source(), "[[band]] has no 'name'");
  if (const std::optional<bool> grouped = reading.flag(table, "grouped")) band.assembled = *grouped;
  TableEntries entries = readEntries(reading, table);
  addEntries(band, std::move(entries.segments), std::move(entries.singles));
  if (!lower || !upper) return std::nullopt;
  return band;
}

// The note's lines: an array of them, or a string split at its line feeds.
std::vector<std::string> noteLines(Reading& reading, const toml::table& table) {
  const toml::node* node = table.get("text");
  if (node == nullptr || !node->is_string()) return reading.texts(table, "text");
  std::optional<std::vector<std::string>> lines = noteTextLines(node->as_string()->get());
  if (!lines) {
    reading.error(node->source(), "'text' holds a control character");
    return {};
  }
  return std::move(*lines);
}

void readNote(Reading& reading, const toml::table& table, Plan& plan, const BandsByName& byName) {
  reading.checkKeys(table, kNoteKeys, "[[note]]");
  const std::size_t index = plan.notes.size();
  plan.notes.push_back({reading.textAt(table, "heading"), noteLines(reading, table)});
  for (const std::string& name : reading.texts(table, "bands")) {
    const std::span<const std::size_t> named = byName.named(name);
    if (named.empty())
      reading.error(table.get("bands")->source(), "no band is named \"" + name + "\"");
    for (const std::size_t band : named) plan.bands[band].notes.push_back(index);
  }
  if (reading.flag(table, "plan").value_or(false)) plan.planNotes.push_back(index);
}

// The entries a file gives outside any band (segment = [...] and frequency
// = [...] at the top), grouped into bands as a file of entries is read, in
// the order the file gives them.
void readLooseEntries(Reading& reading, const toml::table& top, Plan& plan) {
  TableEntries entries = readEntries(reading, top);
  addLooseEntries(std::move(entries.segments), std::move(entries.singles), plan);
}

// The date in force: a TOML date (2023-06-01) as "2023-06-01", or a string as it is.
std::string dateAt(Reading& reading, const toml::table& source) {
  const toml::node* node = source.get("date");
  if (node == nullptr || !node->is_date()) return reading.textAt(source, "date");
  const toml::date date = node->as_date()->get();
  char text[16];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.year),
                static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
  return text;
}

void readPlan(Reading& reading, const toml::table& top, Plan& plan) {
  reading.checkKeys(top, kTopKeys, "the file");
  if (top.get("title") == nullptr) reading.error(top.source(), "the plan has no 'title'");
  plan.title = reading.textAt(top, "title");
  plan.edition = reading.textAt(top, "edition");
  plan.region = reading.textAt(top, "region");
  plan.country = reading.textAt(top, "country");
  plan.author = reading.textAt(top, "author");
  if (const toml::node* node = top.get("source")) {
    if (const toml::table* source = node->as_table()) {
      reading.checkKeys(*source, kSourceKeys, "[source]");
      plan.source = {reading.textAt(*source, "document"), reading.textAt(*source, "address"),
                     dateAt(reading, *source)};
    } else {
      reading.error(node->source(), "'source' is a table: [source]");
    }
  }
  std::set<std::string> names;
  for (const toml::table* table : reading.tables(top, "band")) {
    std::optional<Band> band = readBand(reading, *table);
    if (!band) continue;
    if (!names.insert(band->name).second) reading.messages().push_back(secondBandNamed(*band));
    plan.bands.push_back(std::move(*band));
  }
  readLooseEntries(reading, top, plan);
  const BandsByName byName(plan);
  for (const toml::table* note : reading.tables(top, "note"))
    readNote(reading, *note, plan, byName);
}

// ---- writing ----

// A plan of more entries than this is written an entry a line, its
// frequencies in hertz: a file of a third less, which toml++ reads in a
// third less time (a table of lines each would make a file of 200,000
// entries larger than a plan file may be). A smaller plan, one a person
// edits, gets a table of lines each and its frequencies with their units.
constexpr std::size_t kEntriesInTables = 1'000;

// `text`, UTF-8, as a TOML basic string.
std::string tomlString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\', out += c;
    } else if (code < 0x20 || code == 0x7F) {
      static constexpr std::string_view kHex = "0123456789ABCDEF";
      out += "\\u00", out += kHex[code >> 4], out += kHex[code & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string frequencyText(Hertz hz) {
  return "\"" + frequencyInUnit(hz, FrequencyUnit::MHz) + " MHz\"";
}

// Writes `key = value` lines; an entry's Writer (`inTable`) writes them one
// after the other for an inline table, its frequencies as hertz.
class Writer {
 public:
  Writer() = default;
  // An entry's inline table is written without blanks: a large plan's file
  // is smaller by a tenth.
  explicit Writer(bool inTable)
      : equals_(inTable ? "=" : " = "), end_(inTable ? "," : "\n"), hertz_(inTable) {}
  void text(std::string_view key, std::string_view value, bool always = false) {
    if (value.empty() && !always) return;
    out_ += std::string(key) + equals_ + tomlString(value) + end_;
  }
  void texts(std::string_view key, const std::vector<std::string>& values, bool multiline) {
    if (values.empty()) return;
    out_ += std::string(key) + equals_ + "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
      out_ += multiline ? "\n  " : (i == 0 ? "" : end_ == "\n" ? ", " : ",");
      out_ += tomlString(values[i]);
      if (multiline) out_ += ",";
    }
    out_ += multiline ? "\n]" + end_ : "]" + end_;
  }
  // 0 Hz as the hertz: a frequency with its unit is above 0.
  void frequency(std::string_view key, Hertz hz) {
    out_ += std::string(key) + equals_ +
            (hz == 0 || hertz_ ? std::to_string(hz) : frequencyText(hz)) + end_;
  }
  void line(std::string_view text) { out_ += std::string(text) + "\n"; }
  // What an entry's Writer wrote, as an inline table.
  std::string inlineTable() const {
    return "{" + out_.substr(0, out_.size() - std::min(out_.size(), end_.size())) + "}";
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  std::string equals_ = " = ";
  std::string end_ = "\n";
  bool hertz_ = false;
};

// `items` sorted by `edge`, keeping the order of those with equal edges.
template <typename Item, typename Edge>
std::vector<const Item*> inOrder(const std::vector<Item>& items, Edge edge) {
  std::vector<const Item*> sorted;
  for (const Item& item : items) sorted.push_back(&item);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const Item* a, const Item* b) { return edge(*a) < edge(*b); });
  return sorted;
}

void writeSegment(Writer& writer, const Segment& segment) {
  writer.frequency("lower", segment.lowerHz);
  writer.frequency("upper", segment.upperHz);
  writer.text("use", segment.use);
  writer.texts("modes", segment.modes, false);
  if (segment.maxBandwidthHz != 0) writer.frequency("max_bandwidth", segment.maxBandwidthHz);
  writer.texts("licence_classes", segment.licenceClasses, false);
  if (segment.stepHz != 0) writer.frequency("step", segment.stepHz);
  writer.text("colour", segment.colour);
}

void writeSingle(Writer& writer, const SingleFrequency& single) {
  writer.frequency("at", single.hz);
  writer.text("use", single.use);
  writer.text("mode", single.mode);
}

// `entries` under `key`: a table each ([[band.segment]]), or, in a plan too
// large for that to load back within a plan file's size, an array of one
// line each.
template <typename Entry, typename Write>
void writeEntries(Writer& writer, std::string_view key, const std::vector<const Entry*>& entries,
                  bool oneLine, Write write) {
  if (entries.empty()) return;
  if (oneLine) writer.line(std::string(key) + " = [");
  for (const Entry* entry : entries) {
    if (oneLine) {
      Writer table(true);
      write(table, *entry);
      writer.line(table.inlineTable() + ",");
      continue;
    }
    writer.line("");
    writer.line("[[band." + std::string(key) + "]]");
    write(writer, *entry);
  }
  if (oneLine) writer.line("]");
}

// The entries of the bands `loose` picks, in the order of the file they were
// read from (the grouping depends on it), as the top-level arrays.
template <typename Loose>
void writeLooseEntries(Writer& writer, const Plan& plan, Loose loose) {
  // A single frequency is a segment of equal edges, its mode the first of
  // its modes, so that one array keeps the file's order of both.
  std::vector<Segment> entries;
  for (const Band& band : plan.bands) {
    if (!loose(band)) continue;
    entries.insert(entries.end(), band.segments.begin(), band.segments.end());
    for (const SingleFrequency& single : band.singles) {
      Segment point{single.hz, single.hz, single.use, single.source};
      if (!single.mode.empty()) point.modes.push_back(single.mode);
      entries.push_back(std::move(point));
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Segment& a, const Segment& b) {
    return a.source.line < b.source.line;
  });
  std::vector<const Segment*> inFileOrder;
  for (const Segment& entry : entries) inFileOrder.push_back(&entry);
  writeEntries(writer, "segment", inFileOrder, true, writeSegment);
  if (!entries.empty()) writer.line("");
}

void writeBand(Writer& writer, const Band& band, bool oneLine) {
  writer.line("[[band]]");
  writer.text("name", band.name, true);
  writer.frequency("lower", band.lowerHz);
  writer.frequency("upper", band.upperHz);
  if (band.assembled) writer.line("grouped = true");
  writeEntries(writer, "segment",
               inOrder(band.segments, [](const Segment& s) { return s.lowerHz; }), oneLine,
               writeSegment);
  writeEntries(writer, "frequency",
               inOrder(band.singles, [](const SingleFrequency& s) { return s.hz; }), oneLine,
               writeSingle);
  writer.line("");
}

// A note names its bands by name: where another band has the name of one
// of them, the note is read back on that band too (counted in `widened`).
// The bands that carry each note, in the plan's order, each band once.
std::vector<std::vector<const Band*>> bandsOfNotes(const Plan& plan) {
  std::vector<std::vector<const Band*>> bands(plan.notes.size());
  for (const Band& band : plan.bands) {
    for (std::size_t index : band.notes) {
      if (index < bands.size() && (bands[index].empty() || bands[index].back() != &band))
        bands[index].push_back(&band);
    }
  }
  return bands;
}

// How many bands of the plan bear each name.
std::unordered_map<std::string_view, std::size_t> bandsOfNames(const Plan& plan) {
  std::unordered_map<std::string_view, std::size_t> count;
  for (const Band& band : plan.bands) ++count[band.name];
  return count;
}

// A note names its bands by name, so it is read back on every band of those
// names; it widens when some band of one of them does not carry it.
bool noteWidens(std::span<const Band* const> bands,
                const std::unordered_map<std::string_view, std::size_t>& bandsOfName) {
  std::unordered_map<std::string_view, std::size_t> carrying;
  for (const Band* band : bands) ++carrying[band->name];
  return std::any_of(carrying.begin(), carrying.end(),
                     [&](const auto& name) { return name.second < bandsOfName.at(name.first); });
}

void writeNote(Writer& writer, const Note& note, std::span<const Band* const> bands,
               bool planNote) {
  std::vector<std::string> names;
  names.reserve(bands.size());
  for (const Band* band : bands) names.push_back(band->name);
  writer.line("[[note]]");
  writer.text("heading", note.heading);
  writer.texts("text", note.lines, true);
  writer.texts("bands", names, false);
  if (planNote) writer.line("plan = true");
  writer.line("");
}

}  // namespace

PlanFileReading readTavrimonPlan(std::string_view bytes) {
  if (std::optional<PlanFileReading> read = readTavrimonPlanLayout(bytes)) return std::move(*read);
  return readTavrimonPlanThroughToml(bytes);
}

PlanFileReading readTavrimonPlanThroughToml(std::string_view bytes) {
  PlanFileReading result;
  Reading reading;
  Plan plan;
  TomlppSafeText safe = makeSafeForTomlpp(bytes);
  if (safe.refusal) {
    result.messages.push_back(std::move(*safe.refusal));
    return result;
  }
  try {
    const toml::table top = toml::parse(safe.rewritten ? std::string_view(*safe.rewritten) : bytes);
    readPlan(reading, top, plan);
  } catch (const toml::parse_error& error) {
    reading.error(error.source(), std::string(error.description()));
  }
  result.messages = std::move(reading.messages());
  sortPlanMessages(result.messages);
  if (!result.hasErrors()) result.plan = std::move(plan);
  return result;
}

std::string writeTavrimonPlan(const Plan& plan, std::vector<std::string>& lost) {
  Writer writer;
  writer.line("# A band plan for tavrimon (tavrimon --plan FILE); frequencies are hertz or");
  writer.line("# a number with its unit, and every range holds both its edges.");
  writer.text("title", plan.title, true);
  writer.text("edition", plan.edition);
  writer.text("region", plan.region);
  writer.text("country", plan.country);
  writer.text("author", plan.author);
  writer.line("");
  // Entries go up in frequency in a file, whatever order a screen shows them
  // in; at a frequency the plan's order stays, as entries that hold the same
  // frequency keep theirs.
  std::size_t entries = 0;
  for (const Band& band : plan.bands) entries += band.segments.size() + band.singles.size();
  const bool oneLine = entries > kEntriesInTables;
  // In a large plan the entries a reader grouped into bands are written
  // outside any band, to be grouped again as they were: a band each would
  // make the file too large. They are top-level keys, so they come before
  // the first table.
  const auto loose = [&](const Band& band) {
    return oneLine && band.assembled && band.notes.empty();
  };
  if (oneLine) writeLooseEntries(writer, plan, loose);
  if (!plan.source.document.empty() || !plan.source.address.empty() || !plan.source.date.empty()) {
    writer.line("[source]");
    writer.text("document", plan.source.document);
    writer.text("address", plan.source.address);
    writer.text("date", plan.source.date);
    writer.line("");
  }
  for (const Band* band : inOrder(plan.bands, [](const Band& b) { return b.lowerHz; }))
    if (!loose(*band)) writeBand(writer, *band, oneLine);
  const std::vector<std::vector<const Band*>> noteBands = bandsOfNotes(plan);
  const std::unordered_map<std::string_view, std::size_t> bandsOfName = bandsOfNames(plan);
  std::vector<bool> planNote(plan.notes.size());
  for (std::size_t index : plan.planNotes) {
    if (index < planNote.size()) planNote[index] = true;
  }
  std::size_t widened = 0;
  for (std::size_t i = 0; i < plan.notes.size(); ++i) {
    writeNote(writer, plan.notes[i], noteBands[i], planNote[i]);
    if (noteWidens(noteBands[i], bandsOfName)) ++widened;
  }
  if (widened > 0) {
    lost.push_back("tavrimon TOML names a note's bands by name: " + std::to_string(widened) +
                   (widened == 1 ? " note is" : " notes are") +
                   " read back on each band of a name two bands share");
  }
  return writer.take();
}

bool fitsTavrimonPlan(std::string_view bytes, std::string_view fileName) {
  if (fileName.ends_with(".toml")) return true;
  const bool titled = bytes.starts_with("title") || bytes.find("\ntitle") != std::string_view::npos;
  return titled && bytes.find("[[band]]") != std::string_view::npos;
}

}  // namespace tavrimon::plans
