// The cache of loaded plan files, $XDG_CACHE_HOME/tavrimon/plans/
// (~/.cache/tavrimon/plans/ by default): a plan file is read, checked and
// loaded once, and then taken from its entry for as long as neither the file
// nor the program has changed, so that a large plan costs little per answer.
// A cache that cannot be read or written is only a miss.
#pragma once

#include <optional>
#include <string>

#include "app/plans/plan_cache_format.h"

namespace tavrimon {

// The folder for these values of XDG_CACHE_HOME and HOME, as planFolder
// gives the configuration folder; empty when neither gives one.
std::string planCacheFolder(const char* xdgCacheHome, const char* home);
std::string planCacheFolderFromEnvironment();

// The stamp of the regular file at `path` with the running program's; none
// for a file that is not regular or cannot be looked at.
std::optional<FileStamp> planFileStamp(const std::string& path);

std::optional<plans::PlanLoad> cachedPlanLoad(const std::string& folder, const std::string& path,
                                              const FileStamp& stamp);
// Writes the entry whole (to a new file, then renamed), or not at all.
void storePlanLoad(const std::string& folder, const std::string& path, const FileStamp& stamp,
                   const plans::PlanLoad& load);

}  // namespace tavrimon
