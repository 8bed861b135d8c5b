// What tells that a file has changed without reading it: its device, inode,
// size, and modification and change times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavrimon {

struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at `path`; none for a file that is not
// regular or cannot be looked at.
std::optional<FileStamp> planFileStamp(const std::string& path);

}  // namespace tavrimon
