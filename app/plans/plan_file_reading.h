// A plan file read from the file system and loaded: at most one byte past
// the loader's size limit is read, so that no file, however large or
// endless, is held whole; a regular file's load is kept in the plan cache
// (plan_cache.h) and taken from there while the file stays as it was.
#pragma once

#include <string>

#include "bands/files/plan_loader.h"

namespace tavrimon {

// The plan in the file at `path`, or its messages (one when it cannot be read).
plans::PlanLoad readPlanFile(const std::string& path);

}  // namespace tavrimon
