// gqrx's bandplan.csv read line by line and written back.
#include "bands/files/gqrx_plan.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/entry_bands.h"
#include "bands/files/entry_uses.h"
#include "bands/files/plan_bytes.h"
#include "bands/files/plan_colour.h"
#include "bands/files/plan_numbers.h"
#include "bands/files/plan_reading.h"
#include "bands/files/plan_writing.h"
#include "bands/files/text_lines.h"

namespace tavrimon::plans {

namespace {

// Turns comma-parted lines into a Plan and a Plan back into such lines. Reading passes over
// comments and blank lines, lets readEntry make an entry or a message of each other line, and
// groups the entries with bandsOfEntries once the lines are read. Writing puts out one line a
// segment and adds to lost what the format cannot hold. fitsGqrxPlan judges a file by its first
// entry line, found with the same comment rule as reading.
constexpr std::string_view kTitle = "gqrx CSV";
constexpr std::size_t kFields = 6;
constexpr std::string_view kFieldNames[kFields] = {"min", "max", "mode", "step", "color", "name"};

bool isCommentOrBlank(std::string_view line) {
  const std::string_view text = trimmedField(line);
  return text.empty() || text.front() == '#';
}

// One entry line into `entries`, or its errors into `messages`.
void readEntry(std::string_view line, std::size_t lineNumber, std::vector<PlanEntry>& entries,
               PlanMessages& messages) {
  const std::vector<std::string_view> fields = splitFields(line, ',');
  if (fields.size() < kFields) {
    messages.warning(lineNumber, 0,
                     "left out, as gqrx ignores it: an entry needs 6 fields (min, max, mode, "
                     "step, color, name), found " +
                         std::to_string(fields.size()));
    return;
  }
  // numbers holds min, max and step; numberFields gives the column each comes from, which also
  // picks its name from kFieldNames.
  Hertz numbers[3] = {};
  const std::size_t numberFields[3] = {0, 1, 3};
  bool good = true;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string_view field = fields[numberFields[i]];
    // gqrx takes an empty step as none.
    const HertzReading reading =
        field.empty() && numberFields[i] == 3 ? HertzReading{} : hertzFromInteger(field);
    if (!reading.ok()) {
      messages.error(lineNumber, 0,
                     std::string(kFieldNames[numberFields[i]]) + " " + inQuotes(field) + " " +
                         std::string(reading.problem));
      // There is no return yet, so that one pass reports each bad number of the line.
      good = false;
    }
    numbers[i] = reading.hz;
  }
  if (!good) return;
  if (numbers[1] < numbers[0]) {
    messages.leftOut(lineNumber, 0,
                     "left out: its max is below its min, so gqrx finds it at no frequency",
                     numbers[0], numbers[1]);
    return;
  }
  if (fields.size() > kFields) {
    // The name is a view into line, so the pointers' difference tells where it ends. In
    // "1,2,CW,,,a,b" it ends at offset 10, and the text left out is "b". A comma still follows the
    // name, so nameEnd + 1 is at most the line's size, as substr requires.
    const std::size_t nameEnd =
        static_cast<std::size_t>(fields[5].data() - line.data()) + fields[5].size();
    messages.warning(lineNumber, 0,
                     "gqrx ends the name at a comma: " +
                         inQuotes(trimmedField(line.substr(nameEnd + 1))) + " left out");
  }
  std::string colour;
  if (!fields[4].empty()) {
    // Only a '#' colour that readHexColour reads is kept. Another that isQtColour takes passes
    // without a message and leaves colour empty, so that colourOf falls back on the kind of use.
    if (const auto read = readHexColour(fields[4]); read && fields[4].starts_with('#')) {
      colour = *read;
    } else if (!isQtColour(fields[4])) {
      messages.note(lineNumber, 0,
                    "color " + inQuotes(fields[4]) + " is no colour gqrx takes; it draws black");
    }
  }
  const std::string mode(fields[2]);
  const SourceLine source = fileLine(lineNumber);
  // Equal edges, such as 14100000 twice, make a single frequency, which is given the name and mode
  // but no step or colour.
  if (numbers[0] == numbers[1]) {
    entries.push_back(SingleFrequency{numbers[0], std::string(fields[5]), source, mode});
    return;
  }
  Segment segment{numbers[0], numbers[1], std::string(fields[5]), source};
  if (!mode.empty()) segment.modes.push_back(mode);
  segment.stepHz = numbers[2];
  segment.colour = colour;
  entries.push_back(std::move(segment));
}

// Text for a field: no commas (gqrx would split there) and on one line.
std::string fieldText(std::string_view text, std::size_t& commas, std::size_t& controls) {
  std::string field = oneLine(text, controls);
  // Counts texts, not commas: "a,b,c" adds one, as the message in writeGqrxPlan says "text" or
  // "texts".
  commas += static_cast<std::size_t>(std::count(field.begin(), field.end(), ',') > 0);
  std::replace(field.begin(), field.end(), ',', ';');
  return field;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

}  // namespace

PlanFileReading readGqrxPlan(std::string_view bytes) {
  PlanMessages messages;
  std::vector<PlanEntry> entries;
  // The lines are views into bytes; readEntry copies the names and modes it keeps into strings of
  // their own.
  const std::vector<std::string_view> lines = textLines(bytes);
  entries.reserve(lines.size());  // at most an entry a line: never moved as it grows
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > kPlanLineByteLimit) {
      messages.error(i + 1, 0,
                     "a line over " + std::to_string(kPlanLineByteLimit >> 10) +
                         " KiB; no plan file writes lines that long");
      // Reading stops here, so later lines are neither read nor reported; entries already read
      // still go into the plan.
      break;
    }
    if (!isCommentOrBlank(lines[i])) readEntry(lines[i], i + 1, entries, messages);
  }
  Plan plan;
  plan.bands = bandsOfEntries(std::move(entries));
  return std::move(messages).finish(std::move(plan));
}

std::string writeGqrxPlan(const Plan& plan, std::vector<std::string>& lost) {
  std::string out;
  // oneLine matters here: a line break within the title would start a line without '#', which
  // reading would take for an entry.
  if (!plan.title.empty()) out += "# " + oneLine(plan.title) + "\n";
  if (!plan.edition.empty()) out += "# " + oneLine(plan.edition) + "\n";
  out += "# min, max, mode, step, color, name\n";
  std::size_t commas = 0;
  std::size_t controls = 0;
  // The loop names the member entries directly, which keeps a returned temporary alive until the
  // loop ends.
  for (const WrittenEntry& entry : entriesInOrder(plan).entries) {
    if (entry.segment == nullptr) continue;
    // gqrx draws each entry "name (mode)" in its colour (black where it
    // has none), so every entry is written with both.
    const Segment& s = *entry.segment;
    // Modes CW and USB are written "CW/USB". A segment without modes gets its demodulator: one
    // used for "Phone" from 7,100,000 Hz is written "LSB".
    const std::string mode = s.modes.empty() ? std::string(demodulatorOf(s)) : joined(s.modes, "/");
    out += std::to_string(s.lowerHz) + ", " + std::to_string(s.upperHz) + ", " +
           fieldText(mode, commas, controls) + ", " + std::to_string(s.stepHz) + ", " +
           colourWithAlpha(colourOf(s)) + ", " + fieldText(s.use, commas, controls) + "\n";
  }
  sayLostDetails(lost, kTitle, plan, {});
  sayBandsLost(lost, "gqrx CSV", plan);
  // An entry of no width is drawn no wider than nothing.
  sayLost(lost, "gqrx CSV shows no single frequency", countSingles(plan), "single frequency",
          "single frequencies");
  sayLost(lost, "gqrx CSV keeps no notes", plan.notes.size(), "note", "notes");
  sayLost(lost, "gqrx CSV keeps no licence classes",
          countSegments(plan, [](const Segment& s) { return !s.licenceClasses.empty(); }),
          "segment's classes", "segments' classes");
  sayLost(lost, "gqrx CSV keeps no maximum bandwidth",
          countSegments(plan, [](const Segment& s) { return s.maxBandwidthHz != 0; }),
          "segment's bandwidth", "segments' bandwidths");
  // Both counts come from fieldText, so they cover modes and uses; the title and edition are not
  // in them.
  if (controls > 0) {
    lost.push_back("gqrx CSV holds an entry a line: " + std::to_string(controls) +
                   (controls == 1 ? " text" : " texts") +
                   " with a tab or control character written with blanks");
  }
  if (commas > 0) {
    lost.push_back("gqrx CSV splits fields at commas: " + std::to_string(commas) +
                   (commas == 1 ? " text" : " texts") + " written with ';' for ','");
  }
  return out;
}

bool fitsGqrxPlan(std::string_view bytes, std::string_view fileName) {
  // Only the first entry line is looked at: no need to split the rest.
  for (std::string_view rest = bytes; !rest.empty();) {
    const std::string_view line = nextTextLine(rest);
    if (isCommentOrBlank(line)) continue;
    const std::vector<std::string_view> fields = splitFields(line, ',');
    // The first entry line settles the answer, whatever the file is called. The name counts only
    // when there is no entry line at all, as in an empty file or one of comments, and ".csv" must
    // then be in lower case.
    return fields.size() >= kFields && hertzFromInteger(fields[0]).ok() &&
           hertzFromInteger(fields[1]).ok();
  }
  return fileName.ends_with(".csv");
}

}  // namespace tavrimon::plans
