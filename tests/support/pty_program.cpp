/*
 * Runs a program on a pseudo-terminal and follows its output on an emulated screen. The
 * constructor builds everything the child needs, forks, and waits for the child to report its exec
 * moment. After that readOnce() is where output is read: it feeds the screen directly or, with
 * stamped output, queues chunks that parsePending() feeds later. The waiting methods are loops
 * around these two. With job control a small parent process sits between harness and program, so
 * pid_ is that parent and job_ the program.
 */
#include "tests/support/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "tests/support/process_launch.h"

namespace tavrimon::testing {
namespace {

using namespace std::chrono_literals;

// The environment the program gets: the inherited one less `unset` and TERM,
// then TERM, LC_ALL, TAVRIMON_SOUND=off and `environment`.
std::vector<std::string> environmentFor(const PtyOptions& options) {
  std::map<std::string, std::string> set = {{"LC_ALL", options.locale}, {"TAVRIMON_SOUND", "off"}};
  // A term of "-" leaves TERM unset, as the inherited one is dropped below either way. The
  // caller's environment is applied last and can override these defaults.
  if (options.term != "-") set["TERM"] = options.term;
  for (const auto& [name, value] : options.environment) set[name] = value;
  std::vector<std::string> dropped = options.unset;
  dropped.emplace_back("TERM");
  return environmentWith(set, dropped);
}

// What the forked child runs. Everything it needs is built before the fork,
// as a child of a process with threads may only make async-signal-safe calls.
struct ChildPlan {
  std::vector<std::string> argvTexts;
  std::vector<std::string> environment;
  std::vector<char*> argv;
  std::vector<char*> envp;
  int stampPipe = -1;  // the exec moment goes here
  int jobPipe = -1;    // with job control: the job parent's reports go here

  [[noreturn]] void exec() const {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the fatal-signal tests leave no core files
    // Taken right before the exec, so the harness can measure from program start without counting
    // the fork. steady_clock reads the same in both processes.
    const std::int64_t at = std::chrono::steady_clock::now().time_since_epoch().count();
    [[maybe_unused]] const ssize_t sent = write(stampPipe, &at, sizeof at);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  // The session's first process, standing for the shell: it starts the
  // program as a foreground job, tells the harness its pid and each stop, and
  // ends as the program ended.
  [[noreturn]] void runJobParent() const {
    // The child starts a process group of its own before the exec, which makes it a job that can
    // be stopped and signalled apart from this parent.
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      exec();
    }
    // Only the job should hold the write end now; if it died before stamping, the harness would
    // otherwise wait on this copy for as long as this parent lives.
    close(stampPipe);
    // Parent and child both set the group, so it exists whichever runs first. SIGTTOU is ignored
    // because tcsetpgrp called from a background group would otherwise stop this process.
    setpgid(job, job);
    ::signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, job);
    // The pid goes first and the "S" bytes follow; the constructor reads the pid before
    // waitStopped() reads events.
    [[maybe_unused]] ssize_t n = write(jobPipe, &job, sizeof job);
    for (;;) {
      int status = 0;
      if (waitpid(job, &status, WUNTRACED) != job) _exit(127);
      if (WIFSTOPPED(status)) {
        n = write(jobPipe, "S", 1);
        continue;
      }
      if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
      ::signal(WTERMSIG(status), SIG_DFL);
      // Dying of the same signal gives the harness the program's own wait status. The exit below
      // covers a raise that returns, for example 143 for signal 15.
      raise(WTERMSIG(status));
      _exit(128 + WTERMSIG(status));
    }
  }
};

}  // namespace

PtyProgram::PtyProgram(PtyOptions options)
    : options_(std::move(options)), screen_(options_.rows, options_.columns) {
  // Chunks are stored as end offsets into output_, so stamping needs the output kept.
  if (options_.stampOutput) options_.keepOutput = true;
  ChildPlan plan;
  plan.argvTexts.push_back(options_.program);
  plan.argvTexts.insert(plan.argvTexts.end(), options_.arguments.begin(), options_.arguments.end());
  plan.environment = environmentFor(options_);
  plan.argv = pointersTo(plan.argvTexts);
  plan.envp = pointersTo(plan.environment);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options_.rows);
  size.ws_col = static_cast<unsigned short>(options_.columns);

  // Held to the end of the constructor, because forkpty opens the master without close-on-exec and
  // the flag is set only after the fork.
  const std::lock_guard lock(forkMutex());
  int stamp[2] = {-1, -1};
  int job[2] = {-1, -1};
  if (pipe2(stamp, O_CLOEXEC) != 0) std::abort();
  if (options_.jobControl && pipe2(job, O_CLOEXEC) != 0) std::abort();
  plan.stampPipe = stamp[1];
  plan.jobPipe = job[1];
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ == 0) {
    if (options_.jobControl) plan.runJobParent();
    plan.exec();
  }
  // With the harness's own write ends closed, the reads below see end of file if the child dies
  // early instead of blocking.
  close(stamp[1]);
  if (job[1] >= 0) close(job[1]);
  if (pid_ < 0) std::abort();
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  std::int64_t at = 0;
  if (read(stamp[0], &at, sizeof at) == static_cast<ssize_t>(sizeof at))
    execAt_ = Clock::time_point(Clock::duration(at));
  close(stamp[0]);
  tcgetattr(master_, &startModes_);
  job_ = pid_;
  if (options_.jobControl) {
    jobEvents_ = job[0];
    if (read(jobEvents_, &job_, sizeof job_) != sizeof job_) job_ = pid_;
  }
  // Should this fail, the -1 is ignored by poll and waitExit() still notices the end at its 20 ms
  // intervals.
  exitEvents_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

PtyProgram::~PtyProgram() {
  // Once status_ is set the child has been reaped and its pid may belong to another process, so it
  // must not be signalled.
  if (!status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (jobEvents_ >= 0) close(jobEvents_);
  if (exitEvents_ >= 0) close(exitEvents_);
}

PtyProgram::Clock::time_point PtyProgram::type(std::string_view bytes) {
  const Clock::time_point at = Clock::now();
  [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
  return at;
}

// Writes and reads in turn, since a program blocked on a full output side would stop taking input.
// Progress means bytes accepted by the terminal or read by the program; output alone does not
// count, so a program that only prints still stalls.
PtyProgram::Typing PtyProgram::typeWhileReading(std::string_view bytes,
                                                std::chrono::milliseconds stall) {
  if (master_ < 0) return Typing::WentAway;
  const int flags = fcntl(master_, F_GETFL);
  // A blocking write could hang on a full input queue and never get back to draining. The old
  // flags are restored before returning.
  fcntl(master_, F_SETFL, flags | O_NONBLOCK);
  Typing result = Typing::Typed;
  auto progress = Clock::now();
  long taken = bytesTaken();
  while (!bytes.empty()) {
    pollfd fd{master_, POLLIN | POLLOUT, 0};
    poll(&fd, 1, 100);
    if ((fd.revents & POLLIN) != 0) drain();
    if ((fd.revents & POLLOUT) != 0) {
      const ssize_t count = write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 4096));
      if (count > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(count));
        progress = Clock::now();
      }
    }
    if ((fd.revents & (POLLHUP | POLLERR)) != 0 || exited()) {
      result = Typing::WentAway;
      break;
    }
    if (const long now = bytesTaken(); now != taken) {
      taken = now;
      progress = Clock::now();
    }
    if (Clock::now() - progress > stall) {
      result = Typing::Stalled;
      break;
    }
  }
  fcntl(master_, F_SETFL, flags);
  return result;
}

bool PtyProgram::waitFor(const Done& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  parsePending();
  while (!done(screen_)) {
    // A false return means the time is up, the output has ended or the read failed; the screen may
    // satisfy done all the same, so it is asked once more.
    if (!readOnce(deadline)) return done(screen_);
    parsePending();
  }
  return true;
}

bool PtyProgram::waitForText(int row, std::string_view text, std::chrono::milliseconds timeout) {
  return waitFor(
      [&](const VtermScreen& s) { return s.rowText(row).find(text) != std::string::npos; },
      timeout);
}

void PtyProgram::settle(std::chrono::milliseconds period) {
  settleUntil(Clock::now() + period);
}

void PtyProgram::settleUntil(Clock::time_point until) {
  while (!closed_ && Clock::now() < until) readOnce(until);
  parsePending();
}

std::optional<int> PtyProgram::waitExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!exited() && Clock::now() < deadline) {
    // The pidfd wakes the wait the moment the program ends.
    pollfd fds[] = {{exitEvents_, POLLIN, 0}, {closed_ ? -1 : master_, POLLIN, 0}};
    poll(fds, 2, 20);
    if ((fds[0].revents & POLLIN) != 0 && exited()) break;
    if (fds[1].revents != 0) readOnce(Clock::now());
  }
  // Output written just before the end can still be in the terminal, so it is collected before
  // returning.
  if (status_) settle(50ms);
  return status_;
}

bool PtyProgram::exited() {
  int status = 0;
  if (!status_ && waitpid(pid_, &status, WNOHANG) == pid_) {
    // This is the raw wait status, to be taken apart with WIFEXITED and its kin. It is kept
    // because a child can be reaped only once.
    status_ = status;
    exitedAt_ = Clock::now();
  }
  return status_.has_value();
}

void PtyProgram::resize(int rows, int columns) {
  // Output already waiting was drawn for the old size, so it is parsed before the emulator and
  // then the terminal change.
  drain();
  screen_.resize(rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProgram::signal(int number) {
  // With job control this reaches the program itself and not the parent standing for the shell.
  kill(job_, number);
}

void PtyProgram::hangUp() {
  close(master_);
  // The -1 makes later reads wait out their time instead of touching a closed descriptor.
  master_ = -1;
}

bool PtyProgram::waitStopped(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    // Reading goes on while waiting, so that a program with much to print is not held up before it
    // stops.
    readOnce(Clock::now() + 10ms);
    parsePending();
    pollfd fd{jobEvents_, POLLIN, 0};
    char event = 0;
    if (poll(&fd, 1, 0) > 0 && read(jobEvents_, &event, 1) == 1 && event == 'S') return true;
  }
  return false;
}

bool PtyProgram::readOnce(Clock::time_point until) {
  if (master_ < 0) {
    std::this_thread::sleep_until(until);
    return false;
  }
  if (closed_) return false;
  pollfd fd{master_, POLLIN, 0};
  for (;;) {
    // Rounded up, since 0.4 ms left would otherwise become a zero timeout and spin until the
    // deadline.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    const int ready = poll(&fd, 1, static_cast<int>(std::max<long long>(0, wait)));
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) return false;
    if (Clock::now() >= until) return false;
  }
  char buffer[16384];
  const ssize_t count = read(master_, buffer, sizeof buffer);
  const Clock::time_point at = Clock::now();
  if (count <= 0) {
    // The other side gone (EIO) ends the output; a read that would block does not.
    if (count == 0 || (errno != EAGAIN && errno != EINTR)) closed_ = true;
    return false;
  }
  const std::string_view bytes(buffer, static_cast<std::size_t>(count));
  outputBytes_ += bytes.size();
  if (options_.keepOutput) output_.append(bytes);
  if (options_.stampOutput) {
    // The chunk records when it was read and where it ends in output_. Parsing is left to
    // parsePending(), which keeps that work from delaying the next read.
    chunks_.push_back({at, output_.size()});
  } else {
    screen_.feed(bytes);
  }
  return true;
}

void PtyProgram::drain() {
  while (master_ >= 0 && !closed_) {
    pollfd fd{master_, POLLIN, 0};
    if (poll(&fd, 1, 0) <= 0 || (fd.revents & (POLLIN | POLLHUP)) == 0) break;
    if (!readOnce(Clock::now())) break;
  }
  parsePending();
}

// Feeds each queued chunk once and returns the read time of the first after which done holds, or
// nothing. With ends at 100 and 250, the second chunk is bytes 100 to 249. Chunks after the match
// are still fed, so the screen ends up current.
std::optional<PtyProgram::Clock::time_point> PtyProgram::parsePending(const Done& done) {
  std::optional<Clock::time_point> at;
  while (parsed_ < chunks_.size()) {
    const std::size_t begin = parsed_ == 0 ? 0 : chunks_[parsed_ - 1].end;
    screen_.feed(std::string_view(output_).substr(begin, chunks_[parsed_].end - begin));
    if (!at && done && done(screen_)) at = chunks_[parsed_].at;
    ++parsed_;
  }
  return at;
}

// rchar counts the bytes the program has read by system calls from any descriptor, so a rise shows
// it is still reading. The result is -1 when the figure cannot be read.
long PtyProgram::bytesTaken() const {
  std::ifstream io("/proc/" + std::to_string(job_) + "/io");
  for (std::string line; std::getline(io, line);) {
    if (line.starts_with("rchar:")) return std::atol(line.c_str() + 6);
  }
  return -1;
}

termios PtyProgram::modes() const {
  termios now{};
  tcgetattr(master_, &now);
  return now;
}

bool sameModes(const termios& a, const termios& b) {
  // Compares the four flag words and the control characters; line speeds are left out.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

bool endsWithin(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    siginfo_t info{};
    // WNOWAIT leaves the child unreaped, so its status can still be collected later. With WNOHANG
    // the call also succeeds when nothing has ended; si_pid then stays 0, which is why it is
    // compared. Even a zero timeout gets one check.
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace tavrimon::testing
