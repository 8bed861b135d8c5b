// The cache of loaded plan files, $XDG_CACHE_HOME/tavrimon/plans/
// (~/.cache/tavrimon/plans/ by default): a plan file is read, checked and
// loaded once, and then taken from its entry for as long as neither the
// file's content nor the program has changed, so that a large plan costs
// little per answer. The cache is input from anyone: its folders are made
// 0700, and a folder or entry that is not the user's own, is writable by
// others, is no regular file or is over kPlanCacheEntryByteLimit is not read.
// A cache that cannot be read or written is only a miss.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/plans/bands_wanted.h"
#include "app/plans/plan_cache_format.h"
#include "bands/files/plan_bytes.h"
#include "bands/files/plan_loader.h"

namespace tavrimon {

// An entry holds its file's bytes and the load: twice a file at the
// loader's limit. A load that would need more is not kept.
inline constexpr std::size_t kPlanCacheEntryByteLimit = 2 * plans::kPlanFileByteLimit;

// The identity of the program at `executable` (its device, inode, size and
// modification time) that its entries are made for; empty when it cannot be
// looked at.
std::string planCacheProgram(const char* executable);

// The folder for these values of XDG_CACHE_HOME and HOME, as planFolder
// gives the configuration folder; empty when neither gives one.
std::string planCacheFolder(const char* xdgCacheHome, const char* home);
std::string planCacheFolderFromEnvironment();

// The load of the file named `file` whose content is `content`, when the
// folder holds a sound entry for exactly these, with the bands `wanted`.
std::optional<plans::PlanLoad> cachedPlanLoad(const std::string& folder, std::string_view file,
                                              const PlanFileContent& content,
                                              const BandsWanted& wanted = {});
std::optional<plans::PlanLoad> cachedPlanLoad(const std::string& folder, std::string_view file,
                                              std::string_view bytes,
                                              const BandsWanted& wanted = {});
// Writes the entry whole (to a new file, then renamed), or not at all.
void storePlanLoad(const std::string& folder, std::string_view file, std::string_view bytes,
                   const plans::PlanLoad& load);

}  // namespace tavrimon
