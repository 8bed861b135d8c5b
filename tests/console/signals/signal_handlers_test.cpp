// The handlers' emergency restore, in a child process of its own: what a
// fault writes to the terminal when it comes while the restore is prepared.
#include "console/signals/signal_handlers.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>

namespace tavrimon {
namespace {

// Runs `child` in a forked process that writes its restore to a pipe;
// returns its wait status and the bytes it wrote.
template <typename Child>
std::pair<int, std::string> runChild(Child child) {
  int out[2];
  if (pipe(out) != 0) return {-1, ""};
  const pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    child(out[1]);
    _exit(0);
  }
  close(out[1]);
  std::string written;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    written.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return {status, written};
}

TEST(SignalHandlersTest, AFaultWritesThePreparedRestoreAndDiesOfIt) {
  const auto [status, written] = runChild([](int terminal) {
    signal_handlers::armEmergencyRestore(terminal, termios{}, "restored");
    raise(SIGBUS);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGBUS);
  EXPECT_EQ(written, "restored");
}

TEST(SignalHandlersTest, AFaultWhileTheRestoreIsRewrittenWritesNoTornCopy) {
  const std::string old(240, 'o');
  const auto [status, written] = runChild([&old](int terminal) {
    signal_handlers::armEmergencyRestore(terminal, termios{}, old);
    // New bytes, of another length, whose end lies on a page that cannot be
    // read: the copy faults part of the way through.
    const long page = sysconf(_SC_PAGESIZE);
    void* pages = mmap(nullptr, static_cast<std::size_t>(2 * page), PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) _exit(2);
    char* second = static_cast<char*>(pages) + page;
    std::fill(second - 60, second, 'N');
    mprotect(second, static_cast<std::size_t>(page), PROT_NONE);
    signal_handlers::armEmergencyRestore(terminal, termios{}, std::string_view(second - 60, 100));
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(written.empty() || written == old) << written;
}

}  // namespace
}  // namespace tavrimon
