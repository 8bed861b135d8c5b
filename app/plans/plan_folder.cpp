/*
 * Turns the XDG environment values into a folder path and lists the plan files found there. The
 * folder functions only build a string and touch no disk; an empty one means no base was found,
 * and the listing takes it as no folder. What goes wrong while listing becomes a message beside
 * the files, so one bad entry does not hide the others.
 */
#include "app/plans/plan_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "bands/ascii_case.h"

namespace tavrimon {

namespace {

constexpr std::string_view kPlanExtensions[] = {".csv", ".json", ".xml", ".toml"};
constexpr std::string_view kEditorEndings[] = {"~", ".bak", ".swp"};

// A name with a plan's extension, and not a dot-file or an editor's file.
bool isPlanFileName(std::string_view name) {
  if (name.starts_with('.') || (name.size() > 1 && name.starts_with('#') && name.ends_with('#')))
    return false;
  for (const std::string_view ending : kEditorEndings) {
    if (endsWithIgnoringCase(name, ending)) return false;
  }
  return std::any_of(
      std::begin(kPlanExtensions), std::end(kPlanExtensions), [&](std::string_view extension) {
        return name.size() > extension.size() && endsWithIgnoringCase(name, extension);
      });
}

}  // namespace

std::string xdgProgramFolder(const char* xdgHome, const char* home, std::string_view fallback,
                             std::string_view name) {
  const std::string below = "/tavrimon/" + std::string(name);
  // A relative value falls through to HOME: "conf" with HOME "/home/u" and fallback ".config"
  // gives "/home/u/.config/tavrimon/plans".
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

PlanFolderFiles planFolderFiles(const std::string& folder) {
  PlanFolderFiles found;
  if (folder.empty()) return found;
  std::error_code failure;
  std::filesystem::directory_iterator entries(folder, failure);
  if (failure) {
    if (failure != std::errc::no_such_file_or_directory)
      found.messages.push_back(folder + ": cannot read the folder: " + failure.message());
    return found;
  }
  // A failed increment makes the iterator the end one, so the loop stops there; the files found
  // before it are kept and the failure is said after the loop.
  for (; entries != std::filesystem::directory_iterator(); entries.increment(failure)) {
    const std::filesystem::directory_entry& entry = *entries;
    const std::string name = entry.path().filename().string();
    if (!isPlanFileName(name)) continue;
    const std::string path = folder + "/" + name;
    std::error_code statFailure;
    // Follows links, so a link to a folder counts as a folder. Where the status cannot be had for
    // another reason, the entry stays listed.
    const std::filesystem::file_status target = entry.status(statFailure);
    if (target.type() == std::filesystem::file_type::not_found) {
      std::error_code linkFailure;
      const std::filesystem::path to = std::filesystem::read_symlink(entry.path(), linkFailure);
      found.messages.push_back(path + ": left out: the link leads to no file" +
                               (linkFailure ? "" : " (" + to.string() + ")"));
      continue;
    }
    if (target.type() == std::filesystem::file_type::directory) continue;
    found.files.push_back(path);
  }
  if (failure) found.messages.push_back(folder + ": cannot read the folder: " + failure.message());
  // Directory order is unspecified; sorting keeps the result the same from run to run.
  std::sort(found.files.begin(), found.files.end());
  return found;
}

std::string planFileStem(std::string_view path) {
  // Only the last extension goes: "a.b.toml" gives "a.b".
  return std::filesystem::path(path).stem().string();
}

}  // namespace tavrimon
