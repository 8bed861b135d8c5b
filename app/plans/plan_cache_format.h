// A loaded plan file as the bytes of its cache entry, and back: the load (its
// plan, its format's name, its messages) and the stamp of the file it was
// read from. Decoding checks every length against what is left, so a cut or
// damaged entry is only a miss, never a fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bands/files/plan_loader.h"

namespace tavrimon {

// What says that a file (and the program that read it) is unchanged: its
// device, inode, size, modification and change times, and the program's own
// size and modification time.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  std::uint64_t programSize = 0;
  std::int64_t programModifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

std::string encodePlanLoad(const FileStamp& stamp, const plans::PlanLoad& load);

// The load the entry holds when it was made for `stamp`; none for another
// stamp, another layout, or bytes that are no whole entry.
std::optional<plans::PlanLoad> decodePlanLoad(std::string_view bytes, const FileStamp& stamp);

}  // namespace tavrimon
