/*
 * Fills lines word by word, writing each out when the next word no longer fits.
 */
#include "app/answers/wrapped_text.h"

#include <vector>

namespace tavrimon {

namespace {

std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" counts as one.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::string wrappedText(std::string_view text, std::size_t width, std::string_view indent) {
  std::string out;
  std::string line;
  std::size_t lineWidth = 0;
  // An indent as wide as the width or wider leaves a room of 1, which puts each word on its own
  // line instead of letting the subtraction wrap around.
  const std::size_t room = width > characters(indent) ? width - characters(indent) : 1;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && text[start] == ' ') ++start;
    if (start >= text.size()) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(start, end - start);
    const std::size_t wordWidth = characters(word);
    // The 1 is the blank between words: 5 + 1 + 5 is 11, so "hello world" breaks at a room of 10.
    if (!line.empty() && lineWidth + 1 + wordWidth > room) {
      out += std::string(indent) + line + '\n';
      line.clear();
      lineWidth = 0;
    }
    if (!line.empty()) line += ' ', ++lineWidth;
    line += word;
    lineWidth += wordWidth;
    start = end;
  }
  if (!line.empty()) out += std::string(indent) + line + '\n';
  return out;
}

}  // namespace tavrimon
