// A loaded plan file as the bytes of its cache entry, and back. An entry
// holds what it is valid for: the program that made it, the file's name and
// the file's whole content, so that it answers only for exactly those bytes
// read by exactly that program (an edit within a file system's timestamp
// step is still seen). Its load (plan, format's name, messages) is guarded
// by a checksum, and a decoded plan gets the checks a plan file gets before
// it is used; decoding checks every length against what is left, so a cut,
// damaged or planted entry is only a miss, never a fault or a changed answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bands/files/plan_loader.h"

namespace tavrimon {

// What an entry answers for.
struct PlanCacheKey {
  std::string_view program;  // the running program's identity
  std::string_view file;     // the plan file's name as given
  std::string_view bytes;    // the plan file's content
};

std::string encodePlanLoad(const PlanCacheKey& key, const plans::PlanLoad& load);

// The load the entry holds when it was made for `key` and passes the checks;
// none for another key, another layout, or bytes that are no whole, sound entry.
std::optional<plans::PlanLoad> decodePlanLoad(std::string_view entry, const PlanCacheKey& key);
// The part of it past the key and the checksum: the load it holds, read
// from `file`, when it is whole and sound.
std::optional<plans::PlanLoad> decodePlanLoadPayload(std::string_view payload,
                                                     std::string_view file);

}  // namespace tavrimon
