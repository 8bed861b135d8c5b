/*
 * Makes a path's folders from the top down, and writes a whole file under a name not yet taken.
 * Both functions return a message on failure and an empty string on success; writeNewFile makes no
 * folder, so makeFolders has to run first where one may be missing.
 */
#include "app/plans/folder_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavrimon {

std::string makeFolders(const std::string& folder) {
  // Searching from 1 skips a leading slash: "/a/b" makes "/a", then "/a/b", where `end` is npos.
  for (std::size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string level = folder.substr(0, end);
    if (!level.empty() && ::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
      return "cannot make the folder " + level + " (" + std::strerror(errno) + ")";
    if (end == std::string::npos) break;
  }
  struct stat status {};
  // mkdir also gives EEXIST when a plain file has the name, so the last level is checked here.
  if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
    return folder + " is no folder";
  return {};
}

std::string writeNewFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return path + " is there already: edit it, or move it away first";
    return "cannot write " + path + " (" + std::strerror(errno) + ")";
  }
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Copied first, as close and unlink may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(path.c_str());
      return "cannot write " + path + " (" + why + ")";
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    const std::string why = std::strerror(errno);
    ::unlink(path.c_str());
    return "cannot write " + path + " (" + why + ")";
  }
  return {};
}

}  // namespace tavrimon
