/*
 * Reads a plan's text in one forward pass and throws at the first thing it does not take, which
 * the entry point turns into an empty result. A cursor, the current table and drafts are the
 * shared state: a header line chooses the table, and the key lines after it fill that table's
 * draft. An entry written as a table of its own stays open until the next header or the end closes
 * it. A band's required keys and a note's band names are checked only after the last line, when
 * the drafts are joined into the plan.
 */
#include "bands/files/tavrimon_plan_layout.h"

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "bands/files/tavrimon_plan_entries.h"
#include "bands/files/tavrimon_plan_keys.h"
#include "bands/frequency_text.h"

namespace tavrimon::plans {

namespace {

// Thrown where the file leaves the layout: toml++'s reader takes it then.
struct OutsideLayout {};

// Being no constexpr function, it also guards compile time: a keyIndex() call in a case label or a
// constexpr mask with a name the table does not list fails to build instead of throwing.
[[noreturn]] void outside() {
  throw OutsideLayout{};
}

// The tables of the format, and the keys each takes (a bit each, so that a
// key given twice is seen).
enum class Table { Top, Source, Band, Segment, Frequency, Note };

// The keys `table` takes.
constexpr std::span<const std::string_view> keysOf(Table table) {
  switch (table) {
    case Table::Top:
      return kTopKeys;
    case Table::Source:
      return kSourceKeys;
    case Table::Band:
      return kBandKeys;
    case Table::Segment:
      return kSegmentKeys;
    case Table::Frequency:
      return kFrequencyKeys;
    case Table::Note:
      return kNoteKeys;
  }
  outside();
}

// The key's place among its table's (its bit in the keys a table was
// given); a key the table does not take leaves the layout.
constexpr int keyIndex(Table table, std::string_view name) {
  const std::span<const std::string_view> keys = keysOf(table);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == name) return static_cast<int>(i);
  }
  outside();
}

constexpr unsigned keyBit(Table table, std::string_view name) {
  return 1u << keyIndex(table, name);
}

bool isBareKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

bool isContinuationByte(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The entries wait beside the band until addEntries() takes them with it; `keys` tells a key left
// out from one given as zero or as an empty string.
struct BandDraft {
  Band band;
  std::vector<Segment> segments;
  std::vector<SingleFrequency> frequencies;
  unsigned keys = 0;
};

// The band names stay names until every band is known, so a note may stand above the bands it
// names.
struct NoteDraft {
  Note note;
  std::vector<std::string> bands;
  bool wholePlan = false;
  unsigned keys = 0;
};

// The entry an inline table or an entry's table is read into.
struct EntryDraft {
  Segment segment;
  unsigned keys = 0;
};

class LayoutReader {
 public:
  explicit LayoutReader(std::string_view text) : text_(text) {}

  // Serves for one call, as the plan is moved out at its end. A comment leaves its line end to the
  // next turn of the loop.
  PlanFileReading read() {
    while (at_ < text_.size()) {
      skipBlanks();
      if (at_ == text_.size()) break;
      const char c = text_[at_];
      if (c == '\n') {
        newLine();
        continue;
      }
      if (c == '#') {
        comment();
        continue;
      }
      if (c == '[') {
        header();
      } else {
        keyValue();
      }
      skipBlanks();
      if (at_ < text_.size()) {
        // A second item on the line leaves the layout here, a comment after a value and the "\r"
        // of a "\r\n" among them.
        if (text_[at_] != '\n') outside();
        newLine();
      }
    }
    // Braced initialisers run from left to right, so plan() has added its messages before the
    // vector is moved; the other order would lose the ones about repeated band names.
    PlanFileReading reading{plan(), std::move(messages_)};
    sortPlanMessages(reading.messages);
    return reading;
  }

 private:
  // ---- the bytes ----

  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
  }
  void newLine() {
    ++at_;
    ++line_;
    columnAt_ = at_;
    column_ = 1;
  }
  // Blanks, tabs and line ends, within an array.
  void skipSpace() {
    for (;;) {
      skipBlanks();
      if (at_ < text_.size() && text_[at_] == '\n') {
        newLine();
        continue;
      }
      return;
    }
  }
  // The '\0' given at the end is also what a NUL byte in the text gives, so expect() and
  // valueEnds() look at `at_` too.
  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void expect(char c) {
    if (peek() != c || at_ == text_.size()) outside();
    ++at_;
  }
  // Where a table begins, as toml++ counts: lines and characters from 1.
  // The column is counted on from the last one asked on the line, so that a
  // line of many tables is counted once.
  SourceLine here() {
    // Continuation bytes add nothing, so characters are counted and not bytes: with six bytes
    // before a `{`, one of them a continuation byte, the column is 6. The count only moves
    // forward, which is enough as `at_` never goes back.
    for (; columnAt_ < at_; ++columnAt_)
      column_ += isContinuationByte(static_cast<unsigned char>(text_[columnAt_])) ? 0u : 1u;
    return {{}, 0, line_, column_};
  }

  void comment() {
    while (at_ < text_.size() && text_[at_] != '\n') {
      const char c = text_[at_++];
      if ((c < 0x20 && c != '\t') || c == 0x7F || static_cast<unsigned char>(c) >= 0x80) outside();
    }
  }

  std::string_view bareKey() {
    const std::size_t start = at_;
    while (at_ < text_.size() && isBareKeyCharacter(text_[at_])) ++at_;
    if (at_ == start) outside();
    return text_.substr(start, at_ - start);
  }

  // ---- values ----

  std::string string() {
    expect('"');
    if (text_.substr(at_, 2) == "\"\"") outside();  // a multi-line string
    std::string value;
    for (;;) {
      const std::size_t start = at_;
      while (at_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) break;
        ++at_;
      }
      value.append(text_.substr(start, at_ - start));
      if (at_ == text_.size()) outside();
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return value;
      }
      if (c == '\\') {
        escape(value);
      } else if (c >= 0x80) {
        character(value);
      } else {
        outside();  // a control character
      }
    }
  }

  // A UTF-8 character of two to four bytes, well formed (no overlong form,
  // surrogate or code past U+10FFFF).
  void character(std::string& value) {
    // Past the end it gives 0, which is no continuation byte, so a character cut off by the end of
    // the text fails the checks below without a test of its own.
    const auto byte = [&](std::size_t i) {
      return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i])
                                    : static_cast<unsigned char>(0);
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      // Only the second byte has narrower limits: after 0xE0 one below 0xA0 would be overlong,
      // after 0xED one above 0x9F a surrogate.
      low = lead == 0xE0 ? 0xA0 : 0x80;
      high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      // After 0xF0 a second byte below 0x90 would be overlong; after 0xF4 one above 0x8F would go
      // past U+10FFFF.
      low = lead == 0xF0 ? 0x90 : 0x80;
      high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      outside();
    }
    if (byte(1) < low || byte(1) > high) outside();
    for (std::size_t i = 2; i < length; ++i) {
      if (!isContinuationByte(byte(i))) outside();
    }
    value.append(text_.substr(at_, length));
    at_ += length;
  }

  void escape(std::string& value) {
    // Steps over the backslash and the character after it; at the end of the text peek() gives
    // '\0', which no case takes.
    ++at_;
    const char c = peek();
    ++at_;
    switch (c) {
      case 'b':
        value += '\b';
        return;
      case 't':
        value += '\t';
        return;
      case 'n':
        value += '\n';
        return;
      case 'f':
        value += '\f';
        return;
      case 'r':
        value += '\r';
        return;
      case '"':
        value += '"';
        return;
      case '\\':
        value += '\\';
        return;
      case 'u':
        codePoint(value, 4);
        return;
      case 'U':
        codePoint(value, 8);
        return;
      default:
        outside();
    }
  }

  void codePoint(std::string& value, std::size_t digits) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const char c = peek();
      ++at_;
      int digit = 0;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') {
        digit = (c | 0x20) - 'a' + 10;
      } else {
        outside();
      }
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) outside();
    if (code < 0x80) {
      value += static_cast<char>(code);
    } else if (code < 0x800) {
      value += static_cast<char>((code >> 6) | 0xC0);
      value += static_cast<char>((code & 0x3F) | 0x80);
    } else if (code < 0x10000) {
      value += static_cast<char>((code >> 12) | 0xE0);
      value += static_cast<char>(((code >> 6) & 0x3F) | 0x80);
      value += static_cast<char>((code & 0x3F) | 0x80);
    } else {
      value += static_cast<char>((code >> 18) | 0xF0);
      value += static_cast<char>(((code >> 12) & 0x3F) | 0x80);
      value += static_cast<char>(((code >> 6) & 0x3F) | 0x80);
      value += static_cast<char>((code & 0x3F) | 0x80);
    }
  }

  // What may follow a value: a blank, the end of a line, of an array or of
  // an inline table, a comma or the end of the file.
  void valueEnds() const {
    // Needed after numbers and booleans, which have no closing mark: it turns away `7.1`, `7_000`
    // and `trueish`, whose first part reads well by itself.
    const char c = peek();
    if (at_ < text_.size() && c != ' ' && c != '\t' && c != '\n' && c != ',' && c != ']' &&
        c != '}')
      outside();
  }

  // A frequency: hertz as a decimal integer, or a string with its unit, as
  // the format reads it.
  Hertz frequency() {
    if (peek() == '"') {
      const FrequencyParse parse = parseFrequency(string());
      if (!parse.reading || !parse.reading->unitTyped) outside();
      return parse.reading->hz;
    }
    const std::size_t start = at_;
    Hertz hz = 0;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      hz = hz * 10 + static_cast<Hertz>(text_[at_] - '0');
      // The digit just added is not yet counted in `at_`, so thirteen digits pass and the
      // fourteenth ends the reading, which also bounds `hz` however long the run of digits is.
      if (at_ - start >= 13) outside();  // past 3000 GHz
      ++at_;
    }
    const std::size_t digits = at_ - start;
    // A lone 0 passes, `07` does not; a sign in front leaves `digits` at 0.
    if (digits == 0 || (digits > 1 && text_[start] == '0') || hz > kHighestFrequencyHz) outside();
    valueEnds();
    return hz;
  }

  bool boolean() {
    bool value = false;
    if (text_.substr(at_, 4) == "true") {
      at_ += 4;
      value = true;
    } else if (text_.substr(at_, 5) == "false") {
      at_ += 5;
    } else {
      outside();
    }
    valueEnds();
    return value;
  }

  // `[item, ...]`, over lines where it likes, a trailing comma allowed.
  template <typename Item>
  void array(Item item) {
    // `[]` and a trailing comma reach the closing bracket through the first break. An item with no
    // comma after it leaves by the second, where anything but ']' ends the reading.
    expect('[');
    for (;;) {
      skipSpace();
      if (peek() == ']') break;
      item();
      skipSpace();
      if (peek() != ',') break;
      ++at_;
    }
    expect(']');
  }

  std::vector<std::string> strings() {
    std::vector<std::string> list;
    array([&] { list.push_back(string()); });
    return list;
  }

  // An array of inline tables, none empty, each an entry of `table`.
  template <typename Add>
  void entries(Table table, Add add) {
    bool any = false;
    array([&] {
      EntryDraft entry;
      entry.segment.source = here();
      expect('{');
      for (;;) {
        skipBlanks();
        // `{}` and a trailing comma both fail here, as a key must start at this point; nor may a
        // line end stand between the pairs.
        entryValue(table, entry);
        skipBlanks();
        if (peek() != ',') break;
        ++at_;
      }
      expect('}');
      add(std::move(entry));
      any = true;
    });
    if (!any) outside();  // an empty array is no array of tables
  }

  // ---- tables ----

  // The key's place in its table, marked as given.
  static int mark(unsigned& keys, Table table, std::string_view key) {
    const int index = keyIndex(table, key);
    const unsigned bit = 1u << index;
    if ((keys & bit) != 0) outside();
    keys |= bit;
    return index;
  }

  // `key = value` of an entry, in its inline table (no blanks needed) or its table.
  void entryValue(Table table, EntryDraft& entry) {
    // The default case of each switch stands for the one key left over, `mode` or `colour`, as
    // mark() has refused names outside the table. A key added to either table needs a case of its
    // own, or its value would go there.
    const int index = mark(entry.keys, table, bareKey());
    skipBlanks();
    expect('=');
    skipBlanks();
    Segment& segment = entry.segment;
    if (table == Table::Frequency) {
      switch (index) {
        case keyIndex(Table::Frequency, "at"):
          segment.lowerHz = segment.upperHz = frequency();
          return;
        case keyIndex(Table::Frequency, "use"):
          segment.use = string();
          return;
        default:
          segment.modes = {string()};
          return;
      }
    }
    switch (index) {
      case keyIndex(Table::Segment, "lower"):
        segment.lowerHz = frequency();
        return;
      case keyIndex(Table::Segment, "upper"):
        segment.upperHz = frequency();
        return;
      case keyIndex(Table::Segment, "use"):
        segment.use = string();
        return;
      case keyIndex(Table::Segment, "modes"):
        segment.modes = strings();
        return;
      case keyIndex(Table::Segment, "max_bandwidth"):
        segment.maxBandwidthHz = frequency();
        return;
      case keyIndex(Table::Segment, "licence_classes"):
        segment.licenceClasses = strings();
        return;
      case keyIndex(Table::Segment, "step"):
        segment.stepHz = frequency();
        return;
      default:
        segment.colour = string();
        return;
    }
  }

  void header() {
    // Must come first: it files the open entry by `table_` and under the last band, and both may
    // change below.
    closeEntryTable();
    const SourceLine source = here();
    const std::size_t end = text_.find('\n', at_);
    std::string_view name = text_.substr(at_, end == std::string_view::npos ? end : end - at_);
    const std::size_t close = name.find(']');
    if (close == std::string_view::npos) outside();
    // Names are compared with their brackets, so `[band]` and `[[source]]` match nothing, and
    // neither does a header with blanks inside.
    name = name.substr(0, name.starts_with("[[") ? close + 2 : close + 1);
    at_ += name.size();
    if (name == "[source]") {
      if (sourceGiven_) outside();
      sourceGiven_ = true;
      table_ = Table::Source;
    } else if (name == "[[band]]") {
      bands_.push_back({Band{"", 0, 0, {}, {}, {}, source}, {}, {}});
      table_ = Table::Band;
    } else if (name == "[[band.segment]]" || name == "[[band.frequency]]") {
      table_ = name == "[[band.segment]]" ? Table::Segment : Table::Frequency;
      // An array given inline is not one of tables to add to.
      if (bands_.empty() ||
          has(bands_.back().keys, table_ == Table::Segment ? keyBit(Table::Band, "segment")
                                                           : keyBit(Table::Band, "frequency")))
        outside();
      entry_ = {};
      entry_.segment.source = source;
      entryOpen_ = true;
    } else if (name == "[[note]]") {
      notes_.emplace_back();
      table_ = Table::Note;
    } else {
      outside();
    }
  }

  void keyValue() {
    if (table_ == Table::Segment || table_ == Table::Frequency) {
      entryValue(table_, entry_);
      return;
    }
    const std::string_view key = bareKey();
    skipBlanks();
    expect('=');
    skipBlanks();
    // No header leads back to the top table, so top keys stand before the first header; the
    // default case is the note's.
    switch (table_) {
      case Table::Top:
        return topValue(key);
      case Table::Source:
        return sourceValue(key);
      case Table::Band:
        return bandValue(key);
      default:
        return noteValue(key);
    }
  }

  void topValue(std::string_view key) {
    // The key list holds these three names too, so mark() alone would let them through.
    if (key == "source" || key == "band" || key == "note") outside();  // tables, not values
    mark(topKeys_, Table::Top, key);
    if (key == "segment" || key == "frequency") {
      if (key == "segment") {
        entries(Table::Segment,
                [&](EntryDraft entry) { looseSegments_.push_back(segmentOf(std::move(entry))); });
      } else {
        entries(Table::Frequency,
                [&](EntryDraft entry) { looseFrequencies_.push_back(singleOf(std::move(entry))); });
      }
      return;
    }
    std::string value = string();
    if (key == "title") plan_.title = std::move(value);
    if (key == "edition") plan_.edition = std::move(value);
    if (key == "region") plan_.region = std::move(value);
    if (key == "country") plan_.country = std::move(value);
    if (key == "author") plan_.author = std::move(value);
  }

  void sourceValue(std::string_view key) {
    mark(sourceKeys_, Table::Source, key);
    std::string value = string();
    if (key == "document") plan_.source.document = std::move(value);
    if (key == "address") plan_.source.address = std::move(value);
    if (key == "date") plan_.source.date = std::move(value);
  }

  void bandValue(std::string_view key) {
    // The reference stays good through the call, since reading a value adds no band; only a
    // `[[band]]` header leads here, so there is one.
    BandDraft& draft = bands_.back();
    mark(draft.keys, Table::Band, key);
    if (key == "name") {
      draft.band.name = string();
    } else if (key == "lower") {
      draft.band.lowerHz = frequency();
    } else if (key == "upper") {
      draft.band.upperHz = frequency();
    } else if (key == "grouped") {
      draft.band.assembled = boolean();
    } else if (key == "segment") {
      entries(Table::Segment,
              [&](EntryDraft entry) { draft.segments.push_back(segmentOf(std::move(entry))); });
    } else {
      entries(Table::Frequency,
              [&](EntryDraft entry) { draft.frequencies.push_back(singleOf(std::move(entry))); });
    }
  }

  void noteValue(std::string_view key) {
    NoteDraft& draft = notes_.back();
    mark(draft.keys, Table::Note, key);
    if (key == "heading") {
      draft.note.heading = string();
    } else if (key == "text") {
      if (peek() == '[') {
        draft.note.lines = strings();
      } else {
        std::optional<std::vector<std::string>> lines = noteTextLines(string());
        if (!lines) outside();
        draft.note.lines = std::move(*lines);
      }
    } else if (key == "bands") {
      draft.bands = strings();
    } else {
      draft.wholePlan = boolean();
    }
  }

  // ---- the plan ----

  // Whether `keys` hold every key of `wanted` (keyBit's).
  static bool has(unsigned keys, unsigned wanted) { return (keys & wanted) == wanted; }

  // The entry as a segment (equal edges: a single frequency, when added),
  // with all it needs there.
  static Segment segmentOf(EntryDraft entry) {
    constexpr unsigned kEdges = keyBit(Table::Segment, "lower") | keyBit(Table::Segment, "upper");
    if (!has(entry.keys, kEdges)) outside();
    Segment& segment = entry.segment;
    // The colour matters only where the edges differ: with `lower` and `upper` both 7100000, one
    // that isPlanColour() refuses still passes.
    if (segment.lowerHz != segment.upperHz && !segment.colour.empty() &&
        !isPlanColour(segment.colour))
      outside();
    return std::move(entry.segment);
  }

  // Takes the frequency from the lower edge, which entryValue() set equal to the upper; a missing
  // `mode` leaves `modes` empty, where front() must not be called.
  static SingleFrequency singleOf(EntryDraft entry) {
    if (!has(entry.keys, keyBit(Table::Frequency, "at"))) outside();
    Segment& segment = entry.segment;
    return {segment.lowerHz, std::move(segment.use), segment.source,
            segment.modes.empty() ? std::string() : std::move(segment.modes.front())};
  }

  // The entry whose table's lines were read, at the next header or the end.
  void closeEntryTable() {
    // Called at every header and once more at the end, as the last entry has no header after it;
    // the flag makes it do nothing where no entry is open.
    if (!entryOpen_) return;
    entryOpen_ = false;
    BandDraft& draft = bands_.back();
    if (table_ == Table::Segment) {
      draft.segments.push_back(segmentOf(std::move(entry_)));
    } else {
      draft.frequencies.push_back(singleOf(std::move(entry_)));
    }
  }

  // Joins the drafts in a fixed order: each band with its own entries, then the entries given
  // outside bands, then the notes, which turn names into places in `plan_.bands`.
  Plan plan() {
    closeEntryTable();
    if (!has(topKeys_, keyBit(Table::Top, "title"))) outside();
    std::set<std::string> names;
    for (BandDraft& draft : bands_) {
      constexpr unsigned kRequired =
          keyBit(Table::Band, "name") | keyBit(Table::Band, "lower") | keyBit(Table::Band, "upper");
      if (!has(draft.keys, kRequired)) outside();
      Band band = std::move(draft.band);
      // The name goes in before `band` is moved from. A repeat does not end the reading: the band
      // is kept and a message added.
      if (!names.insert(band.name).second) messages_.push_back(secondBandNamed(band));
      addEntries(band, std::move(draft.segments), std::move(draft.frequencies));
      plan_.bands.push_back(std::move(band));
    }
    addLooseEntries(std::move(looseSegments_), std::move(looseFrequencies_), plan_);
    // Built after the last band is in place, as the notes below use the indices it gives.
    const BandsByName byName(plan_);
    for (NoteDraft& draft : notes_) {
      const std::size_t index = plan_.notes.size();
      plan_.notes.push_back(std::move(draft.note));
      for (const std::string& name : draft.bands) {
        const std::span<const std::size_t> named = byName.named(name);
        if (named.empty()) outside();
        // A name shared by two bands puts the note on both.
        for (const std::size_t band : named) plan_.bands[band].notes.push_back(index);
      }
      if (draft.wholePlan) plan_.planNotes.push_back(index);
    }
    return std::move(plan_);
  }

  // Only viewed, so the bytes must outlive the reader.
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t columnAt_ = 0;  // where column_ was counted to
  std::size_t column_ = 1;
  Table table_ = Table::Top;
  Plan plan_;
  std::vector<PlanMessage> messages_;
  unsigned topKeys_ = 0;
  unsigned sourceKeys_ = 0;
  bool sourceGiven_ = false;
  std::vector<BandDraft> bands_;
  std::vector<NoteDraft> notes_;
  std::vector<Segment> looseSegments_;
  std::vector<SingleFrequency> looseFrequencies_;
  EntryDraft entry_;
  bool entryOpen_ = false;
};

}  // namespace

// Only OutsideLayout becomes an empty result; any other exception, such as one for lack of memory,
// goes on to the caller.
std::optional<PlanFileReading> readTavrimonPlanLayout(std::string_view bytes) {
  try {
    return LayoutReader(bytes).read();
  } catch (const OutsideLayout&) {
    return std::nullopt;
  }
}

}  // namespace tavrimon::plans
