#include "app/plans/plan_file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/plans/plan_cache.h"
#include "bands/files/plan_bytes.h"

namespace tavrimon {

namespace {

// What kind of file is not a regular one, as a message says it.
std::string_view kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

// Up to `limit` bytes of the file into `bytes`; or why it cannot be read.
// Opened without waiting, so that a FIFO or a device never holds the
// program up, and read only when it is a regular file.
std::optional<std::string> readUpTo(const std::string& path, std::size_t limit,
                                    std::string& bytes) {
  // A socket cannot be opened at all: what the path names is looked at first.
  struct stat named {};
  if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
    return std::string(kCannotReadIt) + "it is " + std::string(kindOf(named.st_mode)) +
           ", not a plan file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::string(kCannotReadIt) + std::string(std::strerror(errno));
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    const int failure = errno;
    ::close(fd);
    if (!S_ISREG(status.st_mode) && status.st_mode != 0)
      return std::string(kCannotReadIt) + "it is " + std::string(kindOf(status.st_mode)) +
             ", not a plan file";
    return std::string(kCannotReadIt) + std::string(std::strerror(failure));
  }
  constexpr std::size_t kChunk = 64 * 1024;
  // Room for the whole file, as its size says, read in one go (it may still
  // grow or shrink while it is read: past the room, in chunks), so that the
  // bytes are never moved.
  if (status.st_size > 0)
    bytes.reserve(std::min(limit, static_cast<std::size_t>(status.st_size) + 1));
  int failure = 0;
  while (bytes.size() < limit) {
    const std::size_t start = bytes.size();
    const std::size_t room = bytes.capacity() > start ? bytes.capacity() - start : kChunk;
    bytes.resize(start + std::min(room, limit - start));
    const ssize_t got = ::read(fd, bytes.data() + start, bytes.size() - start);
    if (got < 0 && errno == EINTR) {
      bytes.resize(start);
      continue;
    }
    if (got <= 0) {
      bytes.resize(start);
      if (got < 0) failure = errno;
      break;
    }
    bytes.resize(start + static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (failure != 0) return std::string(kCannotReadIt) + std::string(std::strerror(failure));
  return std::nullopt;
}

// The file read and loaded, through the cache in `cache` unless that is empty.
plans::PlanLoad readAndLoad(const std::string& path, const std::string& cache) {
  std::string bytes;
  if (std::optional<std::string> problem =
          readUpTo(path, plans::kLaidOutPlanFileByteLimit + 1, bytes)) {
    plans::PlanLoad load;
    load.reading.messages.push_back({plans::PlanSeverity::Error, 0, 0, std::move(*problem)});
    return load;
  }
  if (cache.empty() || bytes.size() > plans::kPlanFileByteLimit)
    return plans::loadPlanFile(path, bytes);
  if (std::optional<plans::PlanLoad> cached = cachedPlanLoad(cache, path, bytes))
    return std::move(*cached);
  plans::PlanLoad load = plans::loadPlanFile(path, bytes);
  storePlanLoad(cache, path, bytes, load);
  return load;
}

}  // namespace

plans::PlanLoad readPlanFile(const std::string& path) {
  return readAndLoad(path, planCacheFolderFromEnvironment());
}

plans::PlanLoad readPlanFileUncached(const std::string& path) {
  return readAndLoad(path, {});
}

}  // namespace tavrimon
