#include "app/plans/plan_file_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/plans/plan_cache.h"
#include "bands/files/plan_bytes.h"

namespace tavrimon {

namespace {

// Up to `limit` bytes of the file, or the errno that stopped the reading.
int readUpTo(const std::string& path, std::size_t limit, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  constexpr std::size_t kChunk = 64 * 1024;
  int failure = 0;
  while (bytes.size() < limit) {
    const std::size_t start = bytes.size();
    bytes.resize(start + std::min(kChunk, limit - start));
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
  return failure;
}

// The file read and loaded, through the cache in `cache` unless that is empty.
plans::PlanLoad readAndLoad(const std::string& path, const std::string& cache) {
  std::string bytes;
  const int failure = readUpTo(path, plans::kPlanFileByteLimit + 1, bytes);
  if (failure != 0) {
    plans::PlanLoad load;
    load.reading.messages.push_back({plans::PlanSeverity::Error, 0, 0,
                                     "cannot read it: " + std::string(std::strerror(failure))});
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
