// Runs the built program inside tmux, a real terminal emulator, and reads back
// what tmux shows: every cell's character, colours, bold and reverse (parsed
// from capture-pane), the cursor, the raw bytes the program wrote, and its
// exit status. Each pane has a tmux server of its own, so tests run in parallel.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/program_under_test.h"
#include "tests/support/pty_program.h"
#include "tests/support/vterm_screen.h"

namespace tavrimon::testing {

using namespace std::chrono_literals;

// Runs `argv` (its first word looked up in PATH) without a shell. Inside a
// tmux session of the user's, TMUX would point a tmux client at it.
inline CommandResult runOutsideTmux(const std::vector<std::string>& argv) {
  ProcessOptions options;
  options.unset = {"TMUX"};
  return testing::runCommand(argv, options);
}

// Whether terminfo has an entry for `term`.
inline bool terminfoKnows(const std::string& term) {
  return runOutsideTmux({"infocmp", term}).exitStatus() == 0;
}

// `text` quoted for the shell tmux runs the pane's command with.
inline std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int kUnknownColour = -3;

// One cell as tmux holds it.
struct PaneCell {
  std::string text = " ";  // UTF-8; a cell of the line-drawing set as tmux draws it (q as ─)
  int foreground = -1;     // palette index; -1 for the terminal's default, -2 for a direct colour
  int background = -1;     // kUnknownColour for an erased cell no viewer has seen
  bool bold = false;
  bool reverse = false;
  bool lineDrawing = false;  // written while the line-drawing set was in force
  // capture-pane lists a row's cells only up to the last one written; cells
  // beyond it were only erased (their background comes from the viewer, if any).
  bool listed = true;
};

// The pane's cells, rows and columns from 1.
class PaneScreen {
 public:
  PaneScreen(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

  const PaneCell& cell(int row, int column) const { return cells_[index(row, column)]; }
  PaneCell& cell(int row, int column) { return cells_[index(row, column)]; }
  std::string rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns_; ++column) text += cell(row, column).text;
    return text;
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }
  int rows_;
  int columns_;
  std::vector<PaneCell> cells_;
};

// The characters tmux draws for the VT100 line-drawing set (its own table for
// a UTF-8 client): the box pieces, blocks and symbols a terminfo acsc can name.
inline std::string lineDrawingGlyph(char c) {
  static constexpr std::pair<char, const char*> kForms[] = {
      {'`', "◆"}, {'a', "▒"}, {'f', "°"}, {'g', "±"}, {'j', "┘"}, {'k', "┐"},
      {'l', "┌"}, {'m', "└"}, {'n', "┼"}, {'o', "⎺"}, {'p', "⎻"}, {'q', "─"},
      {'r', "⎼"}, {'s', "⎽"}, {'t', "├"}, {'u', "┤"}, {'v', "┴"}, {'w', "┬"},
      {'x', "│"}, {'y', "≤"}, {'z', "≥"}, {'{', "π"}, {'|', "≠"}, {'}', "£"},
      {'~', "·"}, {'+', "→"}, {',', "←"}, {'-', "↑"}, {'.', "↓"}, {'0', "▮"},
  };
  for (const auto& [byte, glyph] : kForms) {
    if (byte == c) return glyph;
  }
  return std::string(1, c);
}

// The state an SGR sequence of capture-pane's changes.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool reverse = false;
};

// Applies the parameters of one SGR sequence, as capture-pane writes them.
inline void applySgr(std::string_view parameters, Pen& pen) {
  std::vector<int> values;
  std::size_t start = 0;
  while (start <= parameters.size()) {
    const std::size_t end = std::min(parameters.find_first_of(";:", start), parameters.size());
    int value = 0;
    for (std::size_t i = start; i < end; ++i) {
      if (parameters[i] >= '0' && parameters[i] <= '9') value = value * 10 + (parameters[i] - '0');
    }
    values.push_back(value);
    start = end + 1;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    const bool extended = (v == 38 || v == 48 || v == 58) && i + 1 < values.size();
    if (extended) {
      int colour = -2;
      if (values[i + 1] == 5 && i + 2 < values.size()) {
        colour = values[i + 2];
        i += 2;
      } else if (values[i + 1] == 2) {
        i += 4;
      }
      if (v == 38) pen.foreground = colour;
      if (v == 48) pen.background = colour;
    } else if (v == 0) {
      pen = {};
    } else if (v == 1) {
      pen.bold = true;
    } else if (v == 22) {
      pen.bold = false;
    } else if (v == 7) {
      pen.reverse = true;
    } else if (v == 27) {
      pen.reverse = false;
    } else if (v >= 30 && v <= 37) {
      pen.foreground = v - 30;
    } else if (v == 39) {
      pen.foreground = -1;
    } else if (v >= 40 && v <= 47) {
      pen.background = v - 40;
    } else if (v == 49) {
      pen.background = -1;
    } else if (v >= 90 && v <= 97) {
      pen.foreground = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      pen.background = v - 100 + 8;
    }
  }
}

// The cells of `capture`, what `capture-pane -p -e -N` printed for a pane of
// `rows` by `columns`: one line per row, each character one cell, SGR
// sequences and SO/SI (the line-drawing set) changing what follows. tmux
// carries the attributes on from one line to the next.
inline PaneScreen parseCapture(std::string_view capture, int rows, int columns) {
  PaneScreen screen(rows, columns);
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) screen.cell(row, column).listed = false;
  }
  Pen pen;
  bool lineDrawing = false;
  int row = 1;
  int column = 1;
  std::size_t i = 0;
  while (i < capture.size() && row <= rows) {
    const auto byte = static_cast<unsigned char>(capture[i]);
    if (byte == '\n') {
      ++row;
      column = 1;
      ++i;
    } else if (byte == 0x0E || byte == 0x0F) {
      lineDrawing = byte == 0x0E;
      ++i;
    } else if (byte == 0x1B) {
      // CSI parameters final; only SGR (final m) changes a cell.
      std::size_t end = i + 1;
      if (end < capture.size() && capture[end] == '[') {
        ++end;
        while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E)) ++end;
        if (end < capture.size() && capture[end] == 'm')
          applySgr(capture.substr(i + 2, end - i - 2), pen);
      }
      i = end + 1;
    } else {
      std::size_t length = 1;
      if (byte >= 0xF0) {
        length = 4;
      } else if (byte >= 0xE0) {
        length = 3;
      } else if (byte >= 0xC0) {
        length = 2;
      }
      const std::string text(capture.substr(i, length));
      i += length;
      if (column > columns) continue;
      PaneCell& cell = screen.cell(row, column++);
      cell.text = lineDrawing && text.size() == 1 ? lineDrawingGlyph(text[0]) : text;
      cell.foreground = pen.foreground;
      cell.background = pen.background;
      cell.bold = pen.bold;
      cell.reverse = pen.reverse;
      cell.lineDrawing = lineDrawing;
      cell.listed = true;
    }
  }
  return screen;
}

struct PaneCursor {
  int row = 0;  // from 1
  int column = 0;
  bool visible = false;
};

struct TmuxOptions {
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";
  int columns = 80;
  int rows = 25;
  // Attaches a client on a pseudo-terminal, read by a terminal emulator, for
  // the background of erased cells that capture-pane does not list. The pane
  // keeps the client's size, so a pane with a viewer is not resized.
  bool viewer = false;
};

class TmuxPane {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TmuxPane(TmuxOptions options = {})
      : options_(std::move(options)), last_(options_.rows, options_.columns) {
    char directory[] = "/tmp/tavrimon-tmux-XXXXXX";
    if (mkdtemp(directory) == nullptr) {
      error_ = "cannot make a temporary directory";
      return;
    }
    directory_ = directory;
    socket_ = "tavrimon-test-" + directory_.substr(directory_.rfind('-') + 1);
    // The program, then its exit status to a file; the pane then stays, quiet,
    // so the last screen can be read.
    const std::string command = "env -u COLUMNS -u LINES TERM=" + shellQuoted(options_.term) +
                                " LC_ALL=" + shellQuoted(options_.locale) + " TAVRIMON_SOUND=off " +
                                shellQuoted(programUnderTest()) + "; echo $? > " +
                                shellQuoted(path("status.part")) + " && mv " +
                                shellQuoted(path("status.part")) + " " +
                                shellQuoted(path("status")) + "; exec sleep 600";
    // One client command: tmux runs all of it before it reads the pane, so the
    // recording starts with the program's first byte.
    const std::string columns = std::to_string(options_.columns);
    const std::string rows = std::to_string(options_.rows);
    std::vector<std::string> startup = {"new-session", "-d", "-s", kSession};
    startup.insert(startup.end(), {"-x", columns, "-y", rows, command});
    startup.insert(startup.end(), {";", "set-option", "-g", "status", "off"});
    startup.insert(startup.end(), {";", "pipe-pane", "-o", "-t", kSession});
    startup.push_back("cat >> " + shellQuoted(path("output")));
    const CommandResult started = tmux(startup);
    if (started.exitStatus() != 0) {
      error_ = "tmux new-session failed: " + started.err;
      return;
    }
    started_ = true;
    if (options_.viewer) attachViewer();
  }

  ~TmuxPane() {
    viewer_.reset();
    if (!directory_.empty()) {
      tmux({"kill-server"});
      for (const char* name : {"status", "status.part", "output"}) unlink(path(name).c_str());
      rmdir(directory_.c_str());
    }
  }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  bool started() const { return started_; }
  const std::string& error() const { return error_; }

  // Runs a tmux command on this pane's server.
  CommandResult tmux(std::vector<std::string> arguments) const {
    std::vector<std::string> argv = {"tmux", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return runOutsideTmux(argv);
  }

  // Types `bytes` in one write, as a terminal sends a key.
  void type(std::string_view bytes) {
    std::vector<std::string> arguments = {"send-keys", "-t", kSession, "-H"};
    for (const char c : bytes) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      arguments.emplace_back(hex);
    }
    tmux(arguments);
  }

  // What the pane shows now.
  PaneScreen screen() {
    // The size and the cells in one client command, so that they agree.
    const CommandResult captured =
        tmux({"display-message", "-p", "-t", kSession, "#{pane_height} #{pane_width}", ";",
              "capture-pane", "-p", "-e", "-N", "-t", kSession});
    const std::size_t firstLine = captured.out.find('\n');
    std::istringstream in(captured.out.substr(0, firstLine));
    int rows = 0;
    int columns = 0;
    if (firstLine == std::string::npos || !(in >> rows >> columns) || rows <= 0 || columns <= 0) {
      rows = options_.rows;
      columns = options_.columns;
    }
    PaneScreen shown = parseCapture(
        std::string_view(captured.out).substr(std::min(firstLine + 1, captured.out.size())), rows,
        columns);
    if (viewer_) viewer_->drain();
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        PaneCell& cell = shown.cell(row, column);
        if (cell.listed) continue;
        const bool seen = viewer_ && row <= options_.rows && column <= options_.columns;
        cell.background = seen ? viewer_->screen().cell(row, column).background : kUnknownColour;
      }
    }
    last_ = shown;
    return shown;
  }
  // The screen the last screen() or waitFor read.
  const PaneScreen& last() const { return last_; }

  // Reads the pane until `done` holds for what it shows, or `timeout` passes.
  bool waitFor(const std::function<bool(const PaneScreen&)>& done,
               std::chrono::milliseconds timeout = 10s) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      if (done(screen())) return true;
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(10ms);
    }
  }

  PaneCursor cursor() const {
    const CommandResult shown =
        tmux({"display-message", "-p", "-t", kSession, "#{cursor_x} #{cursor_y} #{cursor_flag}"});
    PaneCursor cursor;
    std::istringstream in(shown.out);
    int visible = 0;
    if (in >> cursor.column >> cursor.row >> visible) {
      ++cursor.column;
      ++cursor.row;
      cursor.visible = visible != 0;
    }
    return cursor;
  }

  // Resizes the window (and so the pane), as a user resizing the terminal would.
  void resize(int columns, int rows) {
    tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y",
          std::to_string(rows)});
  }

  // The program's exit status once it has ended (a signal counts as 128 + its number).
  std::optional<int> exitStatus() const {
    const std::string text = readWholeFile(path("status"));
    if (text.empty()) return std::nullopt;
    return std::atoi(text.c_str());
  }
  std::optional<int> waitExit(std::chrono::milliseconds timeout = 15s) const {
    const auto deadline = Clock::now() + timeout;
    while (!exitStatus() && Clock::now() < deadline) std::this_thread::sleep_for(10ms);
    return exitStatus();
  }

  // Every byte the program has written to the pane so far, as tmux passed it on.
  std::string output() const { return readWholeFile(path("output")); }
  // Waits until at least `size` bytes have been recorded.
  bool waitForOutputSize(std::size_t size, std::chrono::milliseconds timeout = 10s) const {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      if (output().size() >= size) return true;
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(10ms);
    }
  }
  // Waits until the recorded bytes hold `text`.
  bool waitForOutput(std::string_view text, std::chrono::milliseconds timeout = 10s) const {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      if (output().find(text) != std::string::npos) return true;
      if (Clock::now() > deadline) return false;
      std::this_thread::sleep_for(10ms);
    }
  }

 private:
  static constexpr const char* kSession = "tavrimon";

  std::string path(const char* name) const { return directory_ + "/" + name; }

  void attachViewer() {
    PtyOptions viewer;
    viewer.program = "tmux";
    viewer.arguments = {"-u", "-L", socket_, "attach-session", "-t", kSession};
    viewer.rows = options_.rows;
    viewer.columns = options_.columns;
    viewer.unset = {"TMUX"};
    viewer.keepOutput = false;
    viewer_.emplace(std::move(viewer));
  }

  TmuxOptions options_;
  std::string directory_;
  std::string socket_;
  std::string error_;
  bool started_ = false;
  PaneScreen last_;
  std::optional<PtyProgram> viewer_;  // a tmux client attached, read by an emulator
};

}  // namespace tavrimon::testing
