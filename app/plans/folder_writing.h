// Writing a new plan file into the configuration folder: the folder made
// where it is missing (each missing level 0700, as the XDG base directory
// rules ask), and a file never written over.
#pragma once

#include <string>

namespace tavrimon {

// Makes `folder` and every missing folder above it, each 0700; what went
// wrong, or empty.
std::string makeFolders(const std::string& folder);

// Writes `bytes` into the new file `path` (never over one that is there, and
// never through a link), whole or not at all; what went wrong, or empty.
std::string writeNewFile(const std::string& path, const std::string& bytes);

}  // namespace tavrimon
