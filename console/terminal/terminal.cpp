#include "console/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/keys/terminal_family.h"
#include "console/screen/utf8_locale.h"
#include "console/signals/signal_handlers.h"
#include "console/terminal/terminfo.h"

namespace tavrimon {

namespace {

constexpr std::chrono::milliseconds kDefaultEscapeDelay{25};

// The terminal type, checked against terminfo; throws when it will not do.
std::string loadTerminalType() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    throw TerminalUnavailable(
        "needs a terminal: standard input and output must both be a terminal");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnavailable("needs a terminal type: TERM is not set");
  }
  if (!terminfo::load(term, STDOUT_FILENO)) {
    throw TerminalUnavailable(std::string("needs a terminal type that terminfo knows; TERM=") +
                              term + " is unknown");
  }
  if (terminfo::string("cup").empty()) {
    throw TerminalUnavailable(std::string("needs a full-screen terminal; TERM=") + term +
                              " cannot place the cursor");
  }
  return term;
}

// The escape delay in milliseconds from ESCDELAY, as curses programs read it.
std::chrono::milliseconds escapeDelay() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kDefaultEscapeDelay;
  return std::chrono::milliseconds(std::clamp(std::atoi(text), 1, 1000));
}

// The output for the terminal that setupterm has loaded.
TerminalOutput outputFor(bool utf8) {
  TerminalCapabilities caps = TerminalCapabilities::fromTerminfo();
  GlyphSet glyphs = utf8 ? GlyphSet::utf8() : GlyphSet::lineDrawing(caps.lineDrawingMap);
  return TerminalOutput(std::move(caps), std::move(glyphs));
}

// Raw input: every key byte as typed, no echo, no line editing, and no key
// that stops or interrupts the program; a break gives nothing.
termios rawModeOf(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
  mode.c_iflag |= IGNBRK;
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  return mode;
}

// The terminal on standard output opened again, as a descriptor of its own
// that does not block (standard output's flags are shared with the shell and
// stay as they are); -1 when it cannot be.
int openOutputWithoutBlocking() {
  const int fd = open("/proc/self/fd/1", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat opened {};
  struct stat standard {};
  if (fstat(fd, &opened) == 0 && fstat(STDOUT_FILENO, &standard) == 0 && S_ISCHR(opened.st_mode) &&
      opened.st_rdev == standard.st_rdev) {
    return fd;
  }
  close(fd);
  return -1;
}

// Both sets of events in one.
SignalEventsPending merged(const SignalEventsPending& first, const SignalEventsPending& then) {
  return {first.resized || then.resized, first.suspend != 0 ? first.suspend : then.suspend,
          first.continued || then.continued,
          first.terminate != 0 ? first.terminate : then.terminate};
}

bool anyEvent(const SignalEventsPending& events) {
  return events.resized || events.suspend != 0 || events.continued || events.terminate != 0;
}

}  // namespace

Terminal::Terminal(CellScreen& screen)
    : screen_(screen),
      keyOptions_{terminalFamilyOf(loadTerminalType()), localeIsUtf8(), escapeDelay()},
      output_(outputFor(keyOptions_.utf8)) {
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) {
    throw TerminalUnavailable("needs a terminal: cannot read the terminal's modes");
  }
  signal_handlers::install();
  const int ownOutput = openOutputWithoutBlocking();
  outputFd_ = ownOutput >= 0 ? ownOutput : STDOUT_FILENO;
  quietenStandardError();
  updateSize();
  takeOver();
}

Terminal::~Terminal() {
  // Asked to end, the program shows nothing more: it hands back at once.
  if (signal_handlers::events().terminationSignal() == 0) {
    try {
      present();
    } catch (const ProgramInterrupted&) {
      // The terminal went away, or the program was asked to end meanwhile.
    }
  }
  handBack(screen_.cursorRow(), screen_.cursorColumn());
  if (savedErrors_ >= 0) {
    dup2(savedErrors_, STDERR_FILENO);
    close(savedErrors_);
  }
  if (outputFd_ != STDOUT_FILENO) close(outputFd_);
  signal_handlers::uninstall();
}

// Libraries (a sound plugin, say) may write to standard error; on the
// terminal that would land among the screen's cells, so it goes nowhere
// until the terminal is handed back.
void Terminal::quietenStandardError() {
  if (!isatty(STDERR_FILENO)) return;
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  savedErrors_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (savedErrors_ >= 0) dup2(nowhere, STDERR_FILENO);
  close(nowhere);
}

void Terminal::setResizeHook(std::function<void()> resized) {
  resized_ = std::move(resized);
  resized_();
  stale_ = true;
  armEmergencyRestore();
}

void Terminal::present() {
  if (gone_ || !holding_ || (!stale_ && screen_.revision() == presentedRevision_)) return;
  output_.render(screen_, pending_);
  presentedRevision_ = screen_.revision();
  stale_ = false;
  flush();
}

void Terminal::attend() {
  const SignalEventsPending pending = merged(deferred_, signal_handlers::events().take());
  deferred_ = {};
  if (pending.terminate != 0) throw ProgramInterrupted(pending.terminate);
  if (pending.suspend != 0) {
    suspend(pending.suspend);
  } else if (pending.continued) {
    // Continued after a SIGSTOP, which no handler sees: whoever had the
    // terminal meanwhile may have changed its modes and its screen.
    takeOver();
  }
  if (pending.resized) updateSize();
  if (stale_) present();
}

void Terminal::noticeHangUp() {
  pollfd terminal{STDIN_FILENO, 0, 0};  // no events asked: a hang-up is reported anyway
  if (poll(&terminal, 1, 0) > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    hangUp();
  }
}

// Raw modes, the cursor hidden, and the screen to be drawn in full.
void Terminal::takeOver() {
  setModes(rawModeOf(saved_), TCSADRAIN);
  holding_ = true;
  output_.invalidate();
  output_.begin(pending_);
  stale_ = true;
  armEmergencyRestore();
}

// The terminal's own modes back, colours reset and the cursor shown at `row`,
// `column`. Asked to end, it waits for nothing: what the terminal does not
// take at once is dropped, and the modes change without waiting for the
// output to drain.
void Terminal::handBack(int row, int column) {
  signal_handlers::disarmEmergencyRestore();
  if (!holding_) return;
  holding_ = false;
  if (!gone_) {
    try {
      output_.end(row, column, pending_);
      if (signal_handlers::events().terminationSignal() != 0) {
        writeWithoutWaiting();
      } else {
        flush();
      }
    } catch (const ProgramInterrupted&) {
      // The terminal went away, or the program was asked to end, while being handed back.
      pending_.clear();
    }
  }
  const bool ending = gone_ || signal_handlers::events().terminationSignal() != 0;
  setModes(saved_, ending ? TCSANOW : TCSADRAIN);
}

// SIGTSTP, SIGTTIN, SIGTTOU: fall silent, hand the terminal back as it was,
// stop by that signal; once continued, end if asked to meanwhile, or take
// the terminal over again and redraw.
void Terminal::suspend(int stopSignal) {
  if (beforeStop_) beforeStop_();
  handBack(std::min(rows_, screen_.frame().rows), 1);
  SignalEvents& events = signal_handlers::events();
  if (events.terminationSignal() == 0) signal_handlers::stopProcess(stopSignal);
  // The SIGCONT that woke us, and whatever came while the process was stopped.
  const SignalEventsPending meanwhile = events.take();
  if (meanwhile.terminate != 0) throw ProgramInterrupted(meanwhile.terminate);
  takeOver();
  updateSize();  // the terminal may have changed size meanwhile
  if (afterContinue_) afterContinue_();
}

// Sets the terminal's modes, again when a signal interrupts, unless it asks
// to stop (the kernel's SIGTTOU for a process in the background would only
// come again) or to end, which sets them at once.
void Terminal::setModes(const termios& modes, int when) {
  SignalEvents& events = signal_handlers::events();
  while (tcsetattr(STDIN_FILENO, when, &modes) != 0 && errno == EINTR) {
    if (events.terminationSignal() != 0 && when != TCSANOW) {
      when = TCSANOW;
    } else if (events.stopOrEndWaiting()) {
      return;
    }
  }
}

// What a fatal signal leaves: colours reset, the cursor shown on the
// screen's blank bottom row, the terminal's own modes.
void Terminal::armEmergencyRestore() {
  if (!holding_) return;
  signal_handlers::armEmergencyRestore(
      outputFd_, saved_, output_.handBackBytes(std::min(rows_, screen_.frame().rows), 1));
}

std::size_t Terminal::readAvailable(char* buffer, std::size_t size) {
  const ssize_t count = read(STDIN_FILENO, buffer, size);
  if (count > 0) return static_cast<std::size_t>(count);
  if (count < 0 && errno != EINTR && errno != EAGAIN) hangUp();
  return 0;
}

void Terminal::awaitInput(std::optional<KeyClock::time_point> deadline) {
  // Events taken while the output waited are dealt with before waiting again.
  for (present(); anyEvent(deferred_); present()) attend();
  int timeout = -1;
  if (deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - KeyClock::now());
    timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
  }
  SignalEvents& events = signal_handlers::events();
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {events.wakeDescriptor(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeout);
  if (ready < 0 && errno != EINTR) hangUp();
  if (ready > 0 && watched[1].revents != 0) deferred_ = merged(deferred_, events.takeWoken());
  if (ready < 0 || watched[1].revents != 0) attend();
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hangUp();
}

// Writes what has been rendered, waiting for the terminal to take it. A
// request to end drops what it has not taken and ends the program.
void Terminal::flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    if (const int ending = signal_handlers::events().terminationSignal(); ending != 0) {
      pending_.clear();
      throw ProgramInterrupted(ending);
    }
    const ssize_t count = write(outputFd_, pending_.data() + done, pending_.size() - done);
    if (count > 0) {
      done += static_cast<std::size_t>(count);
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      awaitOutputRoom();
    } else {
      hangUp();
    }
  }
  pending_.clear();
}

// Waits until the terminal takes output again or a signal comes; the events
// taken meanwhile wait in deferred_ for attend().
void Terminal::awaitOutputRoom() {
  SignalEvents& events = signal_handlers::events();
  pollfd watched[] = {{outputFd_, POLLOUT, 0}, {events.wakeDescriptor(), POLLIN, 0}};
  const int ready = poll(watched, 2, -1);
  if (ready < 0 && errno != EINTR) hangUp();
  if (ready > 0 && watched[1].revents != 0) deferred_ = merged(deferred_, events.takeWoken());
  if (ready > 0 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hangUp();
}

// Writes what the terminal takes at once and drops the rest.
void Terminal::writeWithoutWaiting() {
  pollfd terminal{outputFd_, POLLOUT, 0};
  if (poll(&terminal, 1, 0) > 0 && (terminal.revents & POLLOUT) != 0) {
    [[maybe_unused]] const ssize_t written = write(outputFd_, pending_.data(), pending_.size());
  }
  pending_.clear();
}

void Terminal::updateSize() {
  winsize size{};
  int rows = 0;
  int columns = 0;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rows = size.ws_row;
    columns = size.ws_col;
  } else {
    rows = terminfo::number("lines");
    columns = terminfo::number("cols");
  }
  rows_ = rows > 0 ? rows : TextScreen::kRows;
  columns_ = columns > 0 ? columns : TextScreen::kColumns;
  output_.resize(rows_, columns_);
  stale_ = true;
  if (resized_) resized_();
  armEmergencyRestore();
}

// The terminal has gone away: stop writing to it and end as a hang-up does.
void Terminal::hangUp() {
  gone_ = true;
  pending_.clear();
  throw ProgramInterrupted(SIGHUP);
}

}  // namespace tavrimon
