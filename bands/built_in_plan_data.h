// The six built-in plans as constant data, already in UTF-8: written at build
// time from the screens by write_plan_data.cpp into the build tree
// (built_in_plan_data.cpp there), and made into Plans by plan_data.cpp. Each
// item carries what a built-in plan fills of plan_model.h, no more.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "bands/hertz.h"

namespace tavrimon::plans::built_in {

struct SourceData {
  std::string_view table;
  std::size_t index;
  std::size_t line;
  std::size_t column;
};

struct SegmentData {
  Hertz lowerHz;
  Hertz upperHz;
  std::string_view use;
  SourceData source;
};

struct SingleData {
  Hertz hz;
  std::string_view use;
  SourceData source;
};

struct BandData {
  std::string_view name;
  Hertz lowerHz;
  Hertz upperHz;
  std::span<const SegmentData> segments;
  std::span<const SingleData> singles;
  std::span<const std::size_t> notes;
};

struct NoteData {
  std::string_view heading;
  std::span<const std::string_view> lines;
};

struct PlanData {
  std::string_view id;
  char menuLetter;
  std::string_view title;
  std::string_view edition;
  std::span<const BandData> bands;
  std::span<const NoteData> notes;
  std::span<const std::size_t> planNotes;
};

// The six plans in the catalogue's order.
std::span<const PlanData> planData();

}  // namespace tavrimon::plans::built_in
