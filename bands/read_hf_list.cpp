// The reader of the HF plan's list of bands; the grammar is in the header.
#include "bands/read_hf_list.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bands/plan_read_error.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

// Reads the front of `text` as it goes, so that a row reads like its grammar.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // Returns how many blanks went by, so that a caller can insist on at least one between two
  // fields; tabs do not count.
  std::size_t skipBlanks() {
    std::size_t count = 0;
    while (!text_.empty() && text_.front() == ' ') {
      text_.remove_prefix(1);
      ++count;
    }
    return count;
  }
  std::string_view number() {
    const auto [word, rest] = splitLeadingNumber(text_);
    text_ = rest;
    return word;
  }
  bool take(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }
  std::string_view rest() const { return text_; }

 private:
  std::string_view text_;
};

// Tells headings from rows without throwing: "14   MHz Band" yields a number, blanks and the fixed
// words, and comes back as "14 MHz Band". Other lines give nullopt and are left for readHfList to
// judge.
std::optional<std::string> headingName(std::string_view text) {
  Cursor cursor(text);
  cursor.skipBlanks();
  const std::string_view number = cursor.number();
  if (number.empty() || cursor.skipBlanks() == 0) return std::nullopt;
  if (trimBlanks(cursor.rest()) != "MHz Band") return std::nullopt;
  return collapseBlanks(text);
}

void readRow(const TableLine& line, Band& band) {
  Cursor cursor(line.text);
  cursor.skipBlanks();
  const Hertz lower = kilohertzAt(line.source, cursor.number());
  // The count matters for a single frequency: "14000-14070 CW" needs no blank before the dash, but
  // "14230 SSTV" needs one before its use.
  const std::size_t blanks = cursor.skipBlanks();
  if (cursor.take('-')) {
    cursor.skipBlanks();
    const Hertz upper = kilohertzAt(line.source, cursor.number());
    // Equal edges are refused as well, so no segment of zero width reaches the band.
    if (upper <= lower) failAt(line.source, "a segment's upper edge must be above its lower");
    if (cursor.skipBlanks() == 0)
      failAt(line.source, "blanks belong between the edges and the use");
    const std::string_view use = trimBlanks(cursor.rest());
    if (use.empty()) failAt(line.source, "a segment needs its use");
    band.segments.push_back({lower, upper, std::string(use), line.source});
    return;
  }
  const std::string_view use = trimBlanks(cursor.rest());
  if (blanks == 0 || use.empty()) failAt(line.source, "a frequency needs blanks and then its use");
  band.singles.push_back({lower, std::string(use), line.source});
}

}  // namespace

std::vector<Band> readHfList(std::span<const TableLine> lines) {
  std::vector<Band> bands;
  // Grows in step with `bands`, so headings[i] belongs to bands[i].
  std::vector<SourceLine> headings;  // each band's heading, for a message about the band
  for (const TableLine& line : lines) {
    // Headings are tried first because they start with a digit too and would otherwise pass the
    // test for a row.
    if (std::optional<std::string> name = headingName(line.text)) {
      bands.emplace_back().name = std::move(*name);
      headings.push_back(line.source);
      continue;
    }
    const std::string_view text = trimBlanks(line.text);
    if (text.empty() || !isDigit(text.front())) {
      failAt(line.source, "neither a band heading nor a frequency row");
    }
    if (bands.empty()) failAt(line.source, "a frequency row before any band heading");
    readRow(line, bands.back());
  }
  // The last band is complete only once the list has been read. The test comes before spanSegments
  // because a band holding nothing but single frequencies has no segment edges to span.
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (bands[i].segments.empty()) failAt(headings[i], bands[i].name + " has no segment");
    spanSegments(bands[i]);
  }
  return bands;
}

}  // namespace tavrimon::plans
