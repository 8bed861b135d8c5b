#include "app/plans/plan_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavrimon {

std::string xdgProgramFolder(const char* xdgHome, const char* home, std::string_view fallback,
                             std::string_view name) {
  const std::string below = "/tavrimon/" + std::string(name);
  if (xdgHome != nullptr && xdgHome[0] == '/') return std::string(xdgHome) + below;
  if (home != nullptr && home[0] != '\0')
    return std::string(home) + "/" + std::string(fallback) + below;
  return {};
}

std::string planFolder(const char* xdgConfigHome, const char* home) {
  return xdgProgramFolder(xdgConfigHome, home, ".config", "plans");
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
