// Reading the screen model back in tests: rows as UTF-8 text, attributes.
#pragma once

#include <string>
#include <vector>

#include "console/screen/cp437.h"
#include "console/screen/text_screen.h"

namespace tavrimon::testing {

// Columns `first` to `last` of `row` as UTF-8 text.
std::string rowText(const TextScreen& screen, int row, int first = 1,
                    int last = TextScreen::kColumns);

// The row as UTF-8 with its trailing blanks removed.
std::string trimmedRow(const TextScreen& screen, int row);

// Code-page-437 bytes as UTF-8 text.
std::string toUtf8(std::string_view cp437);

// Whether every cell of columns `first` to `last` of `row` has `attribute`.
bool rowHasAttribute(const TextScreen& screen, int row, int first, int last, Attribute attribute);

// The whole screen: 25 rows of UTF-8 text, for comparing snapshots.
struct Snapshot {
  std::vector<std::string> rows;  // 25 rows, trailing blanks removed
  std::vector<std::vector<Attribute>> attributes;
  int cursorRow = 0;
  int cursorColumn = 0;
};

Snapshot snapshotOf(const TextScreen& screen);

}  // namespace tavrimon::testing
