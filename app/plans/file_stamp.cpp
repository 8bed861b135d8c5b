/*
 * Builds a file's stamp from a single stat call, with both times as whole nanoseconds.
 */
#include "app/plans/file_stamp.h"

#include <sys/stat.h>

namespace tavrimon {

namespace {

// 2 s and 5 ns give 2000000005.
std::int64_t nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileStamp> planFileStamp(const std::string& path) {
  struct stat file {};
  // stat follows links, so a link to a regular file gives its target's stamp.
  if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(file.st_dev), static_cast<std::uint64_t>(file.st_ino),
                   static_cast<std::uint64_t>(file.st_size), nanoseconds(file.st_mtim),
                   nanoseconds(file.st_ctim)};
}

}  // namespace tavrimon
