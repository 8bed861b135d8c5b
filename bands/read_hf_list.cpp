// The reader of the HF plan's list of bands; the grammar is in the header.
#include "bands/read_hf_list.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bands/plan_read_error.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the front of `text` as it goes, so that a row reads like its grammar.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  std::size_t skipBlanks() {
    std::size_t count = 0;
    while (!text_.empty() && text_.front() == ' ') {
      text_.remove_prefix(1);
      ++count;
    }
    return count;
  }
  std::string_view number() {
    std::size_t end = 0;
    while (end < text_.size() && (isDigit(text_[end]) || text_[end] == '.')) ++end;
    const std::string_view word = text_.substr(0, end);
    text_.remove_prefix(end);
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

std::optional<std::string> headingName(std::string_view text) {
  Cursor cursor(text);
  cursor.skipBlanks();
  const std::string_view number = cursor.number();
  if (number.empty() || cursor.skipBlanks() == 0) return std::nullopt;
  if (trimBlanks(cursor.rest()) != "MHz Band") return std::nullopt;
  return collapseBlanks(text);
}

Hertz kilohertz(const TableLine& line, std::string_view word) {
  const std::optional<Hertz> hz =
      word.find('.') == std::string_view::npos ? readFrequency(word, kKilohertz) : std::nullopt;
  if (!hz) throw PlanReadError(line.source, "\"" + std::string(word) + "\" is no frequency in kHz");
  return *hz;
}

void readRow(const TableLine& line, Band& band) {
  Cursor cursor(line.text);
  cursor.skipBlanks();
  const Hertz lower = kilohertz(line, cursor.number());
  const std::size_t blanks = cursor.skipBlanks();
  if (cursor.take('-')) {
    cursor.skipBlanks();
    const Hertz upper = kilohertz(line, cursor.number());
    if (upper <= lower)
      throw PlanReadError(line.source, "a segment's upper edge must be above its lower");
    if (cursor.skipBlanks() == 0)
      throw PlanReadError(line.source, "blanks belong between the edges and the use");
    const std::string_view use = trimBlanks(cursor.rest());
    if (use.empty()) throw PlanReadError(line.source, "a segment needs its use");
    band.segments.push_back({lower, upper, std::string(use), line.source});
    return;
  }
  const std::string_view use = trimBlanks(cursor.rest());
  if (blanks == 0 || use.empty())
    throw PlanReadError(line.source, "a frequency needs blanks and then its use");
  band.singles.push_back({lower, std::string(use), line.source});
}

}  // namespace

std::vector<Band> readHfList(std::span<const TableLine> lines) {
  std::vector<Band> bands;
  for (const TableLine& line : lines) {
    if (std::optional<std::string> name = headingName(line.text)) {
      bands.emplace_back().name = std::move(*name);
      continue;
    }
    const std::string_view text = trimBlanks(line.text);
    if (text.empty() || !isDigit(text.front())) {
      throw PlanReadError(line.source, "neither a band heading nor a frequency row");
    }
    if (bands.empty()) throw PlanReadError(line.source, "a frequency row before any band heading");
    readRow(line, bands.back());
  }
  for (Band& band : bands) {
    if (band.segments.empty())
      throw PlanReadError(lines.front().source, band.name + " has no segment");
    band.lowerHz = band.segments.front().lowerHz;
    band.upperHz = band.segments.front().upperHz;
    for (const Segment& segment : band.segments) {
      band.lowerHz = std::min(band.lowerHz, segment.lowerHz);
      band.upperHz = std::max(band.upperHz, segment.upperHz);
    }
  }
  return bands;
}

}  // namespace tavrimon::plans
