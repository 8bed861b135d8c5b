// The readers' common check: a table with a malformed line is rejected with
// a PlanReadError that names the table and that line.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bands/plan_read_error.h"
#include "bands/table_line.h"

namespace tavrimon::plans {

struct MalformedCase {
  std::string what;
  std::vector<std::string_view> lines;
  std::size_t faultyLine;  // 0-based
};

// Reads each case's lines as table `table` with `read`; expects it to fail at the faulty line.
// Cases made of _cp437 literals are kept in an array: clang 14 crashes on a vector of them.
template <typename Read>
void expectEachRejected(std::span<const MalformedCase> cases, std::string_view table, Read read) {
  for (const MalformedCase& c : cases) {
    std::vector<TableLine> lines;
    for (const std::string_view text : c.lines) lines.push_back({{table, lines.size()}, text});
    try {
      read(lines);
      ADD_FAILURE() << c.what << ": read without an error";
    } catch (const PlanReadError& error) {
      EXPECT_EQ(error.where().table, table) << c.what;
      EXPECT_EQ(error.where().index, c.faultyLine) << c.what << ": " << error.what();
      const std::string named = std::string(table) + " line " + std::to_string(c.faultyLine + 1);
      EXPECT_NE(std::string(error.what()).find(named), std::string::npos)
          << c.what << ": " << error.what();
    }
  }
}

}  // namespace tavrimon::plans
