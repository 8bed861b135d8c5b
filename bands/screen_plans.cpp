// The six band plans as data, each read from the lines its screen prints by
// the reader of its layout.
#include "bands/screen_plans.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "bands/box_glyphs.h"
#include "bands/diagram_exceptions.h"
#include "bands/plan_catalogue.h"
#include "bands/plan_text.h"
#include "bands/printed_slips.h"
#include "bands/read_1200_table.h"
#include "bands/read_hf_list.h"
#include "bands/read_scale_diagram.h"
#include "bands/table_line.h"
#include "console/screen/cp437.h"

namespace tavrimon::plans {

namespace {

// The HF notes that belong to bands, by their headings; the notes without a
// heading are the whole plan's.
struct NoteOfBands {
  std::string_view heading;
  // Compared with the names readHfList builds from the headings, with single blanks.
  std::array<std::string_view, 3> bands;  // empty names unused
};
// hfPlan compares these headings exactly with the trimmed text on the screen, so a change to
// either side must be made to both.
constexpr NoteOfBands kHfNoteBands[] = {
    {"1.8 MHz band **", {"1.8 MHz Band"}},
    {"3.5 MHz band **", {"3.5 MHz Band"}},
    {"7 MHz band **", {"7 MHz Band"}},
    {"10 MHz band **", {"10 MHz Band"}},
    {"14 MHz band **", {"14 MHz Band"}},
    {"SSTV/FAX **", {"14 MHz Band", "21 MHz Band", "28 MHz Band"}},  // its calling frequencies
    {"SATELLITE frequencies **", {"28 MHz Band"}},                   // 29.300 to 29.510 MHz
    {"EXPERIMENTATION with NBFM Packet Radio on 29 MHz Band **", {"28 MHz Band"}},
};

// A line that comes from no table has a null `table` and so has no role.
bool hasRole(const ScreenLine& line, TableRole role) {
  return line.table != nullptr && line.table->role == role;
}

TableLine tableLine(const ScreenLine& line) {
  return {line.source, line.text};
}

// Takes the first line of that role, or gives an empty text. For the edition, the empty text makes
// builtInPlan put in kEditionNotStated.
std::string_view textOfRole(const std::vector<ScreenLine>& lines, TableRole role) {
  for (const ScreenLine& line : lines) {
    if (hasRole(line, role)) return line.text;
  }
  return {};
}

// "(as adopted ...)" without its parentheses; "-==TITLE==-" without its rule.
std::string unwrapped(std::string_view text, std::string_view open, std::string_view close) {
  text = trimBlanks(text);
  // The length test keeps the two marks from sharing characters: "-==-" starts with "-==" and ends
  // with "==-", but 4 - 3 - 3 would wrap around.
  if (text.starts_with(open) && text.ends_with(close) &&
      text.size() >= open.size() + close.size()) {
    text = text.substr(open.size(), text.size() - open.size() - close.size());
  }
  return std::string(trimBlanks(text));
}

// The notes as the screen prints them: a heading line, or the first line of
// a note table, starts a note; an empty line within a note under a heading
// parts its paragraphs.
std::vector<Note> readNotes(const std::vector<ScreenLine>& lines) {
  std::vector<Note> notes;
  bool pendingBreak = false;
  for (const ScreenLine& line : lines) {
    if (line.text.empty()) {
      // An empty line before the first note parts nothing.
      pendingBreak = !notes.empty();
      continue;
    }
    // Leaves pendingBreak as it is, so a line from no table does not cancel a paragraph break.
    if (line.table == nullptr) continue;
    const std::string_view text = trimBlanks(line.text);
    switch (line.table->role) {
      case TableRole::NoteHeading:
        notes.emplace_back().heading = text;
        break;
      case TableRole::HeadedNote:
      case TableRole::Note:
        // Index 0 is the first line of its table, so each note table starts a new note. For a
        // HeadedNote that line becomes the heading, and the break leaves the switch before it can
        // be added as text as well.
        if (line.source.index == 0) {
          Note& note = notes.emplace_back();
          if (line.table->role == TableRole::HeadedNote) {
            note.heading = text;
            break;
          }
        }
        notes.back().lines.emplace_back(text);
        break;
      case TableRole::NoteText:
        if (notes.empty()) throw std::logic_error("note text before any heading");
        // Several empty lines in a row leave one empty entry, and those between a heading and its
        // first text leave none.
        if (pendingBreak && !notes.back().lines.empty()) notes.back().lines.emplace_back();
        notes.back().lines.emplace_back(text);
        break;
      default:
        break;
    }
    pendingBreak = false;
  }
  return notes;
}

Plan hfPlan(const std::vector<ScreenLine>& lines) {
  Plan plan{};
  plan.title = closeLetterSpacing(textOfRole(lines, TableRole::Title));
  plan.edition = unwrapped(textOfRole(lines, TableRole::Edition), "(", ")");
  std::vector<TableLine> list;
  list.reserve(lines.size());
  // Headings and rows go into one list in printed order, because readHfList gives a row to the
  // heading above it.
  for (const ScreenLine& line : lines) {
    if (hasRole(line, TableRole::BandHeading) || hasRole(line, TableRole::BandRows))
      list.push_back(tableLine(line));
  }
  plan.bands = readHfList(list);
  plan.notes = readNotes(lines);
  // Notes are linked by their index in plan.notes, so that vector must not be reordered or thinned
  // out afterwards. A heading such as "SSTV/FAX **" puts its index into three bands; a note
  // without a heading goes to planNotes.
  for (std::size_t note = 0; note < plan.notes.size(); ++note) {
    const std::string& heading = plan.notes[note].heading;
    if (heading.empty()) {
      plan.planNotes.push_back(note);
      continue;
    }
    const auto link =
        std::find_if(std::begin(kHfNoteBands), std::end(kHfNoteBands),
                     [&](const NoteOfBands& entry) { return entry.heading == heading; });
    // A heading missing from kHfNoteBands stops the reading, so a note cannot drop out of sight
    // without a band. The same holds below for a band name that the list does not have.
    if (link == std::end(kHfNoteBands)) throw std::logic_error("an HF note of no band: " + heading);
    for (const std::string_view name : link->bands) {
      if (name.empty()) continue;
      const auto band = std::find_if(plan.bands.begin(), plan.bands.end(),
                                     [&](const Band& b) { return b.name == name; });
      if (band == plan.bands.end()) throw std::logic_error("no HF band " + std::string(name));
      band->notes.push_back(note);
    }
  }
  return plan;
}

// Accepts the same four opening glyphs as readScaleDiagram, so a line sorted as part of the
// diagram is not refused there for its first glyph.
bool isBoxLine(std::string_view line) {
  const std::string_view text = trimBlanks(line);
  if (text.empty()) return false;
  const char first = text.front();
  return first == box::kDoubleTopLeft || first == box::kDoubleVertical ||
         first == box::kDoubleRuleLeft || first == box::kDoubleBottomLeft;
}

// A plan without an entry gets an empty span, and its names on the left then all belong to the
// scale.
std::span<const NameOfBracket> namesOfBrackets(std::string_view planId) {
  for (const DiagramExceptions& diagram : kDiagramExceptions) {
    if (diagram.planId == planId) return diagram.namesOfBrackets;
  }
  return {};
}

// A plan drawn as scale diagrams: its boxes make its bands; lines after the
// boxes, where there are any, are one note headed by the first of them.
Plan scaleDiagramPlan(std::string_view id, const std::vector<ScreenLine>& lines) {
  std::vector<TableLine> diagramLines;
  std::vector<TableLine> noteLines;
  diagramLines.reserve(lines.size());
  for (const ScreenLine& line : lines) {
    // Empty lines must go before the sorting: one between two boxes would otherwise count as a
    // note line and end the diagram.
    if (line.text.empty()) continue;
    (isBoxLine(line.text) && noteLines.empty() ? diagramLines : noteLines)
        .push_back(tableLine(line));
  }
  ScaleDiagram diagram = readScaleDiagram(diagramLines, namesOfBrackets(id));
  Plan plan{};
  plan.title = diagram.heading;
  plan.bands = std::move(diagram.bands);
  // The reader leaves names empty because the boxes carry none for the band.
  for (Band& band : plan.bands) band.name = bandNameFromEdges(band.lowerHz, band.upperHz);
  if (!noteLines.empty()) {
    Note note{};
    note.heading = closeLetterSpacing(noteLines.front().text);
    for (std::size_t i = 1; i < noteLines.size(); ++i)
      note.lines.emplace_back(trimBlanks(noteLines[i].text));
    plan.notes.push_back(std::move(note));
    // Index 0 is the plan's one note, and it is linked to each band.
    for (Band& band : plan.bands) band.notes.push_back(0);
  }
  return plan;
}

Plan channelTablePlan(const std::vector<ScreenLine>& lines) {
  Plan plan{};
  plan.title = unwrapped(textOfRole(lines, TableRole::Title), "-==", "==-");
  std::vector<TableLine> table;
  table.reserve(lines.size());
  for (const ScreenLine& line : lines) {
    if (hasRole(line, TableRole::Table)) table.push_back(tableLine(line));
  }
  Table1200 read = read1200Table(table);
  // Must come before the band is moved into the plan below.
  read.band.name = bandNameFromEdges(read.band.lowerHz, read.band.upperHz);
  plan.bands.push_back(std::move(read.band));
  plan.notes = readNotes(lines);
  // The table gives a single band, so all notes belong to it.
  for (std::size_t note = 0; note < plan.notes.size(); ++note) plan.bands[0].notes.push_back(note);
  return plan;
}

Plan readLayout(const BuiltInPlan& row, const std::vector<ScreenLine>& lines) {
  switch (row.layout) {
    case PlanLayout::BandList:
      return hfPlan(lines);
    case PlanLayout::ScaleDiagram:
      return scaleDiagramPlan(row.id, lines);
    case PlanLayout::ChannelTable:
      return channelTablePlan(lines);
  }
  // Reached only by a value that none of the cases above handles.
  throw std::logic_error("a plan of no layout");
}

// Every text `plan` holds, from the screens' code page 437 into UTF-8, the
// one encoding of every plan.
void textIntoUtf8(Plan& plan) {
  // Each char is one glyph and the index into the table. The cast matters where char is signed:
  // byte 0xC4 would otherwise become -60 and read before the table's start. The conversion must
  // run once per plan, since a second pass would take UTF-8 bytes for code page 437.
  const auto convert = [](std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
    text = std::move(out);
  };
  for (std::string* text : {&plan.title, &plan.edition}) convert(*text);
  for (Band& band : plan.bands) {
    convert(band.name);
    for (Segment& segment : band.segments) convert(segment.use);
    for (SingleFrequency& single : band.singles) convert(single.use);
  }
  for (Note& note : plan.notes) {
    convert(note.heading);
    for (std::string& line : note.lines) convert(line);
  }
}

// The plan `row` names, read from its screen with the slips there corrected,
// its text in UTF-8; adds the slips corrected to `corrected`.
Plan builtInPlan(const BuiltInPlan& row, std::vector<const PrintedSlip*>& corrected) {
  ScreenText screen = screenLines(row.screen->steps, row.screen->tables);
  // Corrects `screen` itself, so this must come before readLayout for the readers to see the
  // corrected lines.
  const std::vector<const PrintedSlip*> slips = correctSlips(screen);
  Plan plan = readLayout(row, screen.lines);
  plan.id = row.id;
  plan.menuLetter = row.menuLetter;
  // Set before textIntoUtf8, so this text goes through the conversion like the text from the
  // screen.
  if (plan.edition.empty()) plan.edition = kEditionNotStated;
  // Needs to stay ahead of textIntoUtf8 too, so that any text it adds to the plan's fields is
  // converted with the rest.
  noteSlips(plan, slips);
  textIntoUtf8(plan);
  corrected.insert(corrected.end(), slips.begin(), slips.end());
  return plan;
}

}  // namespace

// Reads the plans in the order of kBuiltInPlans, gathering the corrected slips across all of them;
// whether a slip was missed can be told only after the last plan.
std::vector<Plan> readScreenPlans() {
  std::vector<Plan> plans;
  std::vector<const PrintedSlip*> corrected;
  for (const BuiltInPlan& row : kBuiltInPlans) plans.push_back(builtInPlan(row, corrected));
  for (const PrintedSlip& slip : kPrintedSlips) {
    // Slips are compared by address, so `corrected` must hold pointers into kPrintedSlips and not
    // to copies. An entry that no plan used throws, which shows up a correction that no longer
    // matches its table.
    if (std::find(corrected.begin(), corrected.end(), &slip) == corrected.end())
      throw std::logic_error("no line of " + std::string(slip.table) + " to correct");
  }
  return plans;
}

}  // namespace tavrimon::plans
