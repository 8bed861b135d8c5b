// Runs the built program on a pseudo-terminal, the way a user's terminal
// would, and reads what it draws into a terminal emulator.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/vterm_screen.h"

namespace tavrimon::testing {

struct PtyOptions {
  std::string program = TAVRIMON_BINARY;
  std::vector<std::string> arguments;
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";
  int rows = 25;
  int columns = 80;
  std::map<std::string, std::string> environment;
  // Runs the program as a shell runs a job: in its own process group, in the
  // foreground, below a parent in the same session (so that SIGTSTP stops it,
  // which the kernel does not do to a process group without such a parent).
  bool jobControl = false;
};

class PtyProgram {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PtyProgram(PtyOptions options = {})
      : options_(std::move(options)), screen_(options_.rows, options_.columns) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options_.rows);
    size.ws_col = static_cast<unsigned short>(options_.columns);
    int jobPipe[2] = {-1, -1};
    if (options_.jobControl && pipe(jobPipe) != 0) jobPipe[0] = jobPipe[1] = -1;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (options_.jobControl) runJobParent(jobPipe);
      runChild();
    }
    tcgetattr(master_, &startModes_);
    job_ = pid_;
    if (options_.jobControl) {
      close(jobPipe[1]);
      jobEvents_ = jobPipe[0];
      if (read(jobEvents_, &job_, sizeof job_) != sizeof job_) job_ = pid_;
    }
  }
  ~PtyProgram() {
    if (!status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (jobEvents_ >= 0) close(jobEvents_);
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Types `bytes` as the terminal would send them for key presses.
  void type(std::string_view bytes) {
    [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
  }

  // Reads what the program draws until `done` holds or `timeout` passes.
  bool waitFor(const std::function<bool(const VtermScreen&)>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + timeout;
    while (!done(screen_)) {
      if (!readFor(deadline - Clock::now())) return done(screen_);
    }
    return true;
  }
  // Waits until row `row` shows `text` somewhere.
  bool waitForText(int row, std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    return waitFor(
        [&](const VtermScreen& s) { return s.rowText(row).find(text) != std::string::npos; },
        timeout);
  }
  // Reads for `period`, whatever comes.
  void settle(std::chrono::milliseconds period) {
    const auto deadline = Clock::now() + period;
    while (Clock::now() < deadline && readFor(deadline - Clock::now())) {
    }
  }

  // Waits for the program to end; returns its wait status.
  std::optional<int> waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = Clock::now() + timeout;
    while (!status_ && Clock::now() < deadline) {
      readFor(std::chrono::milliseconds(20));
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    }
    if (status_) settle(std::chrono::milliseconds(50));
    return status_;
  }

  void signal(int number) { kill(job_, number); }
  // Closes the terminal's other side, as when a terminal window is closed.
  void hangUp() {
    close(master_);
    master_ = -1;
  }
  // With job control: waits until the program has stopped (SIGTSTP,
  // SIGSTOP); false on timeout.
  bool waitStopped(std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
      readFor(std::chrono::milliseconds(10));
      pollfd fd{jobEvents_, POLLIN, 0};
      char event = 0;
      if (poll(&fd, 1, 0) > 0 && read(jobEvents_, &event, 1) == 1 && event == 'S') return true;
    }
    return false;
  }
  pid_t pid() const { return pid_; }
  VtermScreen& screen() { return screen_; }
  const std::string& output() const { return output_; }
  // The terminal's modes now, and as they were before the program started.
  termios modes() const {
    termios now{};
    tcgetattr(master_, &now);
    return now;
  }
  const termios& startModes() const { return startModes_; }

 private:
  [[noreturn]] void runChild() {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the fatal-signal tests leave no core files
    setenv("TERM", options_.term.c_str(), 1);
    if (options_.term == "-") unsetenv("TERM");
    setenv("LC_ALL", options_.locale.c_str(), 1);
    setenv("TAVRIMON_SOUND", "off", 1);
    for (const auto& [name, value] : options_.environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(options_.program.c_str())};
    for (const std::string& argument : options_.arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The session's first process, standing for the shell: it starts the
  // program as a foreground job, tells the test its pid and each stop, and
  // ends as the program ended.
  [[noreturn]] void runJobParent(const int jobPipe[2]) {
    close(jobPipe[0]);
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      runChild();
    }
    setpgid(job, job);
    ::signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, job);
    [[maybe_unused]] ssize_t n = write(jobPipe[1], &job, sizeof job);
    for (;;) {
      int status = 0;
      if (waitpid(job, &status, WUNTRACED) != job) _exit(127);
      if (WIFSTOPPED(status)) {
        n = write(jobPipe[1], "S", 1);
        continue;
      }
      if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
      ::signal(WTERMSIG(status), SIG_DFL);
      raise(WTERMSIG(status));
      _exit(128 + WTERMSIG(status));
    }
  }
  // Reads one batch of output within `wait`; false when nothing came.
  bool readFor(Clock::duration wait) {
    if (master_ < 0) {
      std::this_thread::sleep_for(wait);
      return false;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(std::max<long long>(0, ms))) <= 0) return false;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(count));
    screen_.feed({buffer, static_cast<std::size_t>(count)});
    return true;
  }

  PtyOptions options_;
  VtermScreen screen_;
  int master_ = -1;
  pid_t pid_ = -1;
  pid_t job_ = -1;      // the program itself: pid_, or its job parent's child
  int jobEvents_ = -1;  // with job control: the job parent's reports
  std::optional<int> status_;
  termios startModes_{};
  std::string output_;
};

// Whether two sets of terminal modes are the same in every field a program sets.
inline bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace tavrimon::testing
