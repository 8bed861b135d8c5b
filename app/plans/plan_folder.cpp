#include "app/plans/plan_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavrimon {

std::string planFolder(const char* xdgConfigHome, const char* home) {
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/')
    return std::string(xdgConfigHome) + "/tavrimon/plans";
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/tavrimon/plans";
  return {};
}

std::string planFolderFromEnvironment() {
  return planFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::vector<std::string> planFolderFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (folder.empty()) return files;
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.') || name.ends_with('~')) continue;
    std::error_code notRegular;
    if (!entry.is_regular_file(notRegular)) continue;
    files.push_back(folder + "/" + name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace tavrimon
