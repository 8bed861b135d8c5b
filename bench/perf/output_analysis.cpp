/*
 * Sorts the bytes of terminal output by purpose and, separately, measures what screens cost to
 * render. breakdownOf goes through the bytes once, counting escape sequences, controls and glyphs,
 * and keeps the scrolling sequences in readable form for scrollingOf to sum up in one line.
 * renderCosts draws each screen twice, through an output kept for the whole list and through a new
 * one.
 */
#include "bench/perf/output_analysis.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "console/terminal/terminal_output.h"
#include "console/terminal/terminfo.h"

namespace tavrimon::perf {
namespace {

std::string readable(std::string_view sequence) {
  std::string text;
  for (const char c : sequence) {
    if (c == '\x1b') {
      text += "ESC ";
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

Breakdown breakdownOf(std::string_view bytes) {
  Breakdown b;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      // Skips the parameter and intermediate bytes up to the final byte, which names the sequence.
      // For ESC [ 1 2 ; 5 H starting at i = 0, j stops at 6 and the length is 7.
      std::size_t j = i + 2;
      while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x3f) ++j;
      // A sequence cut off by the end of the input has no final byte: it counts under others, with
      // its length clipped to the bytes present.
      const char final = j < bytes.size() ? bytes[j] : '\0';
      const std::size_t length = std::min(j + 1, bytes.size()) - i;
      switch (final) {
        case 'H':
        case 'f':
          b.moveBytes += length, ++b.moves;
          break;
        case 'm':
          b.sgrBytes += length, ++b.sgrs;
          break;
        case 'K':
        case 'J':
          b.eraseBytes += length, ++b.erases;
          break;
        case 'r':
        case 'S':
        case 'T':
          b.scrollBytes += length, ++b.scrolls;
          b.scrollForms.push_back(readable(bytes.substr(i, length)));
          break;
        default:
          b.otherBytes += length, ++b.others;
          break;
      }
      i += length;
    } else if (c == 0x1b) {
      // ESC ( and ESC ) are followed by a character set letter, which makes 3 bytes; other
      // sequences without a bracket are taken as 2.
      const std::size_t length =
          i + 1 < bytes.size() && (bytes[i + 1] == '(' || bytes[i + 1] == ')') ? 3 : 2;
      const char kind = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
      if (kind == 'D' || kind == 'M') {
        b.scrollBytes += length, ++b.scrolls;
        b.scrollForms.push_back(readable(bytes.substr(i, length)));
      } else {
        b.otherBytes += length, ++b.others;
      }
      i += length;
    } else if (c < 0x20 || c == 0x7f) {
      ++b.controls;
      // A line feed counts both as a control and by itself, since it can scroll the terminal
      // without an escape sequence.
      if (c == '\n') ++b.lineFeeds;
      ++i;
    } else {
      ++b.glyphBytes;
      // UTF-8 continuation bytes have the form 10xxxxxx and start no glyph: C3 A9 adds 2 to
      // glyphBytes and 1 to glyphs.
      if ((c & 0xC0) != 0x80) ++b.glyphs;
      if (c == ' ') ++b.spaces;
      ++i;
    }
  }
  return b;
}

std::string scrollingOf(const Breakdown& b) {
  if (b.scrolls == 0 && b.lineFeeds == 0) return "no scrolling";
  std::string text = "scrolls:";
  std::vector<std::pair<std::string, int>> forms;  // in the order sent
  for (const std::string& form : b.scrollForms) {
    const auto seen =
        std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.first == form; });
    if (seen == forms.end()) {
      forms.emplace_back(form, 1);
    } else {
      ++seen->second;
    }
  }
  // ESC [S sent twice and three line feeds give "scrolls: ESC [S x2, LF x3".
  for (const auto& [form, count] : forms) {
    text += " " + form + (count > 1 ? " x" + std::to_string(count) : "");
    text += ",";
  }
  if (b.lineFeeds > 0) text += " LF x" + std::to_string(b.lineFeeds) + ",";
  // Removes the last comma. There is one to remove because breakdownOf stores a form for each
  // scroll it counts, and output with neither scrolls nor line feeds has already returned.
  text.pop_back();
  return text;
}

std::vector<RenderCost> renderCosts(const std::vector<TextScreen>& screens) {
  // fromTerminfo takes no argument, so the entry has to be loaded before it is called.
  terminfo::load("xterm-256color", STDERR_FILENO);
  const TerminalCapabilities caps = TerminalCapabilities::fromTerminfo();
  // Lives across the loop, so that each diff starts from the screen rendered before it.
  TerminalOutput chain(caps, GlyphSet::utf8());
  std::vector<RenderCost> costs;
  std::string bytes;
  for (const TextScreen& screen : screens) {
    RenderCost cost;
    TextScreen next = screen;
    bytes.clear();
    chain.render(next, bytes);
    cost.diff = bytes.size();
    TerminalOutput fresh(caps, GlyphSet::utf8());
    // Copied again, so that both renders start from the same screen with its scrolls.
    next = screen;
    bytes.clear();
    fresh.render(next, bytes);
    cost.full = bytes.size();
    costs.push_back(cost);
  }
  return costs;
}

}  // namespace tavrimon::perf
