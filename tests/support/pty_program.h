// Runs a program on a pseudo-terminal, the way a user's terminal would, and
// reads what it draws into a terminal emulator. One harness for the
// end-to-end tests, the soak runs, the benchmarks and the tmux viewer: it can
// keep or only count the output, stamp every read, type while reading, run the
// program as a shell's job, and set and unset the environment.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_under_test.h"
#include "tests/support/vterm_screen.h"

namespace tavrimon::testing {

struct PtyOptions {
  std::string program = programUnderTest();  // looked up in PATH when it holds no slash
  std::vector<std::string> arguments;
  std::string term = "xterm-256color";  // "-" leaves TERM unset
  std::string locale = "C.UTF-8";       // LC_ALL
  int rows = 25;
  int columns = 80;
  // Set after TERM, LC_ALL and TAVRIMON_SOUND=off, so they may override those.
  std::map<std::string, std::string> environment;
  // Left out of the environment the program inherits.
  std::vector<std::string> unset;
  // Runs the program as a shell runs a job: in its own process group, in the
  // foreground, below a parent in the same session (so that SIGTSTP stops it,
  // which the kernel does not do to a process group without such a parent).
  bool jobControl = false;
  // Keeps every byte read in output(); off for long runs (outputBytes() still counts).
  bool keepOutput = true;
  // Stamps every read (chunks()) and leaves the parsing to parsePending(), so
  // that the emulator never holds up a read; the waits below still parse.
  // Keeps the output whatever keepOutput says.
  bool stampOutput = false;
};

// One read of the program's output: when read returned, and the offset just past it.
struct PtyChunk {
  std::chrono::steady_clock::time_point at;
  std::size_t end = 0;
};

class PtyProgram {
 public:
  using Clock = std::chrono::steady_clock;
  using Done = std::function<bool(const VtermScreen&)>;

  // What typeWhileReading saw.
  enum class Typing { Typed, WentAway, Stalled };

  explicit PtyProgram(PtyOptions options = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  // Types `bytes` in one write, as the terminal sends them for key presses;
  // returns the moment just before the write.
  Clock::time_point type(std::string_view bytes);
  // Types `bytes` of any length, reading the output meanwhile, so that a large
  // paste cannot deadlock against a program blocked on its own output. Stalled
  // when the program reads nothing from the terminal for `stall` (the terminal
  // holds several KiB typed ahead, so the program's own reading is what shows
  // it going on); WentAway when it ends or the terminal closes.
  Typing typeWhileReading(std::string_view bytes,
                          std::chrono::milliseconds stall = std::chrono::seconds(30));

  // Reads what the program draws until `done` holds or `timeout` passes.
  bool waitFor(const Done& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Waits until row `row` shows `text` somewhere.
  bool waitForText(int row, std::string_view text,
                   std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Reads for `period`, whatever comes.
  void settle(std::chrono::milliseconds period);
  void settleUntil(Clock::time_point until);

  // Waits for the program to end; returns its wait status.
  std::optional<int> waitExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // When the program was seen to end, once waitExit has seen it.
  std::optional<Clock::time_point> exitedAt() const { return exitedAt_; }

  void signal(int number);
  // Resizes the terminal and its emulator; the kernel sends the program SIGWINCH.
  void resize(int rows, int columns);
  // Closes the terminal's other side, as when a terminal window is closed.
  void hangUp();
  // With job control: waits until the program has stopped (SIGTSTP,
  // SIGSTOP); false on timeout.
  bool waitStopped(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  // Reads one chunk if one comes before `until`; false when none came or the terminal closed.
  bool readOnce(Clock::time_point until);
  // Reads whatever has come, without waiting.
  void drain();
  // Feeds the emulator the chunks read but not yet parsed, one by one; the
  // stamp of the first after which `done` holds, if one does.
  std::optional<Clock::time_point> parsePending(const Done& done = nullptr);

  // The child forked: the program, or with job control its job parent.
  pid_t pid() const { return pid_; }
  // When the program was exec'd, stamped in the child just before exec.
  Clock::time_point execAt() const { return execAt_; }
  // Bytes the program has read through read() and the like (/proc rchar):
  // here, what it took from the terminal; -1 once it is gone.
  long bytesTaken() const;
  VtermScreen& screen() { return screen_; }
  const VtermScreen& screen() const { return screen_; }
  const std::string& output() const { return output_; }
  std::uint64_t outputBytes() const { return outputBytes_; }
  const std::vector<PtyChunk>& chunks() const { return chunks_; }
  bool closed() const { return closed_; }
  // The terminal's modes now, and as they were before the program started.
  termios modes() const;
  const termios& startModes() const { return startModes_; }

 private:
  bool exited();

  PtyOptions options_;
  VtermScreen screen_;
  int master_ = -1;
  pid_t pid_ = -1;       // the child forked: the program, or with job control its job parent
  pid_t job_ = -1;       // the program itself
  int jobEvents_ = -1;   // with job control: the job parent's reports
  int exitEvents_ = -1;  // a pidfd of pid_, readable once it has ended
  std::optional<int> status_;
  std::optional<Clock::time_point> exitedAt_;
  bool closed_ = false;
  termios startModes_{};
  Clock::time_point execAt_{};
  std::string output_;
  std::uint64_t outputBytes_ = 0;
  std::vector<PtyChunk> chunks_;
  std::size_t parsed_ = 0;  // with stamped output: chunks fed to the emulator
};

// Whether two sets of terminal modes are the same in every field a program sets.
bool sameModes(const termios& a, const termios& b);

// Whether `pid` ends within `timeout`, seen without reaping it and without
// reading the terminal (which would let a program blocked on it go on).
bool endsWithin(pid_t pid, std::chrono::milliseconds timeout);

}  // namespace tavrimon::testing
