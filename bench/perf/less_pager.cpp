/*
 * Finds an executable less, writes it a temporary text and times its page turns, one space at a
 * time. lessRun takes the two paths that the other functions return, each of which is empty on
 * failure. The text stays on disk after a run, so one file can serve several.
 */
#include "bench/perf/less_pager.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bands/band_plans.h"
#include "bench/perf/pty_response.h"
#include "tests/support/screen_text.h"

namespace tavrimon::perf {

std::string findLess() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = dir + "/less";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::string writeLessText() {
  char name[] = "/tmp/tavrimon_perf_XXXXXX";
  // mkstemp fills in the X's in place, so `name` must be a writable array; the stream below
  // reopens the file by that name.
  const int fd = mkstemp(name);
  if (fd < 0) return {};
  close(fd);
  std::ofstream file(name);
  for (int copy = 0; copy < 400; ++copy) {  // more pages than any walk turns
    for (const std::string_view line : tavrimon::k70MHzPlanScreen.tables.front().lines) {
      file << tavrimon::testing::toUtf8(line) << '\n';
    }
  }
  return name;
}

std::vector<double> lessRun(const std::string& less, const std::string& file, int turns) {
  std::vector<double> times;
  PtyOptions options = stampedOptions(less, {file});
  options.environment = {{"LESSHISTFILE", "-"}};
  PtyProgram pager(std::move(options));
  awaitResponse(pager, nullptr);
  // Lets the first page finish, so that the first timed turn starts from a quiet pager.
  pager.settleUntil(Clock::now() + 300ms);
  for (int i = 0; i < turns; ++i) {
    const Clock::time_point typed = pager.type(" ");
    const Response response = awaitResponse(pager, nullptr, 2s);
    // A turn without output adds no entry, so the result can be shorter than `turns`.
    if (response.lastByte) times.push_back(millis(*response.lastByte - typed));
  }
  pager.type("q");
  pager.waitExit(2s);
  return times;
}

}  // namespace tavrimon::perf
