// The terminal the program runs in: taken over at start (raw keys, no keyboard
// signals, cursor hidden) and handed back exactly as it was at the end, with
// the last screen left visible. It shows a screen (the 80 x 25 model, or a
// grid sized to the terminal) through TerminalOutput and is the keyboard's
// source of bytes.
#pragma once

#include <termios.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "console/keys/keyboard.h"
#include "console/screen/cell_screen.h"
#include "console/screen/text_screen.h"
#include "console/signals/signal_events.h"
#include "console/terminal/terminal_output.h"

namespace tavrimon {

// There is no terminal to run in; the message says what is needed.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A signal, or the terminal going away, ends the program.
class ProgramInterrupted : public std::exception {
 public:
  explicit ProgramInterrupted(int signal) : signal_(signal) {}
  int signal() const { return signal_; }
  const char* what() const noexcept override { return "interrupted by a signal"; }

 private:
  int signal_;
};

class Terminal final : public KeyInput {
 public:
  // Takes over the terminal on standard input and output. Throws TerminalUnavailable.
  explicit Terminal(CellScreen& screen);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Brings the terminal up to date with the model.
  void present();
  // Deals with what signals have brought: a new size redraws; a request to
  // end throws ProgramInterrupted.
  void attend();
  // Ends as a hang-up does when the terminal has gone away, without reading
  // keys: for the waits that do not poll the terminal (a tune's).
  void noticeHangUp();
  // The terminal's size, as last learnt.
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // What to do when the terminal has changed size, before it is drawn again
  // (lay a screen of the terminal's size out anew); done once at once, for
  // the size it has.
  void setResizeHook(std::function<void()> resized);
  // The largest screen of the terminal's size to draw; a larger terminal
  // gets the size notice (TerminalOutput::setLargest).
  void setLargest(int rows, int columns) {
    output_.setLargest(rows, columns);
    stale_ = true;
  }
  // How to decode this terminal's keys.
  KeyDecoderOptions keyOptions() const { return keyOptions_; }
  // What to do just before the program stops on SIGTSTP, SIGTTIN or SIGTTOU
  // (fall silent), and once it has been continued.
  void setSuspendHooks(std::function<void()> beforeStop, std::function<void()> afterContinue) {
    beforeStop_ = std::move(beforeStop);
    afterContinue_ = std::move(afterContinue);
  }

  std::size_t readAvailable(char* buffer, std::size_t size) override;
  void awaitInput(std::optional<KeyClock::time_point> deadline) override;
  KeyClock::time_point now() override { return KeyClock::now(); }

 private:
  void flush();
  void awaitOutputRoom();
  void writeWithoutWaiting();
  void setModes(const termios& modes, int when);
  void updateSize();
  void quietenStandardError();
  void takeOver();
  void handBack(int row, int column);
  void suspend(int stopSignal);
  void armEmergencyRestore();
  [[noreturn]] void hangUp();

  CellScreen& screen_;
  termios saved_{};
  // The terminal opened again for writing without blocking, so that a request
  // to end is seen while the terminal takes no output; standard output when
  // it cannot be.
  int outputFd_ = -1;
  KeyDecoderOptions keyOptions_{};
  TerminalOutput output_;
  std::string pending_;
  std::uint64_t presentedRevision_ = 0;
  bool stale_ = true;             // the terminal must be drawn even if the model has not changed
  bool gone_ = false;             // the terminal has hung up; nothing more is written
  bool holding_ = false;          // taken over and not handed back: ours to draw on
  SignalEventsPending deferred_;  // events taken while waiting for the terminal to take output
  int savedErrors_ = -1;          // standard error, set aside while the screen is ours
  int rows_ = TextScreen::kRows;
  int columns_ = TextScreen::kColumns;
  std::function<void()> beforeStop_;
  std::function<void()> afterContinue_;
  std::function<void()> resized_;
};

}  // namespace tavrimon
