// A plan file read from the file system and loaded: at most one byte past
// the loader's size limit is read, so that no file, however large or
// endless, is held whole; its load is kept in the plan cache (plan_cache.h)
// and taken from there while the file's content stays as it was.
#pragma once

#include <string>
#include <string_view>

#include "app/plans/bands_wanted.h"
#include "bands/files/plan_loader.h"

namespace tavrimon {

// How the one message of a file that cannot be read begins: "cannot read
// it: Permission denied", "cannot read it: it is a FIFO, not a plan file".
inline constexpr std::string_view kCannotReadIt = "cannot read it: ";

// The plan in the file at `path`, or its messages (one when it cannot be
// read: anything but a regular file is not read at all). A plan the cache
// answers for holds the bands `wanted`; one read afresh holds them all.
plans::PlanLoad readPlanFile(const std::string& path, const BandsWanted& wanted = {});
// The same, read and loaded afresh without the cache, for --check: a check
// says what the file holds, never what a cache says of it.
plans::PlanLoad readPlanFileUncached(const std::string& path);

}  // namespace tavrimon
