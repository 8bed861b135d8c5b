// Writes plans out as C++ constant data: one flat array per kind of item,
// each band, note and plan viewing its share of the arrays below it.
#include "bands/plan_data_source.h"

#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace tavrimon::plans {

namespace {

// `text` as a string_view literal: printable ASCII as itself, every other
// byte as a three-digit octal escape (which, unlike a hex one, cannot run on
// into the digits after it).
std::string literal(std::string_view text) {
  // The opening quote goes in first and the closing one with its suffix at the end, so an empty
  // text still gives a valid literal, ""sv.
  std::string out = "\"";
  for (const char c : text) {
    // Plain char may be signed. Without the cast a byte from 0x80 up would be negative, and the
    // shifts below would not give octal digits.
    const auto byte = static_cast<unsigned char>(c);
    // Both characters have a meaning inside a literal, so they need a backslash although they are
    // printable.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      // Three digits of 2, 3 and 3 bits cover a whole byte: 0xC4 is 196, which gives 3, 0 and 4,
      // written \304.
      out += '\\';
      out += static_cast<char>('0' + (byte >> 6));
      out += static_cast<char>('0' + ((byte >> 3) & 7));
      out += static_cast<char>('0' + (byte & 7));
    }
  }
  // The sv suffix takes the length from the literal, so a zero byte in the text does not end the
  // view early. It relies on the using-directive that planDataSource writes above the arrays.
  return out + "\"sv";
}

std::string number(std::size_t n) {
  return std::to_string(n);
}

std::string sourceData(const SourceLine& source) {
  return "{" + literal(source.table) + ", " + number(source.index) + ", " + number(source.line) +
         ", " + number(source.column) + "}";
}

// A menu key as a character literal, or its code where it is no letter.
std::string letterData(char letter) {
  // isalnum is undefined for negative values, hence the cast. Letters and digits need no escape
  // between single quotes, so 'A' is written as it stands, while a key of code 0 becomes the
  // number 0.
  if (std::isalnum(static_cast<unsigned char>(letter)) != 0)
    return "'" + std::string(1, letter) + "'";
  return number(static_cast<unsigned char>(letter));
}

// A view of `count` rows of the array `name` from `first` on.
std::string share(std::string_view name, std::size_t first, std::size_t count) {
  // For first 12 and count 5 on kSegments this writes {kSegments.data() + 12, 5}. With a count of
  // 0 the pointer may stand just past the last row, which is valid for an empty view.
  return "{" + std::string(name) + ".data() + " + number(first) + ", " + number(count) + "}";
}

// Throws on every call, so checkFits stops at the first field that does not fit and no source is
// returned.
void refuse(const Plan& plan, std::string_view what) {
  throw std::logic_error("plan " + plan.id + " holds " + std::string(what) +
                         ", which the built-in plans' data has no place for");
}

// Whether `plan` holds only what built_in_plan_data.h carries.
void checkFits(const Plan& plan) {
  // Each field tested here would otherwise be dropped without a word, since planDataSource writes
  // no column for it. A field added to the plan model needs either a column there or a test here.
  if (!plan.source.document.empty() || !plan.source.address.empty() || !plan.source.date.empty())
    refuse(plan, "a source document");
  if (!plan.region.empty() || !plan.country.empty() || !plan.author.empty())
    refuse(plan, "a region, country or author");
  if (!plan.origin.builtIn() || !plan.origin.format.empty()) refuse(plan, "a plan file");
  for (const Band& band : plan.bands) {
    if (band.assembled || !band.source.table.empty() || band.source.line != 0)
      refuse(plan, "a band read from a file");
    for (const Segment& segment : band.segments) {
      if (!segment.modes.empty() || segment.maxBandwidthHz != 0 ||
          !segment.licenceClasses.empty() || segment.stepHz != 0 || !segment.colour.empty())
        refuse(plan, "a segment's modes, bandwidth, licence classes, step or colour");
    }
    for (const SingleFrequency& single : band.singles) {
      if (!single.mode.empty()) refuse(plan, "a single frequency's mode");
    }
  }
}

// The rows of one array, and how many there are.
struct Rows {
  std::string text;
  // Doubles as the index the next row will get, which is why planDataSource reads it before adding
  // a group's rows.
  std::size_t count = 0;

  void add(const std::string& row) {
    text += "    " + row + ",\n";
    ++count;
  }
  std::string array(std::string_view type, std::string_view name) const {
    // The size comes from the rows added, so it cannot disagree with them. The outer braces are
    // for std::array, the inner ones for the array inside it.
    return "constexpr std::array<" + std::string(type) + ", " + number(count) + "> " +
           std::string(name) + "{{\n" + text + "}};\n\n";
  }
};

}  // namespace

std::string planDataSource(std::span<const Plan> plans) {
  // One set of arrays serves all plans. The rows of one owner must be added without a break,
  // because its view is only a start and a count.
  Rows segments, singles, indices, noteLines, notes, bands, planRows;
  for (const Plan& plan : plans) {
    checkFits(plan);
    const std::size_t firstBand = bands.count;
    for (const Band& band : plan.bands) {
      const std::size_t firstSegment = segments.count;
      for (const Segment& segment : band.segments) {
        // Rows are positional initialisers, so the order of the values must follow the order of
        // the members in built_in_plan_data.h.
        segments.add("{" + number(segment.lowerHz) + "u, " + number(segment.upperHz) + "u, " +
                     literal(segment.use) + ", " + sourceData(segment.source) + "}");
      }
      const std::size_t firstSingle = singles.count;
      for (const SingleFrequency& single : band.singles) {
        singles.add("{" + number(single.hz) + "u, " + literal(single.use) + ", " +
                    sourceData(single.source) + "}");
      }
      // Bands and plans share kNoteIndices. With two bands of 2 and 3 notes and a plan of 1, in
      // the first plan, the views start at 0, 2 and 5.
      const std::size_t firstIndex = indices.count;
      for (const std::size_t note : band.notes) indices.add(number(note) + "u");
      bands.add("{" + literal(band.name) + ", " + number(band.lowerHz) + "u, " +
                number(band.upperHz) + "u, " +
                share("kSegments", firstSegment, band.segments.size()) + ", " +
                share("kSingles", firstSingle, band.singles.size()) + ", " +
                share("kNoteIndices", firstIndex, band.notes.size()) + "}");
    }
    const std::size_t firstNote = notes.count;
    for (const Note& note : plan.notes) {
      const std::size_t firstLine = noteLines.count;
      for (const std::string& line : note.lines) noteLines.add(literal(line));
      notes.add("{" + literal(note.heading) + ", " +
                share("kNoteLines", firstLine, note.lines.size()) + "}");
    }
    // Taken only after the band loop, once the indices of all this plan's bands are in; any
    // earlier and the view would start on a band's notes.
    const std::size_t firstPlanNote = indices.count;
    for (const std::size_t note : plan.planNotes) indices.add(number(note) + "u");
    planRows.add("{" + literal(plan.id) + ", " + letterData(plan.menuLetter) + ", " +
                 literal(plan.title) + ", " + literal(plan.edition) + ", " +
                 share("kBands", firstBand, plan.bands.size()) + ", " +
                 share("kNotes", firstNote, plan.notes.size()) + ", " +
                 share("kNoteIndices", firstPlanNote, plan.planNotes.size()) + "}");
  }
  // The arrays are written from the bottom up, since C++ needs a name declared before its use:
  // bands view segments, singles and indices, notes view their lines, and plans view bands and
  // notes. The arrays have static storage, so the span that planData() returns holds for the whole
  // run.
  return "// Written by the build (tavrimon_write_plan_data) from the plans read from\n"
         "// the screens; not to be edited.\n"
         "#include <array>\n"
         "#include <cstddef>\n"
         "#include <string_view>\n\n"
         "#include \"bands/built_in_plan_data.h\"\n\n"
         "namespace tavrimon::plans::built_in {\n\n"
         "namespace {\n\n"
         "using namespace std::string_view_literals;\n\n" +
         segments.array("SegmentData", "kSegments") + singles.array("SingleData", "kSingles") +
         indices.array("std::size_t", "kNoteIndices") +
         noteLines.array("std::string_view", "kNoteLines") + notes.array("NoteData", "kNotes") +
         bands.array("BandData", "kBands") + planRows.array("PlanData", "kPlans") +
         "}  // namespace\n\n"
         "std::span<const PlanData> planData() {\n"
         "  return kPlans;\n"
         "}\n\n"
         "}  // namespace tavrimon::plans::built_in\n";
}

}  // namespace tavrimon::plans
