#include "console/terminal/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/terminal/signal_events.h"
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

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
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

}  // namespace

Terminal::Terminal(TextScreen& screen)
    : screen_(screen),
      keyOptions_{terminalFamilyOf(loadTerminalType()), localeIsUtf8(), escapeDelay()},
      output_(outputFor(keyOptions_.utf8)) {
  if (tcgetattr(STDIN_FILENO, &saved_) != 0) {
    throw TerminalUnavailable("needs a terminal: cannot read the terminal's modes");
  }
  signal_events::install();
  quietenStandardError();
  updateSize();
  takeOver();
}

Terminal::~Terminal() {
  try {
    present();
  } catch (const ProgramInterrupted&) {
    // The terminal went away: nothing more to show.
  }
  handBack(screen_.cursorRow(), screen_.cursorColumn());
  if (savedErrors_ >= 0) {
    dup2(savedErrors_, STDERR_FILENO);
    close(savedErrors_);
  }
  signal_events::uninstall();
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

void Terminal::present() {
  if (gone_ || (!stale_ && screen_.revision() == presentedRevision_)) return;
  output_.render(screen_, pending_);
  presentedRevision_ = screen_.revision();
  stale_ = false;
  flush();
}

void Terminal::attend() {
  const SignalEventsPending pending = signal_events::take();
  if (pending.terminate != 0) throw ProgramInterrupted(pending.terminate);
  if (pending.suspend) {
    suspend();
  } else if (pending.continued) {
    // Continued after a SIGSTOP, which no handler sees: whoever had the
    // terminal meanwhile may have changed its modes and its screen.
    takeOver();
  }
  if (pending.resized) updateSize();
  if (stale_) present();
}

// Raw modes, the cursor hidden, and the screen to be drawn in full.
void Terminal::takeOver() {
  const termios raw = rawModeOf(saved_);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  output_.invalidate();
  output_.begin(pending_);
  stale_ = true;
  armEmergencyRestore();
}

// The terminal's own modes back, colours reset and the cursor shown at `row`, `column`.
void Terminal::handBack(int row, int column) {
  signal_events::disarmEmergencyRestore();
  if (!gone_) {
    try {
      output_.end(row, column, pending_);
      flush();
    } catch (const ProgramInterrupted&) {
      // The terminal went away while being handed back.
    }
  }
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_);
}

// SIGTSTP: fall silent, hand the terminal back as it was, stop; once
// continued, take it over again and redraw.
void Terminal::suspend() {
  if (beforeStop_) beforeStop_();
  handBack(std::min(rows_, TextScreen::kRows), 1);
  signal_events::stopProcess();
  signal_events::take();  // the SIGCONT that woke us
  takeOver();
  updateSize();  // the terminal may have changed size meanwhile
  if (afterContinue_) afterContinue_();
}

// What a fatal signal leaves: colours reset, the cursor shown on the
// screen's blank bottom row, the terminal's own modes.
void Terminal::armEmergencyRestore() {
  signal_events::armEmergencyRestore(saved_,
                                     output_.handBackBytes(std::min(rows_, TextScreen::kRows), 1));
}

std::size_t Terminal::readAvailable(char* buffer, std::size_t size) {
  const ssize_t count = read(STDIN_FILENO, buffer, size);
  if (count > 0) return static_cast<std::size_t>(count);
  if (count < 0 && errno != EINTR && errno != EAGAIN) hangUp();
  return 0;
}

void Terminal::awaitInput(std::optional<KeyClock::time_point> deadline) {
  present();
  int timeout = -1;
  if (deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - KeyClock::now());
    timeout = static_cast<int>(std::max<std::int64_t>(0, left.count()));
  }
  pollfd watched[] = {{STDIN_FILENO, POLLIN, 0}, {signal_events::wakeDescriptor(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeout);
  if (ready < 0 && errno != EINTR) hangUp();
  if (ready < 0 || watched[1].revents != 0) attend();
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) hangUp();
}

// Writes what has been rendered in one go.
void Terminal::flush() {
  std::size_t done = 0;
  while (done < pending_.size()) {
    const ssize_t count = write(STDOUT_FILENO, pending_.data() + done, pending_.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) hangUp();
    done += static_cast<std::size_t>(count);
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
  output_.resize(rows_, columns > 0 ? columns : TextScreen::kColumns);
  stale_ = true;
  armEmergencyRestore();
}

// The terminal has gone away: stop writing to it and end as a hang-up does.
void Terminal::hangUp() {
  gone_ = true;
  pending_.clear();
  throw ProgramInterrupted(SIGHUP);
}

}  // namespace tavrimon
