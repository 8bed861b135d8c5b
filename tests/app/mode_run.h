// A command-line mode run on temporary files, with what it wrote and returned.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace tavrimon::testing {

struct ModeRun {
  int status;
  std::string out;
  std::string err;
};

inline std::string readBack(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// `mode` (runPlanMode, runPlanFileMode) on the command line "tavrimon ARGUMENTS...".
template <typename Mode>
ModeRun runMode(Mode mode, const std::vector<std::string>& arguments,
                OutputCharset charset = OutputCharset::Utf8) {
  std::vector<const char*> argv{"tavrimon"};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  const CommandLine line = parseCommandLine(static_cast<int>(argv.size()), argv.data());
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  const int status = mode(line, out, err, charset);
  return {status, readBack(out), readBack(err)};
}

}  // namespace tavrimon::testing
