/*
 * Forks and execs a program with each standard stream placed as asked, and gathers what comes
 * through its output pipes into strings. The reading methods all go through readSome, which closes
 * a pipe at its end and marks it -1. waitExit and reap collect the status and set pid_ to -1,
 * after which neither signal nor the destructor touches a process id the system may have given to
 * another process. runCommand reads to the end before it reaps, since a child blocked on a full
 * pipe would never exit.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "tests/support/process_launch.h"

namespace tavrimon::testing {
namespace {

using namespace std::chrono_literals;

// Points the child's descriptor `fd` where `stream` says; `pipeEnd` is the
// pipe's writing end for Stream::Pipe. Async-signal-safe: run between fork and exec.
void place(int fd, Stream stream, int pipeEnd) {
  switch (stream) {
    case Stream::Inherit:
      break;
    case Stream::Pipe:
      dup2(pipeEnd, fd);
      break;
    case Stream::Null:
    case Stream::Full: {
      const int file = open(stream == Stream::Null ? "/dev/null" : "/dev/full",
                            fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
      // If this process had `fd` closed, open can return that very number; closing it then would
      // undo the placing.
      if (file != fd) {
        dup2(file, fd);
        close(file);
      }
      break;
    }
    case Stream::Closed:
      close(fd);
      break;
  }
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) found.push_back(line);
  return found;
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, ProcessOptions options) {
  // Built before the fork: allocating in the child of a threaded process could hang on a lock some
  // other thread held.
  std::vector<std::string> environment = environmentWith(options.environment, options.unset);
  const std::vector<char*> args = pointersTo(argv);
  const std::vector<char*> envp = pointersTo(environment);
  int outEnds[2] = {-1, -1};
  int errEnds[2] = {-1, -1};
  const std::lock_guard lock(forkMutex());
  if (options.output == Stream::Pipe && pipe2(outEnds, O_CLOEXEC) != 0) return;
  if (options.errors == Stream::Pipe && pipe2(errEnds, O_CLOEXEC) != 0) {
    close(outEnds[0]);
    close(outEnds[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    place(STDIN_FILENO, options.input, -1);
    place(STDOUT_FILENO, options.output, outEnds[1]);
    place(STDERR_FILENO, options.errors, errEnds[1]);
    execvpe(args[0], args.data(), envp.data());
    _exit(127);
  }
  // The writing ends must go here, or the pipes would never reach their end and readToEnd would
  // not return.
  for (int* ends : {outEnds, errEnds}) {
    if (ends[1] >= 0) close(ends[1]);
    if (pid_ < 0 && ends[0] >= 0) close(ends[0]);
  }
  if (pid_ < 0) return;
  outPipe_ = outEnds[0];
  errPipe_ = errEnds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (outPipe_ >= 0) close(outPipe_);
  if (errPipe_ >= 0) close(errPipe_);
}

void ChildProcess::readSome(std::chrono::milliseconds wait) {
  // poll skips negative descriptors, so a closed pipe keeps its slot and index i fits all three
  // arrays.
  pollfd fds[] = {{outPipe_, POLLIN, 0}, {errPipe_, POLLIN, 0}};
  int* pipes[] = {&outPipe_, &errPipe_};
  std::string* sinks[] = {&out_, &err_};
  if (outPipe_ < 0 && errPipe_ < 0) {
    std::this_thread::sleep_for(wait);
    return;
  }
  if (poll(fds, 2, static_cast<int>(wait.count())) <= 0) return;
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd < 0 || fds[i].revents == 0) continue;
    char buffer[8192];
    const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
    if (got > 0) {
      sinks[i]->append(buffer, static_cast<std::size_t>(got));
    } else {
      close(*pipes[i]);
      *pipes[i] = -1;
    }
  }
}

bool ChildProcess::readUntil(const std::function<bool()>& done, std::chrono::milliseconds within) {
  const Clock::time_point until = Clock::now() + within;
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    // `left` is cut to whole milliseconds, so 0.7 ms remaining counts as 0 and ends the wait;
    // `done` has been asked at least once even when `within` is zero.
    if (left <= 0ms) return false;
    readSome(left);
  }
  return true;
}

void ChildProcess::readFor(std::chrono::milliseconds span) {
  readUntil([] { return false; }, span);
}

void ChildProcess::readToEnd() {
  while (outPipe_ >= 0 || errPipe_ >= 0) readSome(-1ms);
}

std::optional<int> ChildProcess::waitExit(std::chrono::milliseconds within) {
  const Clock::time_point until = Clock::now() + within;
  // Asks once even for a zero wait. The pipes are not read meanwhile, so a child stuck on a full
  // one keeps running until time is up.
  do {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return status;
    }
    std::this_thread::sleep_for(5ms);
  } while (Clock::now() < until);
  return std::nullopt;
}

int ChildProcess::reap(long* peakKiB) {
  if (pid_ <= 0) return -1;
  int status = 0;
  rusage usage{};
  const pid_t reaped = wait4(pid_, &status, 0, &usage);
  pid_ = -1;
  if (reaped <= 0) return -1;
  if (peakKiB != nullptr) *peakKiB = usage.ru_maxrss;
  return status;
}

bool ChildProcess::ended() const {
  siginfo_t info{};
  // WNOWAIT leaves the status for reap; waitid also returns 0 when nothing has ended, with si_pid
  // left at 0, hence the comparison.
  return pid_ <= 0 ||
         (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
          info.si_pid == pid_);
}

void ChildProcess::signal(int number) {
  if (pid_ > 0) kill(pid_, number);
}

std::vector<std::string> ChildProcess::outLines() const {
  return linesOf(out_);
}

std::vector<std::string> ChildProcess::errLines() const {
  return linesOf(err_);
}

int CommandResult::exitStatus() const {
  // A child that exits with 3 has wait status 768, giving 3; a killed one, or a waitStatus of -1,
  // gives -1.
  return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

CommandResult runCommand(const std::vector<std::string>& argv, const ProcessOptions& options) {
  ChildProcess child(argv, options);
  child.readToEnd();
  CommandResult result;
  result.waitStatus = child.reap(&result.peakKiB);
  result.out = child.out();
  result.err = child.err();
  return result;
}

}  // namespace tavrimon::testing
