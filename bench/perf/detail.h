// For diagnosis, after the table: what each page's bytes are made of, and
// each page's output bytes written to files.
#pragma once

#include <string>
#include <vector>

#include "bench/perf/walk.h"

namespace tavrimon::perf {

void printDetail(const std::vector<Press>& script, const std::vector<TextScreen>& screens,
                 const Walk& walk);
void dumpBytes(const std::string& dir, const std::vector<Press>& script, const Walk& walk);

}  // namespace tavrimon::perf
