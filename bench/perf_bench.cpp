// The program's performance on a pseudo-terminal of 80 x 25, printed as one
// table: idle cost at the menu and inside a page, key response (beside less
// turning a page of the same text), bytes written per page against a lower
// bound, time keeping with the silent sink, start time, peak memory, and the
// micro benchmarks' medians. Every figure is the median of several runs, and
// every comparison is taken within the same run of this bench.
//
// How the end of a response is found: every read from the pseudo-terminal is
// stamped when read returns, and no byte is parsed while output is coming. A
// response's output is taken as ended once no byte has come for 100 ms; its
// chunks are then fed one by one to a terminal emulator (libvterm), and the
// response time is the stamp of the chunk after which the emulator shows the
// model's screen in every cell (glyph and colours). The quiet period is thus
// never part of a time. For less, whose screens the model does not know, the
// time is the stamp of the last chunk before the quiet period. The reader
// sleeps in poll as a terminal emulator does: polling without sleeping was
// tried and made times worse, up to 7 ms, as the kernel worker that moves
// pseudo-terminal data then waited behind the spinning reader on its CPU.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/main_menu.h"
#include "bands/band_plans.h"
#include "console/screen/cp437.h"
#include "console/terminal/terminal_style.h"
#include "console/tunes/silent_tone_sink.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_console.h"
#include "tests/support/vterm_screen.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using tavrimon::Cell;
using tavrimon::TerminalStyle;
using tavrimon::TextScreen;
using tavrimon::testing::VtermScreen;

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kColours = 256;                             // xterm-256color
constexpr double kClosingTuneMs = 1736 * 2048 / 1193.18;  // 2979.71 ms
constexpr double kTickMs = 2048 / 1193.18;                // 1.716 ms
constexpr auto kQuiet = 100ms;     // no byte for this long ends a response's output
constexpr auto kToneWait = 700ms;  // the menu tone lasts 513 ms; keys wait for its end
constexpr auto kLimit = 5s;        // longest wait for a screen

double millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
               values.end());
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::size_t countValid(const std::vector<double>& values) {
  return static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](double v) { return !std::isnan(v); }));
}

std::string format(const char* pattern, double value) {
  if (std::isnan(value)) return "n/a";
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// ---------------------------------------------------------------------------
// A process on a pseudo-terminal of 80 x 25, its output stamped chunk by chunk.

struct Chunk {
  Clock::time_point at;  // when read returned it
  std::size_t end;       // offset just past it in the output
};

struct Response {
  std::optional<Clock::time_point> complete;  // the chunk after which the screen was whole
  std::optional<Clock::time_point> lastByte;  // the last chunk before the quiet period
};

// Children are forked one at a time, so that none inherits another's
// pseudo-terminal before it is marked close-on-exec.
std::mutex forkMutex;

class PtyProcess {
 public:
  using Done = std::function<bool(const VtermScreen&)>;

  PtyProcess(const std::string& path, const std::vector<std::string>& args,
             const std::map<std::string, std::string>& set, const std::vector<std::string>& unset)
      : screen_(kRows, kColumns) {
    // Everything the child needs is built before the fork.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      const std::string name = text.substr(0, text.find('='));
      if (set.count(name) == 0 && std::find(unset.begin(), unset.end(), name) == unset.end()) {
        environment.push_back(text);
      }
    }
    for (const auto& [name, value] : set) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStrings = args;
    std::vector<char*> argv;
    for (std::string& text : argStrings) argv.push_back(text.data());
    argv.push_back(nullptr);

    const std::lock_guard lock(forkMutex);
    int stamp[2];
    if (pipe2(stamp, O_CLOEXEC) != 0) std::abort();
    winsize size{};
    size.ws_row = kRows;
    size.ws_col = kColumns;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      // The moment of exec, sent through a pipe that the exec closes.
      const std::int64_t at = Clock::now().time_since_epoch().count();
      [[maybe_unused]] const ssize_t sent = write(stamp[1], &at, sizeof at);
      execve(path.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    close(stamp[1]);
    if (pid_ < 0) std::abort();
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    std::int64_t at = 0;
    if (read(stamp[0], &at, sizeof at) == static_cast<ssize_t>(sizeof at)) {
      execAt_ = Clock::time_point(Clock::duration(at));
    }
    close(stamp[0]);
  }
  ~PtyProcess() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  pid_t pid() const { return pid_; }
  Clock::time_point execAt() const { return execAt_; }
  const std::string& output() const { return output_; }
  const std::vector<Chunk>& chunks() const { return chunks_; }
  const VtermScreen& screen() const { return screen_; }

  // Types `bytes` as a terminal sends a key; returns the moment just before the write.
  Clock::time_point type(std::string_view bytes) {
    const Clock::time_point at = Clock::now();
    [[maybe_unused]] const ssize_t written = write(master_, bytes.data(), bytes.size());
    return at;
  }

  // Reads until output has ended, then finds when `done` first held; without
  // `done`, only the last byte's time is taken.
  Response await(const Done& done, Clock::duration limit = kLimit) {
    const Clock::time_point deadline = Clock::now() + limit;
    const std::size_t firstChunk = chunks_.size();
    Response response;
    while (!closed_ && Clock::now() < deadline) {
      collect(deadline);
      const std::optional<Clock::time_point> complete = feed(done);
      if (!response.complete) response.complete = complete;
      if (!done || response.complete) break;
    }
    feed(nullptr);
    if (chunks_.size() > firstChunk) response.lastByte = chunks_.back().at;
    return response;
  }

  // Reads whatever comes until `until`.
  void settleUntil(Clock::time_point until) {
    while (!closed_ && Clock::now() < until) readOnce(until);
    feed(nullptr);
  }

  // Waits for the process to end, reading its output meanwhile; the moment
  // its pidfd became readable.
  std::optional<Clock::time_point> waitExit(Clock::duration limit) {
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (exited < 0) return std::nullopt;
    const Clock::time_point deadline = Clock::now() + limit;
    std::optional<Clock::time_point> at;
    while (!at && Clock::now() < deadline) {
      pollfd fds[] = {{exited, POLLIN, 0}, {closed_ ? -1 : master_, POLLIN, 0}};
      poll(fds, 2, 100);
      const Clock::time_point now = Clock::now();
      if ((fds[0].revents & POLLIN) != 0) {
        at = now;
      } else if (fds[1].revents != 0) {
        readOnce(now);
      }
    }
    close(exited);
    if (at) {
      waitpid(pid_, nullptr, 0);
      reaped_ = true;
    }
    return at;
  }

 private:
  // Reads one chunk if one comes before `until`; false when none came or the terminal closed.
  bool readOnce(Clock::time_point until) {
    if (closed_) return false;
    pollfd fd{master_, POLLIN, 0};
    for (;;) {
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
      closed_ = true;
      return false;
    }
    output_.append(buffer, static_cast<std::size_t>(count));
    chunks_.push_back({at, output_.size()});
    return true;
  }

  // Reads until no byte has come for the quiet period after at least one, or until `until`.
  void collect(Clock::time_point until) {
    bool got = false;
    Clock::time_point last{};
    while (!closed_) {
      const Clock::time_point end = got ? std::min(until, last + kQuiet) : until;
      if (Clock::now() >= end) return;
      if (readOnce(end)) {
        got = true;
        last = chunks_.back().at;
      }
    }
  }

  // Feeds the chunks not yet fed to the emulator; the stamp of the first
  // after which `done` holds, if one does.
  std::optional<Clock::time_point> feed(const Done& done) {
    std::optional<Clock::time_point> at;
    while (fed_ < chunks_.size()) {
      const std::size_t begin = fed_ == 0 ? 0 : chunks_[fed_ - 1].end;
      screen_.feed(std::string_view(output_).substr(begin, chunks_[fed_].end - begin));
      if (!at && done && done(screen_)) at = chunks_[fed_].at;
      ++fed_;
    }
    return at;
  }

  VtermScreen screen_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool closed_ = false;
  Clock::time_point execAt_{};
  std::string output_;
  std::vector<Chunk> chunks_;
  std::size_t fed_ = 0;
};

const std::vector<std::string> kUnset = {"LINES", "COLUMNS",  "ESCDELAY",  "SSH_CONNECTION",
                                         "LESS",  "LESSOPEN", "LESSCLOSE", "LESSKEY"};

// The program to run: the built one, or for diagnosis a wrapper that runs it
// (under strace, say) named by TAVRIMON_PERF_BINARY.
std::string programPath() {
  const char* wrapper = std::getenv("TAVRIMON_PERF_BINARY");
  return wrapper != nullptr && *wrapper != '\0' ? wrapper : TAVRIMON_BINARY;
}

// The program as a user starts it, on xterm-256color, silent.
class Program : public PtyProcess {
 public:
  Program()
      : PtyProcess(programPath(), {programPath()},
                   {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"TAVRIMON_SOUND", "off"}},
                   kUnset) {}
};

// Whether the emulator shows `expected` in every cell.
PtyProcess::Done shows(const TextScreen& expected) {
  return [&expected](const VtermScreen& screen) {
    return tavrimon::testing::mismatchOf(screen, expected, kColours).empty();
  };
}

// ---------------------------------------------------------------------------
// The model: what each key leads to, from the program's own menu and plans.

enum class Move { MenuToPage, PageTurn, PageToMenu, Quit };

struct Press {
  std::string key;
  Move move;
  std::string band;
  std::string label;
  bool firstPass;  // part of the one pass through every page of every band
};

struct Band {
  const char* key;
  const char* name;
  std::span<const tavrimon::Step> (*steps)();
};

constexpr Band kBands[] = {
    {"a", "HF", tavrimon::hfBandPlan},          {"b", "50 MHz", tavrimon::band50MHzPlan},
    {"c", "70 MHz", tavrimon::band70MHzPlan},   {"d", "144 MHz", tavrimon::band144MHzPlan},
    {"e", "432 MHz", tavrimon::band432MHzPlan}, {"f", "1200 MHz", tavrimon::band1200MHzPlan},
};

int pagesOf(std::span<const tavrimon::Step> list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const tavrimon::Step& step) {
    return step.kind == tavrimon::StepKind::Pause || step.kind == tavrimon::StepKind::PauseClear;
  }));
}

// Every page of every band in turn; then `cycles` more visits of the 70 MHz
// page and of every HF page; then Q.
std::vector<Press> walkScript(int cycles) {
  std::vector<Press> script;
  for (const Band& band : kBands) {
    const int pages = pagesOf(band.steps());
    script.push_back({band.key, Move::MenuToPage, band.name, std::string(band.name) + " p1", true});
    for (int page = 2; page <= pages; ++page) {
      script.push_back({" ", Move::PageTurn, band.name,
                        std::string(band.name) + " p" + std::to_string(page), true});
    }
    script.push_back({" ", Move::PageToMenu, band.name, std::string(band.name) + " to menu", true});
  }
  const int hfPages = pagesOf(tavrimon::hfBandPlan());
  for (int i = 0; i < cycles; ++i) {
    script.push_back({"c", Move::MenuToPage, "70 MHz", "70 MHz p1", false});
    script.push_back({" ", Move::PageToMenu, "70 MHz", "70 MHz to menu", false});
    script.push_back({"a", Move::MenuToPage, "HF", "HF p1", false});
    for (int page = 2; page <= hfPages; ++page) {
      script.push_back({" ", Move::PageTurn, "HF", "HF p" + std::to_string(page), false});
    }
    script.push_back({" ", Move::PageToMenu, "HF", "HF to menu", false});
  }
  script.push_back({"q", Move::Quit, "", "Q", false});
  return script;
}

// The model's screen at each wait for a key, the main loop run with one
// press of `script` typed at each wait: entry i is the screen before press i.
std::vector<TextScreen> modelScreens(const std::vector<Press>& script) {
  tavrimon::testing::TestConsole test;
  tavrimon::MainMenu menu(test.console);
  std::vector<TextScreen> waits;
  std::size_t next = 0;
  test.input.onWait = [&] {
    waits.push_back(test.screen);
    if (next < script.size()) test.input.typeOnWait(script[next++].key);
  };
  menu.run();
  return waits;
}

// ---------------------------------------------------------------------------
// The lower bound of the bytes that change one screen into another.
//
// Over the cells that differ (glyph or colours), in reading order: each
// cell's UTF-8 bytes; one colour change wherever the colours differ from the
// cell written before, costing the shortest SGR: 5 bytes for foreground or
// background alone ("\x1b[3Xm", "\x1b[9Xm", "\x1b[4Xm") and 8 for both
// ("\x1b[3X;4Xm"), the first always both; and one cursor move per run of
// consecutive changed cells (a run may wrap into the next row, as the
// terminal's auto-margin does), costing the shortest cursor address
// "\x1b[R;CH" with a parameter of 1 left out ("\x1b[RH", "\x1b[;CH",
// "\x1b[H"). Erasing (ED, EL) and scrolling can beat cell writes, so a
// ratio below 1 is possible on pages that blank many cells or scroll.

struct Bound {
  std::size_t glyphs = 0;
  std::size_t colours = 0;
  std::size_t moves = 0;
  std::size_t extra = 0;  // what taking the terminal over needs, on the first screen
  std::size_t cells = 0;
  std::size_t runs = 0;
  std::size_t total() const { return glyphs + colours + moves + extra; }
};

std::size_t digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

std::size_t moveCost(int row, int column) {
  return 3 + (row > 1 ? digits(row) : 0) + (column > 1 ? 1 + digits(column) : 0);
}

std::size_t colourCost(const std::optional<TerminalStyle>& from, const TerminalStyle& to) {
  const bool foreground = !from || from->foreground != to.foreground;
  const bool background = !from || from->background != to.background;
  return foreground && background ? 8 : (foreground || background ? 5 : 0);
}

Bound boundOf(const TextScreen& before, const TextScreen& after) {
  Bound bound;
  std::optional<TerminalStyle> pen;
  bool inRun = false;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& was = before.cell(row, column);
      const Cell& now = after.cell(row, column);
      const TerminalStyle style = tavrimon::styleOf(now.attribute, kColours);
      const bool same =
          tavrimon::kCp437ToUnicode[was.code] == tavrimon::kCp437ToUnicode[now.code] &&
          tavrimon::styleOf(was.attribute, kColours) == style;
      if (same) {
        inRun = false;
        continue;
      }
      if (!inRun) {
        bound.moves += moveCost(row, column);
        ++bound.runs;
        inRun = true;
      }
      bound.colours += colourCost(pen, style);
      pen = style;
      std::string glyph;
      tavrimon::appendUtf8(glyph, tavrimon::kCp437ToUnicode[now.code]);
      bound.glyphs += glyph.size();
      ++bound.cells;
    }
  }
  return bound;
}

// ---------------------------------------------------------------------------
// What a stretch of output is made of.

struct Breakdown {
  std::size_t moveBytes = 0, moves = 0;      // CSI H / f
  std::size_t sgrBytes = 0, sgrs = 0;        // CSI m
  std::size_t eraseBytes = 0, erases = 0;    // CSI K / J
  std::size_t scrollBytes = 0, scrolls = 0;  // CSI r / S / T, ESC D / M
  std::size_t otherBytes = 0, others = 0;    // any other escape sequence
  std::size_t glyphBytes = 0, glyphs = 0, spaces = 0;
  std::size_t controls = 0, lineFeeds = 0;
  std::vector<std::string> scrollForms;  // the scrolling sequences, readable
};

std::string readable(std::string_view sequence) {
  std::string text;
  for (const char c : sequence) {
    if (c == '\x1b') {
      text += "ESC ";
    } else {
      text += c;
    }
  }
  return text;
}

Breakdown breakdownOf(std::string_view bytes) {
  Breakdown b;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t j = i + 2;
      while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x3f) ++j;
      const char final = j < bytes.size() ? bytes[j] : '\0';
      const std::size_t length = std::min(j + 1, bytes.size()) - i;
      switch (final) {
        case 'H':
        case 'f':
          b.moveBytes += length, ++b.moves;
          break;
        case 'm':
          b.sgrBytes += length, ++b.sgrs;
          break;
        case 'K':
        case 'J':
          b.eraseBytes += length, ++b.erases;
          break;
        case 'r':
        case 'S':
        case 'T':
          b.scrollBytes += length, ++b.scrolls;
          b.scrollForms.push_back(readable(bytes.substr(i, length)));
          break;
        default:
          b.otherBytes += length, ++b.others;
          break;
      }
      i += length;
    } else if (c == 0x1b) {
      const std::size_t length =
          i + 1 < bytes.size() && (bytes[i + 1] == '(' || bytes[i + 1] == ')') ? 3 : 2;
      const char kind = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
      if (kind == 'D' || kind == 'M') {
        b.scrollBytes += length, ++b.scrolls;
        b.scrollForms.push_back(readable(bytes.substr(i, length)));
      } else {
        b.otherBytes += length, ++b.others;
      }
      i += length;
    } else if (c < 0x20 || c == 0x7f) {
      ++b.controls;
      if (c == '\n') ++b.lineFeeds;
      ++i;
    } else {
      ++b.glyphBytes;
      if ((c & 0xC0) != 0x80) ++b.glyphs;
      if (c == ' ') ++b.spaces;
      ++i;
    }
  }
  return b;
}

// Whether the output scrolls the terminal, and how.
std::string scrollingOf(const Breakdown& b) {
  if (b.scrolls == 0 && b.lineFeeds == 0) return "no scrolling";
  std::string text = "scrolls:";
  std::vector<std::pair<std::string, int>> forms;  // in the order sent
  for (const std::string& form : b.scrollForms) {
    const auto seen =
        std::find_if(forms.begin(), forms.end(), [&](const auto& f) { return f.first == form; });
    if (seen == forms.end()) {
      forms.emplace_back(form, 1);
    } else {
      ++seen->second;
    }
  }
  for (const auto& [form, count] : forms) {
    text += " " + form + (count > 1 ? " x" + std::to_string(count) : "");
    text += ",";
  }
  if (b.lineFeeds > 0) text += " LF x" + std::to_string(b.lineFeeds) + ",";
  text.pop_back();
  return text;
}

// ---------------------------------------------------------------------------
// Idle cost: CPU time and context switches of all of a process's threads.

struct ProcessCost {
  double cpuNs = 0;
  long voluntary = 0;
  long involuntary = 0;
};

ProcessCost costOf(pid_t pid) {
  ProcessCost cost;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return cost;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::ifstream schedstat(task + "/schedstat");
    double onCpu = 0;
    schedstat >> onCpu;
    cost.cpuNs += onCpu;
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);) {
      std::istringstream fields(line);
      std::string name;
      long value = 0;
      fields >> name >> value;
      if (name == "voluntary_ctxt_switches:") cost.voluntary += value;
      if (name == "nonvoluntary_ctxt_switches:") cost.involuntary += value;
    }
  }
  closedir(dir);
  return cost;
}

// VmHWM of a process, in MiB.
double peakMemoryMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    double kib = 0;
    fields >> name >> kib;
    if (name == "VmHWM:") return kib / 1024;
  }
  return std::nan("");
}

struct Idle {
  double cpuMs = std::nan("");
  double voluntary = std::nan("");
  double involuntary = std::nan("");
  double bytes = std::nan("");
};

// Idle for `period` at the menu after its tone, or inside the 70 MHz page.
Idle idleRun(bool inPage, const std::vector<TextScreen>& screens, Clock::duration period) {
  Program program;
  const Response menu = program.await(shows(screens[0]));
  if (!menu.complete) return {};
  program.settleUntil(*menu.complete + kToneWait + 300ms);
  if (inPage) {
    program.type("c");
    const Response page = program.await(shows(screens[1]));
    if (!page.complete) return {};
    program.settleUntil(*page.complete + 1s);
  }
  const std::size_t bytesBefore = program.output().size();
  const ProcessCost before = costOf(program.pid());
  std::this_thread::sleep_for(period);
  const ProcessCost after = costOf(program.pid());
  program.settleUntil(Clock::now() + 20ms);
  Idle idle;
  idle.cpuMs = (after.cpuNs - before.cpuNs) / 1e6;
  idle.voluntary = static_cast<double>(after.voluntary - before.voluntary);
  idle.involuntary = static_cast<double>(after.involuntary - before.involuntary);
  idle.bytes = static_cast<double>(program.output().size() - bytesBefore);
  return idle;
}

// ---------------------------------------------------------------------------
// Tick drift: the silent sink driven directly, every tick stamped.

class StampingTarget final : public tavrimon::TickTarget {
 public:
  StampingTarget(tavrimon::ToneSink& sink, std::size_t ticks) : sink_(sink), at_(ticks + 1) {}
  void tick() override {
    at_[count_] = Clock::now();
    if (++count_ == at_.size()) {
      sink_.stopOutput();
      done_.store(true);
      done_.notify_all();
    }
  }
  void wait() { done_.wait(false); }
  const std::vector<Clock::time_point>& stamps() const { return at_; }

 private:
  tavrimon::ToneSink& sink_;
  std::vector<Clock::time_point> at_;
  std::size_t count_ = 0;  // timer thread only
  std::atomic<bool> done_{false};
};

struct Drift {
  double endMs = std::nan("");      // tick n's time from tick 0, less tickOffset(n)
  double largestMs = std::nan("");  // the largest such difference of any tick, either way
  double p999Ms = std::nan("");     // 99.9 % of ticks are no later than this
  double lateTicks = std::nan("");  // ticks later than one tick
};

Drift driftOf(const std::vector<Clock::time_point>& at, std::size_t ticks) {
  Drift drift;
  double largest = 0;
  std::vector<double> offsets;
  for (std::size_t n = 0; n < at.size(); ++n) {
    const double off = millis(at[n] - at[0] - tavrimon::tickOffset(n));
    if (std::abs(off) > std::abs(largest)) largest = off;
    offsets.push_back(off);
  }
  drift.endMs = millis(at[ticks] - at[0] - tavrimon::tickOffset(ticks));
  drift.largestMs = largest;
  drift.lateTicks = static_cast<double>(
      std::count_if(offsets.begin(), offsets.end(), [](double off) { return off > kTickMs; }));
  std::sort(offsets.begin(), offsets.end());
  drift.p999Ms = offsets[offsets.size() * 999 / 1000];
  return drift;
}

Drift driftRun(std::size_t ticks) {
  tavrimon::SilentToneSink sink;
  StampingTarget target(sink, ticks);
  sink.bindTicks(target);
  sink.startOutput();
  target.wait();
  return driftOf(target.stamps(), ticks);
}

// The same schedule kept by a plain sleep_until loop, as the control: what
// this machine's timer wake-ups give without any of the program's code.
Drift plainSleepRun(std::size_t ticks) {
  std::vector<Clock::time_point> at(ticks + 1);
  const Clock::time_point first = Clock::now();
  for (std::size_t n = 0; n < at.size(); ++n) {
    std::this_thread::sleep_until(first + tavrimon::tickOffset(n));
    at[n] = Clock::now();
  }
  return driftOf(at, ticks);
}

// ---------------------------------------------------------------------------
// A walk: start, every page of every band, more visits of one page, Q.

struct StepResult {
  double responseMs = std::nan("");
  double lastByteMs = std::nan("");
  std::string bytes;
};

struct Walk {
  double startMs = std::nan("");
  std::string firstMenuBytes;
  std::vector<StepResult> steps;
  double peakMiB = std::nan("");
  double quitMs = std::nan("");
};

Walk walkRun(const std::vector<Press>& script, const std::vector<TextScreen>& screens) {
  Walk walk;
  walk.steps.resize(script.size());
  Program program;
  const Response first = program.await(shows(screens[0]));
  if (!first.complete) {
    std::fprintf(stderr, "the first menu did not come: %s\n",
                 tavrimon::testing::mismatchOf(program.screen(), screens[0], kColours).c_str());
    return walk;
  }
  walk.startMs = millis(*first.complete - program.execAt());
  program.settleUntil(*first.complete + kToneWait);
  walk.firstMenuBytes = program.output();
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    StepResult& result = walk.steps[i];
    const std::size_t from = program.output().size();
    const std::size_t firstChunk = program.chunks().size();
    const Clock::time_point typed = program.type(script[i].key);
    const Response response = program.await(shows(screens[i + 1]));
    if (std::getenv("TAVRIMON_PERF_TRACE") != nullptr) {
      // For diagnosis: when each chunk of the response came, and how big it was.
      std::fprintf(stderr, "%s:", script[i].label.c_str());
      std::size_t begin = from;
      for (std::size_t c = firstChunk; c < program.chunks().size(); ++c) {
        const Chunk& chunk = program.chunks()[c];
        std::fprintf(stderr, " %.3f ms %zu B;", millis(chunk.at - typed), chunk.end - begin);
        begin = chunk.end;
      }
      std::fprintf(stderr, " complete %.3f ms\n",
                   response.complete ? millis(*response.complete - typed) : std::nan(""));
    }
    if (response.complete) result.responseMs = millis(*response.complete - typed);
    if (response.lastByte) result.lastByteMs = millis(*response.lastByte - typed);
    if (script[i].move == Move::PageToMenu) {
      program.settleUntil(response.complete.value_or(Clock::now()) + kToneWait);
    }
    result.bytes = program.output().substr(from);
    if (!response.complete) {
      std::fprintf(
          stderr, "%s did not come: %s\n", script[i].label.c_str(),
          tavrimon::testing::mismatchOf(program.screen(), screens[i + 1], kColours).c_str());
      return walk;
    }
  }
  walk.peakMiB = peakMemoryMiB(program.pid());
  const Clock::time_point typed = program.type("q");
  if (const std::optional<Clock::time_point> exited = program.waitExit(10s)) {
    walk.quitMs = millis(*exited - typed);
  }
  return walk;
}

// ---------------------------------------------------------------------------
// less turning pages of the 70 MHz plan's text.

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
  const int fd = mkstemp(name);
  if (fd < 0) return {};
  close(fd);
  std::ofstream file(name);
  for (int copy = 0; copy < 60; ++copy) {
    for (const std::string_view line : tavrimon::band70MHzPlanLines()) {
      file << tavrimon::testing::toUtf8(line) << '\n';
    }
  }
  return name;
}

// Page turns of less by space, each timed to the last byte of its output.
std::vector<double> lessRun(const std::string& less, const std::string& file, int turns) {
  std::vector<double> times;
  PtyProcess pager(less, {"less", file},
                   {{"TERM", "xterm-256color"}, {"LC_ALL", "C.UTF-8"}, {"LESSHISTFILE", "-"}},
                   kUnset);
  pager.await(nullptr);
  pager.settleUntil(Clock::now() + 300ms);
  for (int i = 0; i < turns; ++i) {
    const Clock::time_point typed = pager.type(" ");
    const Response response = pager.await(nullptr, 2s);
    if (response.lastByte) times.push_back(millis(*response.lastByte - typed));
  }
  pager.type("q");
  pager.waitExit(2s);
  return times;
}

// ---------------------------------------------------------------------------
// The micro benchmarks' medians, from their JSON report (one field a line).

struct Micro {
  std::string name;
  double realTime = std::nan("");
  std::string unit;
  double itemsPerSecond = std::nan("");
  double bytes = std::nan("");
};

// The value of `"key": value` on `line`, unquoted; empty when the line has another key.
std::string jsonField(const std::string& line, const std::string& key) {
  const std::string quoted = "\"" + key + "\": ";
  const std::size_t at = line.find(quoted);
  if (at == std::string::npos) return {};
  std::string value = line.substr(at + quoted.size());
  while (!value.empty() && (value.back() == ',' || value.back() == '\n')) value.pop_back();
  if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

std::vector<Micro> runMicro(const std::string& path, int repetitions) {
  std::vector<Micro> results;
  const std::string command = path + " --benchmark_repetitions=" + std::to_string(repetitions) +
                              " --benchmark_report_aggregates_only=true"
                              " --benchmark_format=json 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return results;
  const std::string suffix = "_median";
  std::optional<Micro> current;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    const std::string line = buffer;
    if (const std::string name = jsonField(line, "name"); !name.empty()) {
      if (current) results.push_back(*current);
      current.reset();
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        current = Micro{};
        current->name = name.substr(0, name.size() - suffix.size());
      }
      continue;
    }
    if (!current) continue;
    if (const std::string v = jsonField(line, "real_time"); !v.empty())
      current->realTime = std::atof(v.c_str());
    if (const std::string v = jsonField(line, "time_unit"); !v.empty()) current->unit = v;
    if (const std::string v = jsonField(line, "items_per_second"); !v.empty()) {
      current->itemsPerSecond = std::atof(v.c_str());
    }
    if (const std::string v = jsonField(line, "bytes"); !v.empty())
      current->bytes = std::atof(v.c_str());
  }
  if (current) results.push_back(*current);
  pclose(pipe);
  return results;
}

double toNanoseconds(double value, const std::string& unit) {
  if (unit == "us") return value * 1e3;
  if (unit == "ms") return value * 1e6;
  if (unit == "s") return value * 1e9;
  return value;
}

// ---------------------------------------------------------------------------
// The table.

struct Row {
  std::string figure;
  std::string median;
  std::string runs;
  std::string target;
  std::string met;
};

std::string yesNo(bool met, double value) {
  if (std::isnan(value)) return "no";
  return met ? "yes" : "no";
}

std::string runsOf(const std::vector<double>& values) {
  return std::to_string(countValid(values));
}

struct Options {
  int walks = 7;
  int idleRuns = 5;
  int driftRuns = 5;
  int lessRuns = 3;
  int lessTurns = 12;
  int microRepetitions = 5;
  int cycles = 3;
  bool micro = true;
  bool detail = false;
  std::string dump;
  std::chrono::seconds idlePeriod = 10s;
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (arg == "--walks") {
      options.walks = std::max(1, value());
    } else if (arg == "--quick") {
      options.walks = 3;
      options.idleRuns = 3;
      options.driftRuns = 3;
      options.lessRuns = 2;
      options.microRepetitions = 3;
    } else if (arg == "--no-idle") {
      options.idleRuns = 0;
      options.driftRuns = 0;
    } else if (arg == "--no-micro") {
      options.micro = false;
    } else if (arg == "--detail") {
      options.detail = true;
    } else if (arg == "--dump" && i + 1 < argc) {
      options.dump = argv[++i];
    } else {
      std::fprintf(
          stderr,
          "usage: %s [--quick] [--walks N] [--no-idle] [--no-micro] [--detail] [--dump DIR]\n"
          "  --no-idle  leaves out the idle and tick drift figures (about 20 s)\n"
          "  --detail   after the table, what each page's bytes are made of\n"
          "  --dump DIR write each page's output bytes to DIR\n"
          "environment, for diagnosis:\n"
          "  TAVRIMON_PERF_BINARY=PATH  runs PATH (a wrapper, say under strace) instead\n"
          "  TAVRIMON_PERF_TRACE=1      prints each response's chunks with their times\n",
          argv[0]);
      std::exit(2);
    }
  }
  return options;
}

void printDetail(const std::vector<Press>& script, const std::vector<TextScreen>& screens,
                 const Walk& walk) {
  std::printf(
      "\n| output | bytes | bound | ratio | cursor moves | SGR | erases | scrolling | other ESC | "
      "glyph bytes (cells, spaces) | controls |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  const auto line = [](const std::string& label, const std::string& bytes, const Bound& bound) {
    const Breakdown b = breakdownOf(bytes);
    std::printf(
        "| %s | %zu | %zu (glyphs %zu, colours %zu, moves %zu, %zu cells in %zu runs) | %.2f | %zu "
        "(%zu) | %zu (%zu) | %zu (%zu) | %zu (%zu) | %zu (%zu) | %zu (%zu, %zu) | %zu |\n",
        label.c_str(), bytes.size(), bound.total(), bound.glyphs, bound.colours, bound.moves,
        bound.cells, bound.runs,
        static_cast<double>(bytes.size()) / static_cast<double>(bound.total()), b.moveBytes,
        b.moves, b.sgrBytes, b.sgrs, b.eraseBytes, b.erases, b.scrollBytes, b.scrolls, b.otherBytes,
        b.others, b.glyphBytes, b.glyphs, b.spaces, b.controls);
  };
  Bound firstBound = boundOf(TextScreen{}, screens[0]);
  firstBound.extra = 18;
  line("first menu", walk.firstMenuBytes, firstBound);
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (!script[i].firstPass) continue;
    line(script[i].label, walk.steps[i].bytes, boundOf(screens[i], screens[i + 1]));
  }
}

void dumpBytes(const std::string& dir, const std::vector<Press>& script, const Walk& walk) {
  mkdir(dir.c_str(), 0755);
  const auto write = [&](int index, const std::string& label, const std::string& bytes) {
    std::string name = label;
    std::replace(name.begin(), name.end(), ' ', '_');
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    std::ofstream file(dir + "/" + prefix + name + ".bin", std::ios::binary);
    file << bytes;
  };
  write(0, "first_menu", walk.firstMenuBytes);
  int index = 1;
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (script[i].firstPass) write(index++, script[i].label, walk.steps[i].bytes);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const std::vector<Press> script = walkScript(options.cycles);
  const std::vector<TextScreen> screens = modelScreens(script);
  if (screens.size() != script.size()) {
    std::fprintf(stderr, "the model waited %zu times for %zu keys\n", screens.size(),
                 script.size());
    return 1;
  }
  const std::vector<Press> idleScript = {{"c", Move::MenuToPage, "70 MHz", "70 MHz p1", false},
                                         {" ", Move::PageToMenu, "70 MHz", "70 MHz to menu", false},
                                         {"q", Move::Quit, "", "Q", false}};
  const std::vector<TextScreen> idleScreens = modelScreens(idleScript);

  // Idle processes and the tick drift together: both mostly sleep.
  std::fprintf(stderr, "perf: idle cost (%lld s) and the drift of 10,000 ticks (17 s)...\n",
               static_cast<long long>(options.idlePeriod.count()));
  constexpr std::size_t kDriftTicks = 10'000;
  std::vector<Idle> idleMenu(static_cast<std::size_t>(options.idleRuns));
  std::vector<Idle> idlePage(static_cast<std::size_t>(options.idleRuns));
  std::vector<Drift> drifts(static_cast<std::size_t>(options.driftRuns));
  std::vector<Drift> plainSleeps(static_cast<std::size_t>(options.driftRuns));
  {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < idleMenu.size(); ++i) {
      threads.emplace_back(
          [&, i] { idleMenu[i] = idleRun(false, idleScreens, options.idlePeriod); });
      threads.emplace_back(
          [&, i] { idlePage[i] = idleRun(true, idleScreens, options.idlePeriod); });
    }
    for (std::size_t i = 0; i < drifts.size(); ++i) {
      threads.emplace_back([&, i] { drifts[i] = driftRun(kDriftTicks); });
      threads.emplace_back([&, i] { plainSleeps[i] = plainSleepRun(kDriftTicks); });
    }
    for (std::thread& thread : threads) thread.join();
  }

  std::fprintf(stderr, "perf: %d walks through every page, each ending with Q...\n", options.walks);
  std::vector<Walk> walks;
  for (int i = 0; i < options.walks; ++i) walks.push_back(walkRun(script, screens));

  std::vector<double> lessTurns;
  const std::string less = findLess();
  if (!less.empty()) {
    std::fprintf(stderr, "perf: less turning pages...\n");
    const std::string file = writeLessText();
    for (int i = 0; i < options.lessRuns; ++i) {
      for (const double ms : lessRun(less, file, options.lessTurns)) lessTurns.push_back(ms);
    }
    std::remove(file.c_str());
  }

  std::vector<Micro> micro;
  if (options.micro) {
    std::fprintf(stderr, "perf: micro benchmarks...\n");
    micro = runMicro(TAVRIMON_MICRO_BENCH, options.microRepetitions);
  }

  std::vector<Row> rows;
  const auto collectIdle = [](const std::vector<Idle>& runs, double Idle::*field) {
    std::vector<double> values;
    for (const Idle& idle : runs) values.push_back(idle.*field);
    return values;
  };
  for (const auto& [where, runs] : {std::pair{"at the menu after its tone", &idleMenu},
                                    std::pair{"in the 70 MHz page", &idlePage}}) {
    const std::vector<double> cpu = collectIdle(*runs, &Idle::cpuMs);
    const std::vector<double> voluntary = collectIdle(*runs, &Idle::voluntary);
    const std::vector<double> involuntary = collectIdle(*runs, &Idle::involuntary);
    const std::vector<double> bytes = collectIdle(*runs, &Idle::bytes);
    rows.push_back({std::string("idle ") + where + ": CPU over 10 s (all threads)",
                    format("%.3f ms", median(cpu)), runsOf(cpu), "0 ms",
                    yesNo(median(cpu) < 0.0005, median(cpu))});
    rows.push_back(
        {std::string("idle ") + where + ": voluntary context switches over 10 s",
         format("%.0f", median(voluntary)) + format(" (+%.0f involuntary)", median(involuntary)),
         runsOf(voluntary), "0, no periodic wake-ups",
         yesNo(median(voluntary) == 0 && median(involuntary) == 0, median(voluntary))});
    rows.push_back({std::string("idle ") + where + ": bytes written over 10 s",
                    format("%.0f", median(bytes)), runsOf(bytes), "0",
                    yesNo(median(bytes) == 0, median(bytes))});
  }

  // Responses.
  std::vector<double> firstC;
  std::vector<double> firstKey;
  std::vector<double> laterA;
  std::vector<double> hfTurns;
  std::vector<double> hfTurnsLastByte;
  std::vector<double> toMenu;
  std::vector<double> starts;
  std::vector<double> peaks;
  std::vector<double> quits;
  for (const Walk& walk : walks) {
    starts.push_back(walk.startMs);
    peaks.push_back(walk.peakMiB);
    quits.push_back(walk.quitMs);
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
      const Press& press = script[i];
      const StepResult& step = walk.steps[i];
      if (press.move == Move::MenuToPage && press.key == "c") firstC.push_back(step.responseMs);
      if (press.move == Move::MenuToPage && press.key == "a") {
        (i == 0 ? firstKey : laterA).push_back(step.responseMs);
      }
      if (press.move == Move::PageTurn && press.band == "HF") {
        hfTurns.push_back(step.responseMs);
        hfTurnsLastByte.push_back(step.lastByteMs);
      }
      if (press.move == Move::PageToMenu) toMenu.push_back(step.responseMs);
    }
  }
  const auto responseRow = [&](const std::string& figure, const std::vector<double>& values) {
    rows.push_back({figure, format("%.3f ms", median(values)), runsOf(values), "under 2 ms",
                    yesNo(median(values) < 2.0, median(values))});
  };
  responseRow("response: menu to first page, key c (70 MHz), to the screen complete", firstC);
  responseRow("response: menu to first page, key a (HF), the first key after start", firstKey);
  responseRow("response: menu to first page, key a (HF), after the first visits", laterA);
  responseRow("response: page turn in the HF plan, to the screen complete", hfTurns);
  responseRow("response: last page back to the menu (every band), to the screen complete", toMenu);
  rows.push_back({"response: page turn in the HF plan, to the last byte",
                  format("%.3f ms", median(hfTurnsLastByte)), runsOf(hfTurnsLastByte), "", ""});
  rows.push_back(
      {"response: less turning a page (space; 80x25, xterm-256color, the 70 MHz text), to the last "
       "byte",
       less.empty() ? "n/a (less not installed)" : format("%.3f ms", median(lessTurns)),
       runsOf(lessTurns), "", ""});
  const double ratio = median(hfTurnsLastByte) / median(lessTurns);
  rows.push_back(
      {"response ratio program/less (HF page turn / less page turn, both to the last byte)",
       format("%.2f", ratio), runsOf(lessTurns), "at most 1", yesNo(ratio <= 1, ratio)});

  // Bytes: deterministic, so the runs only confirm one another.
  const auto bytesRow = [&](const std::string& label, std::size_t index, const Bound& bound,
                            const std::string& note) {
    std::vector<double> sizes;
    for (const Walk& walk : walks) {
      const std::string& bytes = index == 0 ? walk.firstMenuBytes : walk.steps[index - 1].bytes;
      sizes.push_back(bytes.empty() ? std::nan("") : static_cast<double>(bytes.size()));
    }
    const double ratioToBound = median(sizes) / static_cast<double>(bound.total());
    rows.push_back({"bytes/bound, " + label + note,
                    format("%.2f", ratioToBound) + format(" (%.0f B", median(sizes)) + " / " +
                        std::to_string(bound.total()) + " B)",
                    runsOf(sizes), "at most 1.3", yesNo(ratioToBound <= 1.3, ratioToBound)});
  };
  Bound firstBound = boundOf(TextScreen{}, screens[0]);
  firstBound.extra = 18;  // the cursor hidden (6), the blank colour (8), the clear (4)
  bytesRow("first menu", 0, firstBound, "");
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (!script[i].firstPass) continue;
    std::string note;
    if ((script[i].band == "144 MHz" || script[i].band == "432 MHz") && !walks.empty() &&
        script[i].move != Move::PageToMenu) {
      note = " (" + scrollingOf(breakdownOf(walks.front().steps[i].bytes)) + ")";
    }
    bytesRow(script[i].label, i + 1, boundOf(screens[i], screens[i + 1]), note);
  }

  // Time keeping.
  const double quit = median(quits);
  rows.push_back({"Q to exit, silent sink",
                  format("%.2f ms", quit) + format(" (%+.2f)", quit - kClosingTuneMs),
                  runsOf(quits), format("%.2f ms, within 5 ms", kClosingTuneMs),
                  yesNo(std::abs(quit - kClosingTuneMs) <= 5, quit)});
  for (const auto& [who, runs] :
       {std::pair{"the silent sink", &drifts},
        std::pair{"a plain sleep_until loop (control, no program code)", &plainSleeps}}) {
    std::vector<double> end;
    std::vector<double> largest;
    std::vector<double> p999;
    std::vector<double> late;
    for (const Drift& drift : *runs) {
      end.push_back(drift.endMs);
      largest.push_back(drift.largestMs);
      p999.push_back(drift.p999Ms);
      late.push_back(drift.lateTicks);
    }
    const bool control = runs == &plainSleeps;
    rows.push_back(
        {std::string("10,000 ticks of ") + who + ": wall time less tickOffset(10000) (17164.42 ms)",
         format("%+.3f ms", median(end)), runsOf(end),
         control ? "" : format("within one tick (%.3f ms)", kTickMs),
         control ? "" : yesNo(std::abs(median(end)) <= kTickMs, median(end))});
    rows.push_back(
        {std::string("10,000 ticks of ") + who + ": largest offset of any tick from its schedule",
         format("%+.3f ms", median(largest)) +
             format(" (99.9 %% of ticks within %+.3f ms;", median(p999)) +
             format(" %.0f ticks over one tick late)", median(late)),
         runsOf(largest), control ? "" : format("within one tick (%.3f ms)", kTickMs),
         control ? "" : yesNo(std::abs(median(largest)) <= kTickMs, median(largest))});
  }

  // Start and memory.
  rows.push_back({"start: exec to the whole menu in the emulator",
                  format("%.2f ms", median(starts)), runsOf(starts), "under 20 ms",
                  yesNo(median(starts) < 20, median(starts))});
  rows.push_back({"peak memory (VmHWM) at the menu after every page",
                  format("%.2f MiB", median(peaks)), runsOf(peaks), "under 8 MiB",
                  yesNo(median(peaks) < 8, median(peaks))});

  // Micro benchmarks.
  const std::map<std::string, std::string> microNames = {
      {"playClosingTune", "micro: play of the closing tune (its 37 entries queued)"},
      {"tickCountingDown", "micro: one tick counting down"},
      {"tickThroughClosingTune", "micro: one tick, averaged over the closing tune"},
      {"printLine", "micro: printLine of a listing line that scrolls the window"},
      {"renderFullPage", "micro: terminal update of the menu then the 70 MHz page"},
  };
  for (const Micro& m : micro) {
    const auto name = microNames.find(m.name);
    if (name == microNames.end()) continue;
    double ns = toNanoseconds(m.realTime, m.unit);
    if (m.name == "tickThroughClosingTune" && !std::isnan(m.itemsPerSecond))
      ns = 1e9 / m.itemsPerSecond;
    std::string value = ns >= 1000 ? format("%.2f µs", ns / 1000) : format("%.1f ns", ns);
    if (!std::isnan(m.bytes)) value += format(" (%.0f bytes)", m.bytes);
    rows.push_back({name->second, value, std::to_string(options.microRepetitions), "", ""});
  }

  std::printf("| figure | median | runs | target | met |\n|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    std::printf("| %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.median.c_str(),
                row.runs.c_str(), row.target.empty() ? "-" : row.target.c_str(),
                row.met.empty() ? "-" : row.met.c_str());
  }
  if (options.detail && !walks.empty()) printDetail(script, screens, walks.front());
  if (!options.dump.empty() && !walks.empty()) dumpBytes(options.dump, script, walks.front());
  return 0;
}
