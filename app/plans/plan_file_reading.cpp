#include "app/plans/plan_file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/plans/descriptor.h"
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

// An open plan file, closed when it goes.
struct OpenPlanFile {
  Descriptor fd;
  std::uint64_t size = 0;  // as the file system says when it is opened
};

// Opens the file at `path` into `file`; or says why it cannot be read.
// Opened without waiting, so that a FIFO or a device never holds the
// program up, and kept only when it is a regular file.
std::optional<std::string> openPlanFile(const std::string& path, OpenPlanFile& file) {
  // A socket cannot be opened at all: what the path names is looked at first.
  struct stat named {};
  if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
    return std::string(kCannotReadIt) + "it is " + std::string(kindOf(named.st_mode)) +
           ", not a plan file";
  file.fd = Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.fd.open()) return std::string(kCannotReadIt) + std::string(std::strerror(errno));
  struct stat status {};
  if (::fstat(file.fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    const int failure = errno;
    if (!S_ISREG(status.st_mode) && status.st_mode != 0)
      return std::string(kCannotReadIt) + "it is " + std::string(kindOf(status.st_mode)) +
             ", not a plan file";
    return std::string(kCannotReadIt) + std::string(std::strerror(failure));
  }
  file.size = status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
  return std::nullopt;
}

// Up to `limit` bytes of the open file, from where it stands, into `bytes`;
// or why they cannot be read. Room for the whole file, as its size says, is
// taken at once (it may still grow or shrink while it is read: past the
// room, in chunks), so that the bytes are never moved.
std::optional<std::string> readUpTo(const OpenPlanFile& file, std::size_t limit,
                                    std::string& bytes) {
  constexpr std::size_t kChunk = 64 * 1024;
  if (file.size > 0) bytes.reserve(std::min<std::uint64_t>(limit, file.size + 1));
  while (bytes.size() < limit) {
    const std::size_t start = bytes.size();
    const std::size_t room = bytes.capacity() > start ? bytes.capacity() - start : kChunk;
    bytes.resize(start + std::min(room, limit - start));
    const ssize_t got = ::read(file.fd.get(), bytes.data() + start, bytes.size() - start);
    if (got < 0 && errno == EINTR) {
      bytes.resize(start);
      continue;
    }
    if (got <= 0) {
      bytes.resize(start);
      if (got < 0) return std::string(kCannotReadIt) + std::string(std::strerror(errno));
      break;
    }
    bytes.resize(start + static_cast<std::size_t>(got));
  }
  return std::nullopt;
}

// The open file's content as the plan cache compares it, read from where it
// stands a piece at a time, so that a file the cache answers for is never
// held whole.
PlanFileContent contentOf(const OpenPlanFile& file) {
  return {file.size, [fd = file.fd.get()](char* into, std::size_t size) -> std::size_t {
            for (;;) {
              const ssize_t got = ::read(fd, into, size);
              if (got < 0 && errno == EINTR) continue;
              return got > 0 ? static_cast<std::size_t>(got) : 0;
            }
          }};
}

plans::PlanLoad unreadableLoad(std::string problem) {
  plans::PlanLoad load;
  load.reading.messages.push_back({plans::PlanSeverity::Error, 0, 0, std::move(problem)});
  return load;
}

// The file read and loaded, through the cache in `cache` unless that is
// empty: the cache is asked first, and only on a miss is the file read whole.
plans::PlanLoad readAndLoad(const std::string& path, const std::string& cache,
                            const BandsWanted& wanted) {
  OpenPlanFile file;
  if (std::optional<std::string> problem = openPlanFile(path, file))
    return unreadableLoad(std::move(*problem));
  const bool cached = !cache.empty() && file.size <= plans::kPlanFileByteLimit;
  if (cached) {
    if (std::optional<plans::PlanLoad> load = cachedPlanLoad(cache, path, contentOf(file), wanted))
      return std::move(*load);
    if (::lseek(file.fd.get(), 0, SEEK_SET) != 0)
      return unreadableLoad(std::string(kCannotReadIt) + std::string(std::strerror(errno)));
  }
  std::string bytes;
  if (std::optional<std::string> problem =
          readUpTo(file, plans::kLaidOutPlanFileByteLimit + 1, bytes))
    return unreadableLoad(std::move(*problem));
  plans::PlanLoad load = plans::loadPlanFile(path, bytes);
  if (cached && bytes.size() <= plans::kPlanFileByteLimit) storePlanLoad(cache, path, bytes, load);
  return load;
}

}  // namespace

plans::PlanLoad readPlanFile(const std::string& path, const BandsWanted& wanted) {
  return readAndLoad(path, planCacheFolderFromEnvironment(), wanted);
}

plans::PlanLoad readPlanFileUncached(const std::string& path) {
  return readAndLoad(path, {}, {});
}

}  // namespace tavrimon
