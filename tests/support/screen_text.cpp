/*
 * Turns code-page-437 codes into UTF-8 through one lookup table and copies the screen model into
 * values that tests can keep. Rows and columns count from 1, and column ranges include both ends.
 */
#include "tests/support/screen_text.h"

namespace tavrimon::testing {

std::string rowText(const TextScreen& screen, int row, int first, int last) {
  std::string out;
  for (int column = first; column <= last; ++column) {
    appendUtf8(out, kCp437ToUnicode[screen.cell(row, column).code]);
  }
  return out;
}

std::string trimmedRow(const TextScreen& screen, int row) {
  std::string text = rowText(screen, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string toUtf8(std::string_view cp437) {
  std::string out;
  // Without the cast, codes from 0x80 up would be negative indexes wherever char is signed.
  for (const char c : cp437) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

// An empty range, with `last` below `first`, gives true.
bool rowHasAttribute(const TextScreen& screen, int row, int first, int last, Attribute attribute) {
  for (int column = first; column <= last; ++column) {
    if (screen.cell(row, column).attribute != attribute) return false;
  }
  return true;
}

// The result shares nothing with `screen`, so later drawing leaves it as it was.
Snapshot snapshotOf(const TextScreen& screen) {
  Snapshot shot;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    shot.rows.push_back(trimmedRow(screen, row));
    std::vector<Attribute> line;
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      line.push_back(screen.cell(row, column).attribute);
    }
    shot.attributes.push_back(std::move(line));
  }
  shot.cursorRow = screen.cursorRow();
  shot.cursorColumn = screen.cursorColumn();
  return shot;
}
}  // namespace tavrimon::testing
