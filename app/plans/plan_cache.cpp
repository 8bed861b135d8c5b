#include "app/plans/plan_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/plans/plan_folder.h"

namespace tavrimon {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The entry's name: the FNV-1a hash of the plan file's path, in hex.
std::string entryPath(const std::string& folder, const std::string& path) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : path) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return folder + "/" + name;
}

bool readWhole(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool read = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (read) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (read && done < bytes.size()) {
      const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
      read = got > 0;
      if (read) done += static_cast<std::size_t>(got);
    }
  }
  ::close(fd);
  return read;
}

}  // namespace

std::string planCacheFolder(const char* xdgCacheHome, const char* home) {
  return xdgProgramFolder(xdgCacheHome, home, ".cache", "plans");
}

std::string planCacheFolderFromEnvironment() {
  return planCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::optional<FileStamp> planFileStamp(const std::string& path) {
  struct stat file {};
  struct stat program {};
  if (::stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  if (::stat("/proc/self/exe", &program) != 0) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(file.st_dev),
                   static_cast<std::uint64_t>(file.st_ino),
                   static_cast<std::uint64_t>(file.st_size),
                   nanoseconds(file.st_mtim),
                   nanoseconds(file.st_ctim),
                   static_cast<std::uint64_t>(program.st_size),
                   nanoseconds(program.st_mtim)};
}

std::optional<plans::PlanLoad> cachedPlanLoad(const std::string& folder, const std::string& path,
                                              const FileStamp& stamp) {
  std::string bytes;
  if (folder.empty() || !readWhole(entryPath(folder, path), bytes)) return std::nullopt;
  return decodePlanLoad(bytes, stamp);
}

void storePlanLoad(const std::string& folder, const std::string& path, const FileStamp& stamp,
                   const plans::PlanLoad& load) {
  if (folder.empty()) return;
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) return;
  const std::string entry = entryPath(folder, path);
  std::string temporary = entry + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return;
  const std::string bytes = encodePlanLoad(stamp, load);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  const bool written = ::close(fd) == 0 && done == bytes.size();
  if (!written || ::rename(temporary.c_str(), entry.c_str()) != 0) ::unlink(temporary.c_str());
}

}  // namespace tavrimon
