#include "app/plans/plan_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "app/plans/descriptor.h"
#include "app/plans/plan_folder.h"

namespace tavrimon {

namespace {

// Whether what `fd` holds is the user's own and writable by no one else.
bool ownedAlone(const struct stat& status) {
  return status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The running program's identity: an entry made by another build is a miss.
std::string programIdentity() {
  return planCacheProgram("/proc/self/exe");
}

// The folder below an XDG base: the base as given (made 0700 where it is
// missing, as the base directory rules say), then "tavrimon" and "plans",
// each opened without following a link and kept only when the user's own
// and writable by no one else. Opened by descriptor, so that nobody can swap
// a folder in between the look and the use.
Descriptor openCacheFolder(const std::string& folder, bool create) {
  const std::size_t programStart = folder.rfind("/tavrimon/plans");
  if (programStart == std::string::npos || programStart == 0) return Descriptor();
  const std::string base = folder.substr(0, programStart);
  if (create) {
    for (std::size_t slash = base.find('/', 1);; slash = base.find('/', slash + 1)) {
      ::mkdir(base.substr(0, slash).c_str(), 0700);
      if (slash == std::string::npos) break;
    }
  }
  Descriptor at(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  for (const char* name : {"tavrimon", "plans"}) {
    if (!at.open()) return at;
    if (create) ::mkdirat(at.get(), name, 0700);
    Descriptor next(::openat(at.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    if (!next.open() || ::fstat(next.get(), &status) != 0 || !ownedAlone(status))
      return Descriptor();
    at = std::move(next);
  }
  return at;
}

// The entry's name: the FNV-1a hash of the plan file's name, in hex; its
// content decides whether the entry answers.
std::string entryName(std::string_view file) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

// The entry, opened when it is a regular file of the user's own, written
// by no one else, within the limit; never blocks on a FIFO or a device.
Descriptor openEntry(int folder, const std::string& name, std::uint64_t& size) {
  Descriptor fd(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  if (!fd.open() || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      !ownedAlone(status) || status.st_size <= 0 ||
      static_cast<std::uint64_t>(status.st_size) > kPlanCacheEntryByteLimit)
    return Descriptor();
  size = static_cast<std::uint64_t>(status.st_size);
  return fd;
}

// Exactly `size` bytes at `offset` of the file `fd`; false when it is cut
// short while read. Read, not mapped: a mapped file cut short by another
// process while it is read would end the program with SIGBUS.
bool readExactlyAt(int fd, std::uint64_t offset, std::size_t size, char* into) {
  for (std::size_t got = 0; got < size;) {
    const ssize_t read = ::pread(fd, into + got, size - got, static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) return false;
    got += static_cast<std::size_t>(read);
  }
  return true;
}

// Writes all of `bytes` at `offset` of the file `fd`; false when it cannot.
bool writeExactlyAt(int fd, std::uint64_t offset, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

std::string planCacheProgram(const char* executable) {
  struct stat program {};
  if (::stat(executable, &program) != 0) return {};
  return std::to_string(program.st_dev) + ":" + std::to_string(program.st_ino) + ":" +
         std::to_string(program.st_size) + ":" + std::to_string(program.st_mtim.tv_sec) + "." +
         std::to_string(program.st_mtim.tv_nsec);
}

std::string planCacheFolder(const char* xdgCacheHome, const char* home) {
  return xdgProgramFolder(xdgCacheHome, home, ".cache", "plans");
}

std::string planCacheFolderFromEnvironment() {
  return planCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

std::optional<plans::PlanLoad> cachedPlanLoad(const std::string& folder, std::string_view file,
                                              const PlanFileContent& content,
                                              const BandsWanted& wanted) {
  const Descriptor at = openCacheFolder(folder, false);
  if (!at.open()) return std::nullopt;
  std::uint64_t size = 0;
  const Descriptor fd = openEntry(at.get(), entryName(file), size);
  if (!fd.open()) return std::nullopt;
  const PlanCacheEntry entry{size, [&fd](std::uint64_t offset, std::size_t bytes, char* into) {
                               return readExactlyAt(fd.get(), offset, bytes, into);
                             }};
  return decodePlanLoad(entry, programIdentity(), file, content, wanted);
}

std::optional<plans::PlanLoad> cachedPlanLoad(const std::string& folder, std::string_view file,
                                              std::string_view bytes, const BandsWanted& wanted) {
  return cachedPlanLoad(folder, file, planFileContentOf(bytes), wanted);
}

void storePlanLoad(const std::string& folder, std::string_view file, std::string_view bytes,
                   const plans::PlanLoad& load) {
  const std::string program = programIdentity();
  const Descriptor at = openCacheFolder(folder, true);
  if (!at.open()) return;
  const std::string name = entryName(file);
  const std::string temporary = name + "." + std::to_string(::getpid()) + ".new";
  bool written = false;
  {
    const Descriptor fd(::openat(at.get(), temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.open()) return;
    // A load whose entry would pass the limit is not kept.
    written = writePlanLoad({program, file, bytes}, load,
                            [&fd](std::uint64_t offset, std::string_view piece) {
                              return offset <= kPlanCacheEntryByteLimit &&
                                     piece.size() <= kPlanCacheEntryByteLimit - offset &&
                                     writeExactlyAt(fd.get(), offset, piece);
                            });
  }
  if (!written || ::renameat(at.get(), temporary.c_str(), at.get(), name.c_str()) != 0)
    ::unlinkat(at.get(), temporary.c_str(), 0);
}

}  // namespace tavrimon
