// Writes the bash completion script to the file it is given; the build runs
// it, so the script always follows the table of options.
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/completion/bash_completion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_bash_completion FILE\n", stderr);
    return 2;
  }
  try {
    const std::string script = tavrimon::bashCompletionScript(tavrimon::programOptions());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << script;
    out.close();
    if (!out) throw std::runtime_error("cannot write the file");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "write_bash_completion: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
