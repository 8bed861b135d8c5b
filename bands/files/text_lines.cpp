// Lines and comma-separated fields of text plan files.
#include "bands/files/text_lines.h"

#include <algorithm>

#include <string_view>
#include <vector>

namespace tavrimon::plans {

// Without a "\n" the line is all of `rest`, which is then left empty. Only one "\r" is dropped. An
// empty `rest` gives an empty line, so a caller tells the end by testing `rest` first, as
// textLines() does.
std::string_view nextTextLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return line;
}

std::vector<std::string_view> textLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) lines.push_back(nextTextLine(bytes));
  return lines;
}

std::string_view trimmedField(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// There is one field more than separators: `a,,b` gives `a`, an empty field and `b`, and an empty
// text gives one empty field. The fields are views, so the bytes must outlive them.
std::vector<std::string_view> splitFields(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  // One allocation a line, in place of one at each doubling.
  fields.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1);
  while (true) {
    const std::size_t end = text.find(separator);
    fields.push_back(trimmedField(text.substr(0, end)));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

}  // namespace tavrimon::plans
