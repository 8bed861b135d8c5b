/*
 * Turns a plan's notes into text: noteParagraphs rebuilds paragraphs from screen lines, while
 * noteName makes the label that noteNames strings together.
 */
#include "app/answers/plan_notes.h"

#include <string_view>

#include "bands/plan_text.h"

namespace tavrimon {

namespace {

using plans::isDigit;

// Whether `line` opens an item of a list: "1)", "12.", "a)" or "- ".
bool startsItem(std::string_view line) {
  if (line.starts_with("- ")) return true;
  std::size_t digits = 0;
  while (digits < line.size() && isDigit(line[digits])) ++digits;
  const bool letter = digits == 0 && line.size() >= 2 && line[0] >= 'a' && line[0] <= 'z';
  const std::size_t mark = letter ? 1 : digits;
  if (mark == 0 || mark >= line.size()) return false;
  // A dot needs a blank after it, so "14.350 MHz" opens no item: two digits put `mark` at the dot,
  // and a 3 follows. A letter counts only with ")".
  return line[mark] == ')' ||
         (line[mark] == '.' && !letter && mark + 1 < line.size() && line[mark + 1] == ' ');
}

}  // namespace

std::vector<std::string> noteParagraphs(const plans::Note& note) {
  std::vector<std::string> paragraphs;
  bool open = false;
  for (const std::string& line : note.lines) {
    if (line.empty()) {
      open = false;
      continue;
    }
    // `open` is true only after a push, so back() below has a paragraph to extend. The lines "1)
    // a", "b", "", "c" give "1) a b" and "c".
    if (!open || startsItem(line)) {
      paragraphs.push_back(line);
      open = true;
    } else {
      paragraphs.back() += ' ';
      paragraphs.back() += line;
    }
  }
  return paragraphs;
}

// at() throws std::out_of_range for an index the plan lacks.
std::string noteName(const plans::Plan& plan, std::size_t note) {
  // The screens mark a note's heading with footnote stars ("14 MHz band **"): not its name.
  std::string_view heading = plan.notes.at(note).heading;
  while (!heading.empty() && (heading.back() == '*' || heading.back() == ' '))
    heading.remove_suffix(1);
  while (!heading.empty() && (heading.front() == '*' || heading.front() == ' '))
    heading.remove_prefix(1);
  return heading.empty() ? "note " + std::to_string(note + 1) : std::string(heading);
}

std::string noteNames(const plans::Plan& plan, const std::vector<std::size_t>& notes) {
  std::string names;
  for (std::size_t note : notes) {
    if (!names.empty()) names += "; ";
    names += noteName(plan, note);
  }
  return names;
}

}  // namespace tavrimon
