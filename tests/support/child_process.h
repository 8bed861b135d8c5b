// A program started as a child process, without a terminal: its standard
// streams each inherited, piped back, on /dev/null, closed or on /dev/full;
// what comes through the pipes read while it runs; killed and reaped if still
// there at the end. runCommand runs one to its end.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavrimon::testing {

// Where one of the child's standard streams goes.
enum class Stream {
  Inherit,  // as this process has it
  Pipe,     // (output streams) read back into out() and err()
  Null,     // /dev/null
  Closed,   // no descriptor at all
  Full,     // (output streams) /dev/full, where every write fails
};

struct ProcessOptions {
  std::map<std::string, std::string> environment;  // set over what the child inherits
  std::vector<std::string> unset;                  // left out of what it inherits
  Stream input = Stream::Inherit;
  Stream output = Stream::Pipe;
  Stream errors = Stream::Pipe;
};

class ChildProcess {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts `argv` (its first word looked up in PATH when it holds no slash).
  explicit ChildProcess(std::vector<std::string> argv, ProcessOptions options = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Reads the pipes until `done` holds or `within` has passed; false on the latter.
  bool readUntil(const std::function<bool()>& done, std::chrono::milliseconds within);
  // Reads for `span`, whatever comes.
  void readFor(std::chrono::milliseconds span);
  // Reads until every pipe has closed: the child, and all it started, let go of them.
  void readToEnd();

  // Waits up to `within` for the child to end; its wait status, or nothing
  // while it still runs.
  std::optional<int> waitExit(std::chrono::milliseconds within);
  // Waits for the child to end and reaps it; its wait status, or -1 when
  // there was none. `peakKiB`, when given, gets its peak resident memory.
  int reap(long* peakKiB = nullptr);
  // Whether the child has ended, seen without reaping it.
  bool ended() const;
  // Sends the child `number`, while it has not been reaped.
  void signal(int number);

  const std::string& out() const { return out_; }
  const std::string& err() const { return err_; }
  std::vector<std::string> outLines() const;
  std::vector<std::string> errLines() const;

 private:
  // Reads what has come on the pipes, waiting up to `wait` for something.
  void readSome(std::chrono::milliseconds wait);

  pid_t pid_ = -1;    // -1 once reaped
  int outPipe_ = -1;  // -1 when not piped, or closed at its end
  int errPipe_ = -1;
  std::string out_;
  std::string err_;
};

// A command run to its end.
struct CommandResult {
  int waitStatus = -1;  // as waitpid reports it; -1 when it could not be run
  std::string out;      // with Stream::Pipe
  std::string err;
  long peakKiB = 0;  // its peak resident memory

  // The exit status, or -1 when it did not exit normally.
  int exitStatus() const;
};

CommandResult runCommand(const std::vector<std::string>& argv, const ProcessOptions& options = {});

}  // namespace tavrimon::testing
