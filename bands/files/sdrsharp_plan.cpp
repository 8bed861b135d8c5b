// SDR#'s BandPlan.xml read (by the quick reader where it can, else by
// expat's streaming parser) and written back.
#include "bands/files/sdrsharp_plan.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/files/entry_bands.h"
#include "bands/files/entry_uses.h"
#include "bands/files/plan_colour.h"
#include "bands/files/plan_numbers.h"
#include "bands/files/plan_reading.h"
#include "bands/files/plan_writing.h"
#include "bands/files/text_lines.h"
#include "bands/files/xml_quick_reader.h"

namespace tavrimon::plans {

namespace {

// Reads a list of range entries from XML into a plan's bands, and writes a plan out as such a
// list. Both parsers drive one reader: element starts, texts and ends arrive in document order,
// fill one open entry, and its end tag turns that into a segment or a single frequency. Once
// parsing is over, finish() groups the collected entries into bands and joins them with the
// messages. The quick parser goes first, and where it gives up a fresh reader goes through the
// same bytes with expat. Writing goes entry by entry and reports in `lost` what the format cannot
// hold.
constexpr std::string_view kRoot = "ArrayOfRangeEntry";
constexpr std::string_view kEntry = "RangeEntry";
constexpr std::size_t kDepthLimit = 32;

// What is gathered of a RangeEntry between its start tag and its end tag. The attributes come with
// the start tag, but the name is the element's text and is complete only at the end, so nothing is
// made of an entry before then.
struct OpenEntry {
  std::size_t line = 0;
  std::size_t column = 0;
  // Empty means not given or not readable, which 0 could not say, as 0 is a number an entry may
  // hold.
  std::optional<Hertz> lower, upper;
  // 0 stands for no step given; the writer then puts the detector's usual step in its place.
  Hertz step = 0;
  std::string mode, colour, name;
  // False once an error was said about the entry. While it is still true after the attributes are
  // read, both lower and upper are set, and finishEntry() relies on that when it dereferences
  // them.
  bool good = true;
};

// The line and column (from 1, in characters) of an event, counted as
// expat counts them from the event's byte index, going on from the last
// event and jumping from line end to line end: expat's own count goes over
// every byte since the last time it was asked. Expat ends a line at CR, LF
// and CR LF alike; for its own reading, expat's count is asked where the
// bytes hold a CR (held to ours by the quick reader's fuzz target, whose
// reading counts them itself), start with a byte order mark, or the index
// goes back.
class XmlPlaces {
 public:
  XmlPlaces(XML_Parser parser, std::string_view bytes)
      : parser_(parser),
        bytes_(bytes),
        carriageReturns_(bytes.find('\r') != std::string_view::npos),
        ownCount_(!bytes.starts_with("\xEF\xBB\xBF") && (parser == nullptr || !carriageReturns_)) {}

  // The place of the event expat is at.
  std::pair<std::size_t, std::size_t> now() { return at(XML_GetCurrentByteIndex(parser_)); }

  // The place of the byte at `index`, where an event stands (for the quick
  // reader, which has no parser and takes no file with a byte order mark).
  std::pair<std::size_t, std::size_t> at(XML_Index index) {
    // The count only goes forward, from at_, so an earlier index cannot be answered by it. The
    // test for a negative index must come before the casts, which would turn it into a huge
    // offset.
    if (!ownCount_ || index < 0 || static_cast<std::size_t>(index) < at_ ||
        static_cast<std::size_t>(index) > bytes_.size()) {
      // With no parser to ask, {0, 0} stands for no known place; counted places start at 1.
      if (parser_ == nullptr) return {0, 0};
      return {XML_GetCurrentLineNumber(parser_),
              static_cast<std::size_t>(XML_GetCurrentColumnNumber(parser_)) + 1};
    }
    const auto to = static_cast<std::size_t>(index);
    if (carriageReturns_) {
      for (; at_ < to; ++at_) {
        const char c = bytes_[at_];
        if (c == '\r' || (c == '\n' && (at_ == 0 || bytes_[at_ - 1] != '\r'))) {
          ++line_;
          column_ = 0;
        } else if (c != '\n' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
          ++column_;
        }
      }
      return {line_, column_ + 1};
    }
    while (const void* lineEnd = std::memchr(bytes_.data() + at_, '\n', to - at_)) {
      at_ = static_cast<std::size_t>(static_cast<const char*>(lineEnd) - bytes_.data()) + 1;
      ++line_;
      column_ = 0;
    }
    for (; at_ < to; ++at_) {
      // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a two-byte letter
      // moves the column by one.
      if ((static_cast<unsigned char>(bytes_[at_]) & 0xC0) != 0x80)
        ++column_;  // a character's first byte
    }
    return {line_, column_ + 1};
  }

 private:
  XML_Parser parser_;
  std::string_view bytes_;
  // Declared before ownCount_, whose initializer reads it: members are initialized in the order of
  // their declaration.
  bool carriageReturns_;
  bool ownCount_;
  // at_, line_ and column_ belong together: line_ and column_ describe the byte at at_, with
  // column_ the characters before it on its line. They carry over from one event to the next, so
  // the bytes are gone through once in all.
  std::size_t at_ = 0;
  std::size_t line_ = 1;
  std::size_t column_ = 0;
};

// The reader of either parser: expat's, through its callbacks, or the
// quick reader's (no parser), through its handler.
class SdrsharpReader : public XmlQuickHandler {
 public:
  SdrsharpReader(XML_Parser parser, std::string_view bytes)
      : parser_(parser), places_(parser, bytes) {}

  // Expat's way in: it gives no offset with the event, so the place is asked of the parser, which
  // is right only while its callback runs.
  void startHere(std::string_view element, const XML_Char** attributes) {
    const auto [line, column] = places_.now();
    opened(element, attributes, line, column);
  }
  void start(std::string_view element, const char** attributes, std::size_t offset) override {
    const auto [line, column] = places_.at(static_cast<XML_Index>(offset));
    opened(element, attributes, line, column);
  }

  // The common path of both parsers. depth_ is 1 at the root, 2 at an entry and more inside one;
  // what an element means depends on that depth as well as on its name.
  void opened(std::string_view element, const XML_Char** attributes, std::size_t line,
              std::size_t column) {
    // Counted before any return, as end() takes one off for each element closed. The 33rd nested
    // element is the first refused.
    if (++depth_ > kDepthLimit) {
      stop(line, column, "XML nested deeper than " + std::to_string(kDepthLimit) + " elements");
      return;
    }
    if (depth_ == 1) {
      if (element != kRoot)
        stop(line, column,
             "the root element must be " + std::string(kRoot) + ", not " + inQuotes(element));
      return;
    }
    if (depth_ == 2 && element == kEntry) {
      readEntryAttributes(line, column, attributes);
      return;
    }
    // The list of known names is empty, since whatever gets here is unknown: a RangeEntry nested
    // in another one is treated like any other stray element.
    elements_.check(element, line, column, {}, depth_ == 2 ? "the plan" : "a RangeEntry",
                    messages_);
  }

  void end() override {
    // The end of a child inside an entry comes at depth 3 or more and leaves the entry open. An
    // unknown element at depth 2 has no open entry, so its end finishes nothing.
    if (depth_ == 2 && entry_) finishEntry();
    --depth_;
  }

  void text(std::string_view characters) override {
    // Appended, not assigned: expat may hand over one text in several pieces, at a line feed or a
    // reference for instance. Text of nested elements is passed over, so "a<b>c</b>d" gives the
    // name "ad".
    if (depth_ == 2 && entry_) entry_->name += characters;
  }

  // How a stop shows to a parser that XML_StopParser does not reach.
  bool stopped() const override { return stopped_; }

  // Asks parser_ directly, so it may be called from expat's callbacks only, never on a reader made
  // without a parser.
  void refuseDoctype() {
    stop(XML_GetCurrentLineNumber(parser_),
         static_cast<std::size_t>(XML_GetCurrentColumnNumber(parser_)) + 1,
         "a DOCTYPE is refused: no DTD or entity is read");
  }

  // The bytes through expat.
  void parse(std::string_view bytes) {
    // XML_Parse takes its length as an int, and the bytes go in as one final piece; a larger size
    // would not survive the cast.
    if (bytes.size() > INT_MAX) {
      messages_.error(0, 0, "the file is too large");
    } else if (XML_Parse(parser_, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) ==
                   XML_STATUS_ERROR &&
               !stopped_) {
      // Reached only when expat itself found the fault. After stop(), XML_Parse fails too, but the
      // reason has been said already and a second message for the abort would only hide it.
      const XML_Error code = XML_GetErrorCode(parser_);
      // These codes mean that the bytes ran out, as in an empty file or one cut off inside a tag,
      // so the message speaks of an incomplete file instead of bad syntax.
      const bool truncated = code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                             code == XML_ERROR_PARTIAL_CHAR ||
                             code == XML_ERROR_UNCLOSED_CDATA_SECTION;
      messages_.error(XML_GetCurrentLineNumber(parser_),
                      static_cast<std::size_t>(XML_GetCurrentColumnNumber(parser_)) + 1,
                      truncated ? "the XML ends before it is complete"
                                : "not valid XML: " + std::string(XML_ErrorString(code)));
    }
  }

  // Moves the entries and messages out, so it is the last call on a reader. The plan holds bands
  // alone: no title or other detail is taken from the file.
  PlanFileReading finish() && {
    Plan plan;
    plan.bands = bandsOfEntries(std::move(entries_));
    return std::move(messages_).finish(std::move(plan));
  }

 private:
  void stop(std::size_t line, std::size_t column, std::string text) {
    messages_.error(line, column, std::move(text));
    stopped_ = true;
    // XML_FALSE makes the stop final rather than a pause. Expat may still deliver a callback or so
    // after it, such as the end of an empty element.
    if (parser_ != nullptr) XML_StopParser(parser_, XML_FALSE);
  }

  void readEntryAttributes(std::size_t line, std::size_t column, const XML_Char** attributes) {
    entry_.emplace();
    entry_->line = line;
    entry_->column = column;
    // Expat's attribute array alternates names and values and ends with a null pointer. The loop
    // goes on after a bad number, so each faulty attribute of the entry gets its own message.
    for (const XML_Char** at = attributes; *at != nullptr; at += 2) {
      const std::string_view name = at[0];
      const std::string_view value = trimmedField(at[1]);
      if (name == "minFrequency" || name == "maxFrequency" || name == "step") {
        const HertzReading reading = hertzFromInteger(value);
        if (!reading.ok()) {
          messages_.error(
              line, column,
              std::string(name) + " " + inQuotes(value) + " " + std::string(reading.problem));
          entry_->good = false;
        } else if (name == "minFrequency") {
          entry_->lower = reading.hz;
        } else if (name == "maxFrequency") {
          entry_->upper = reading.hz;
        } else {
          entry_->step = reading.hz;
        }
      } else if (name == "mode") {
        entry_->mode = value;
      } else if (name == "color") {
        // A bad colour costs the entry its colour only, not its place in the plan: `good` stays
        // true. An empty value is passed over without a word.
        if (const std::optional<std::string> colour = readHexColour(value)) {
          entry_->colour = *colour;
        } else if (!value.empty() && badColours_.insert(std::string(value)).second) {
          messages_.note(line, column,
                         "color " + inQuotes(value) +
                             " is not AARRGGBB; passed over here and wherever else it is given");
        }
      } else {
        attributes_.check(name, line, column, {}, "a RangeEntry", messages_);
      }
    }
    for (const auto& [have, name] : {std::pair{entry_->lower.has_value(), "minFrequency"},
                                     std::pair{entry_->upper.has_value(), "maxFrequency"}}) {
      // An edge that was given but could not be read is empty too; testing `good` keeps it from
      // being called missing as well. With both edges absent, only minFrequency is named, as the
      // first message clears `good`.
      if (!have && entry_->good) {
        messages_.error(line, column, std::string(name) + " is missing");
        entry_->good = false;
      }
    }
  }

  void finishEntry() {
    OpenEntry entry = std::move(*entry_);
    // Closed before any of the returns below, so that a refused entry is not still open when the
    // next element ends.
    entry_.reset();
    if (!entry.good) return;
    const SourceLine source = fileLine(entry.line, entry.column);
    // Done before the trimming, so a name broken over lines becomes one line with blanks inside
    // it.
    std::replace_if(
        entry.name.begin(), entry.name.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
    std::string name(trimmedField(entry.name));
    if (*entry.upper < *entry.lower) {
      messages_.leftOut(entry.line, entry.column,
                        "left out: its maxFrequency is below its minFrequency, so it holds no "
                        "frequency",
                        *entry.lower, *entry.upper);
      return;
    }
    // Both edges belong to the range, so equal ones still hold one frequency: 121500000 to
    // 121500000 is a single frequency. It takes the name and mode; the step and colour are not
    // carried over.
    if (*entry.lower == *entry.upper) {
      entries_.push_back(SingleFrequency{*entry.lower, std::move(name), source, entry.mode});
      return;
    }
    Segment segment{*entry.lower, *entry.upper, std::move(name), source};
    // No mode leaves the list empty rather than holding an empty string, and the writer counts an
    // empty list as nothing lost.
    if (!entry.mode.empty()) segment.modes.push_back(entry.mode);
    segment.stepHz = entry.step;
    segment.colour = entry.colour;
    entries_.push_back(std::move(segment));
  }

  XML_Parser parser_;
  XmlPlaces places_;
  PlanMessages messages_;
  UnknownNames attributes_{"attribute"};
  UnknownNames elements_{"element"};
  std::set<std::string, std::less<>> badColours_;  // each said once
  std::vector<PlanEntry> entries_;
  std::optional<OpenEntry> entry_;
  std::size_t depth_ = 0;
  bool stopped_ = false;
};

// Expat hands back the pointer given to XML_SetUserData, which must therefore be the reader
// itself.
SdrsharpReader& readerOf(void* data) {
  return *static_cast<SdrsharpReader*>(data);
}

// `text` with XML's special characters escaped and control characters made blanks.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto entity = std::find_if(std::begin(kXmlPredefinedEntities),
                                     std::end(kXmlPredefinedEntities),
                                     [c](const XmlEntity& e) { return e.character == c; });
    if (entity != std::end(kXmlPredefinedEntities)) {
      out += entity->reference;
    } else {
      // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative
      // there, compare below 0x20 and be turned into blanks.
      out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
  }
  return out;
}

// The blank in front lets calls be joined straight after an element's name or after one another.
std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + escaped(value) + "\"";
}

// XML allows no "--" inside a comment. The search goes on from the same position because the
// hyphen that ends "- -" can pair with the next one: "---" becomes "- --" and then "- - -". The
// blank before the closing mark keeps a last hyphen in the text apart from it.
std::string comment(std::string_view text) {
  std::string body = escaped(text);
  for (std::size_t at = body.find("--"); at != std::string::npos; at = body.find("--", at))
    body.replace(at, 2, "- -");
  return "  <!-- " + body + " -->\n";
}

}  // namespace

std::optional<PlanFileReading> readSdrsharpPlanQuickly(std::string_view bytes) {
  SdrsharpReader reader(nullptr, bytes);
  // Giving up drops the reader with whatever entries and messages it had gathered, so nothing of a
  // half-done reading reaches the caller. Any other outcome, errors included, is an answer.
  if (readXmlQuickly(bytes, reader) == XmlQuickRead::GaveUp) return std::nullopt;
  return std::move(reader).finish();
}

PlanFileReading readSdrsharpPlan(std::string_view bytes) {
  if (std::optional<PlanFileReading> quick = readSdrsharpPlanQuickly(bytes))
    return std::move(*quick);
  return readSdrsharpPlanWithExpat(bytes);
}

PlanFileReading readSdrsharpPlanWithExpat(std::string_view bytes) {
  // An encoding named here takes precedence over the one in the file's XML declaration.
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) throw std::bad_alloc();
  SdrsharpReader reader(parser, bytes);
  // Expat keeps this address for its callbacks, so the reader must stay where it is until parse()
  // returns.
  XML_SetUserData(parser, &reader);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        readerOf(data).startHere(name, attributes);
      },
      [](void* data, const XML_Char*) { readerOf(data).end(); });
  // The text is not null-terminated, so its length has to go along with it.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    readerOf(data).text({text, static_cast<std::size_t>(length)});
  });
  XML_SetStartDoctypeDeclHandler(
      parser, [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        readerOf(data).refuseDoctype();
      });
  reader.parse(bytes);
  PlanFileReading reading = std::move(reader).finish();
  XML_ParserFree(parser);
  return reading;
}

std::string writeSdrsharpPlan(const Plan& plan, std::vector<std::string>& lost) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  out +=
      "<ArrayOfRangeEntry xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n";
  // Title and edition go out as XML comments, there for a person who opens the file; reading the
  // file back does not restore them.
  if (!plan.title.empty()) out += comment(plan.title);
  if (!plan.edition.empty()) out += comment(plan.edition);
  // SDR# reads the mode as one of its detectors and refuses the whole file
  // for any other name, so each entry is written with one, a step and a colour.
  std::size_t modesLeft = 0;
  std::size_t controls = 0;  // XML 1.0 holds no control character but as blanks
  for (const WrittenEntry& entry : entriesInOrder(plan).entries) {
    // An entry is a segment or else a single frequency: where `s` is null, the lines below
    // dereference `f`.
    const Segment* s = entry.segment;
    const SingleFrequency* f = entry.single;
    const std::string_view detector = s != nullptr ? demodulatorOf(*s) : demodulatorOf(*f);
    // Nothing is lost where no mode was given, or where the only one is the detector written. A
    // segment with USB and CW loses something whichever is written, and counts once, as modesLeft
    // counts entries and not modes.
    const bool modesKept =
        s != nullptr ? s->modes.empty() || (s->modes.size() == 1 && s->modes[0] == detector)
                     : f->mode.empty() || f->mode == detector;
    modesLeft += modesKept ? 0 : 1;
    // Single frequencies carry no step of their own, so they get the detector's usual one.
    const Hertz step = s != nullptr && s->stepHz != 0 ? s->stepHz : usualStep(detector);
    // An entry's equal edges are how a single frequency is read back as one. The colour loses its
    // first character, the '#', to give AARRGGBB. oneLine() runs inside escaped() so that it sees
    // the control characters and counts them before they could become blanks unnoticed.
    out +=
        "  <RangeEntry" + attribute("minFrequency", std::to_string(entry.lowerHz())) +
        attribute("maxFrequency", std::to_string(s != nullptr ? s->upperHz : f->hz)) +
        attribute("mode", detector) + attribute("step", std::to_string(step)) +
        attribute("color", colourWithAlpha(s != nullptr ? colourOf(*s) : colourOf(*f)).substr(1)) +
        ">" + escaped(oneLine(s != nullptr ? s->use : f->use, controls)) + "</RangeEntry>\n";
  }
  out += "</ArrayOfRangeEntry>\n";
  // The list of kept details is empty: title and edition stand only in comments, which the reader
  // above does not take in.
  sayLostDetails(lost, "SDR# XML", plan, {});
  sayBandsLost(lost, "SDR# XML", plan);
  sayLost(lost, "SDR# XML names a mode by its detector (AM, CW, LSB, NFM, RAW, USB, WFM, DSB)",
          modesLeft, "entry's modes", "entries' modes");
  if (controls > 0) {
    lost.push_back("SDR# XML holds no control character: " + std::to_string(controls) +
                   (controls == 1 ? " text" : " texts") +
                   " with a tab or control character written with blanks");
  }
  sayLost(lost, "SDR# XML keeps no notes", plan.notes.size(), "note", "notes");
  sayLost(lost, "SDR# XML keeps no licence classes",
          countSegments(plan, [](const Segment& s) { return !s.licenceClasses.empty(); }),
          "segment's classes", "segments' classes");
  sayLost(lost, "SDR# XML keeps no maximum bandwidth",
          countSegments(plan, [](const Segment& s) { return s.maxBandwidthHz != 0; }),
          "segment's bandwidth", "segments' bandwidths");
  return out;
}

// Goes by the content alone; the file's name is not looked at.
bool fitsSdrsharpPlan(std::string_view bytes, std::string_view) {
  std::size_t at = 0;
  // Past the declaration, comments and processing instructions to the root's name.
  while ((at = bytes.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = bytes.substr(at + 1);
    if (rest.starts_with("?") || rest.starts_with("!")) {
      // One step past this '<' is enough for the search to find the next one. With a declaration
      // and a plain comment in front, two are skipped and the third decides.
      at += 1;
      continue;
    }
    return rest.starts_with(kRoot);
  }
  return false;
}

}  // namespace tavrimon::plans
