// The classes of emission a band plan allots its segments to (CW, phone,
// data, image, AM, FM, or all of them), as a set; and the classes a segment's
// mode names stand for, as plan files write them ("CW", "USB", "FT8", ...).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavrimon::plans {

enum class ModeClass : std::uint8_t {
  Cw = 1 << 0,
  Phone = 1 << 1,
  Data = 1 << 2,
  Image = 1 << 3,
  Am = 1 << 4,
  Fm = 1 << 5,
};

// A set of classes; empty where a segment allows no emission of ours (beacons).
struct ModeClasses {
  std::uint8_t bits = 0;
  constexpr bool holds(ModeClass c) const { return (bits & static_cast<std::uint8_t>(c)) != 0; }
  constexpr ModeClasses with(ModeClass c) const {
    return {static_cast<std::uint8_t>(bits | static_cast<std::uint8_t>(c))};
  }
  constexpr bool operator==(const ModeClasses&) const = default;
};

inline constexpr ModeClasses kAllModeClasses{0x3f};

// "CW", "phone", "data", "image", "AM", "FM".
std::string_view modeClassName(ModeClass c);
// The set in words: "CW, phone", "all modes", "no mode".
std::string modeClassesText(ModeClasses classes);

// The classes that a file's mode names stand for (case-insensitive; names it
// does not know are passed over); none when it knows none of them.
std::optional<ModeClasses> classesOfModeNames(std::span<const std::string> names);

}  // namespace tavrimon::plans
