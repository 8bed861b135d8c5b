// Reading the screen model back in tests: rows as UTF-8 text, attributes.
#pragma once

#include <string>
#include <vector>

#include "console/screen/cp437.h"
#include "console/screen/text_screen.h"

namespace tavrimon::testing {

// Columns `first` to `last` of `row` as UTF-8 text.
inline std::string rowText(const TextScreen& screen, int row, int first = 1,
                           int last = TextScreen::kColumns) {
  std::string out;
  for (int column = first; column <= last; ++column) {
    appendUtf8(out, kCp437ToUnicode[screen.cell(row, column).code]);
  }
  return out;
}

// The row as UTF-8 with its trailing blanks removed.
inline std::string trimmedRow(const TextScreen& screen, int row) {
  std::string text = rowText(screen, row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Code-page-437 bytes as UTF-8 text.
inline std::string toUtf8(std::string_view cp437) {
  std::string out;
  for (const char c : cp437) appendUtf8(out, kCp437ToUnicode[static_cast<unsigned char>(c)]);
  return out;
}

// Whether every cell of columns `first` to `last` of `row` has `attribute`.
inline bool rowHasAttribute(const TextScreen& screen, int row, int first, int last,
                            Attribute attribute) {
  for (int column = first; column <= last; ++column) {
    if (screen.cell(row, column).attribute != attribute) return false;
  }
  return true;
}

// The whole screen: 25 rows of UTF-8 text, for comparing snapshots.
struct Snapshot {
  std::vector<std::string> rows;  // 25 rows, trailing blanks removed
  std::vector<std::vector<Attribute>> attributes;
  int cursorRow = 0;
  int cursorColumn = 0;
};

inline Snapshot snapshotOf(const TextScreen& screen) {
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
