// A loaded plan file as the bytes of its cache entry, and back. An entry
// holds what it is valid for: the program that made it, the file's name and
// the file's whole content, so that it answers only for exactly those bytes
// read by exactly that program (an edit within a file system's timestamp
// step is still seen). Its load follows in parts, each guarded by a
// checksum: the format's name, the messages and the plan without its bands;
// an index of the bands' edges; then the bands one by one. A reader that
// wants only some bands (bands_wanted.h) reads the index and those bands
// alone, so that an answer from a large plan costs little more than
// comparing its file. A decoded plan gets the checks a plan file gets before
// it is used; decoding checks every length against what is left, so a cut,
// damaged or planted entry is only a miss, never a fault or a changed answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/plans/bands_wanted.h"
#include "bands/files/plan_loader.h"

namespace tavrimon {

// What an entry answers for.
struct PlanCacheKey {
  std::string_view program;  // the running program's identity
  std::string_view file;     // the plan file's name as given
  std::string_view bytes;    // the plan file's content
};

// Where an entry is written: `writeAt` puts `bytes` at `offset` (the
// index is written last, into room left for it), or says it cannot.
using PlanCacheEntryWriter = std::function<bool(std::uint64_t offset, std::string_view bytes)>;

// Writes the entry for `key` holding `load` a piece at a time, so that a
// large one is never held whole; false when a piece could not be written.
bool writePlanLoad(const PlanCacheKey& key, const plans::PlanLoad& load,
                   const PlanCacheEntryWriter& writeAt);
// The same entry as one string.
std::string encodePlanLoad(const PlanCacheKey& key, const plans::PlanLoad& load);

// An entry read where it is asked: `readAt` fills exactly `size` bytes from
// `offset` into `into`, or says it cannot.
struct PlanCacheEntry {
  std::uint64_t size = 0;
  std::function<bool(std::uint64_t offset, std::size_t size, char* into)> readAt;
};

// A plan file's content, as its size says and as read from its start a
// piece at a time: `read` fills up to `size` bytes and says how many, 0 at
// its end (or when it cannot).
struct PlanFileContent {
  std::uint64_t size = 0;
  std::function<std::size_t(char* into, std::size_t size)> read;
};

// The load the entry holds when it was made by `program` for `file` with
// this content and passes the checks, with the bands `wanted`; none for
// another key, another layout, or bytes that are no whole, sound entry.
std::optional<plans::PlanLoad> decodePlanLoad(const PlanCacheEntry& entry, std::string_view program,
                                              std::string_view file, const PlanFileContent& content,
                                              const BandsWanted& wanted = {});
// The same for an entry and a key held in memory.
std::optional<plans::PlanLoad> decodePlanLoad(std::string_view entry, const PlanCacheKey& key,
                                              const BandsWanted& wanted = {});
// The part of an entry past the file's content, its checksums not checked
// (for the fuzzer, which would seldom make them right): the load it holds,
// read from `file`, when it is whole and sound.
std::optional<plans::PlanLoad> decodePlanLoadPayload(std::string_view payload,
                                                     std::string_view file,
                                                     const BandsWanted& wanted = {});

// A plan file's content held in memory, as decodePlanLoad reads it.
PlanFileContent planFileContentOf(std::string_view bytes);

}  // namespace tavrimon
