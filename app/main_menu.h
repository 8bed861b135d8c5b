// The main menu and the program's main loop: each pass clears the screen,
// draws the menu, sounds its tone and polls for a key; a band letter runs
// that band plan, Q runs the farewell, and every other key is dropped.
#pragma once

#include <string>

#include "console/steps/screen_steps.h"

namespace tavrimon {

class MainMenu {
 public:
  explicit MainMenu(Console& console);

  // Runs passes until the farewell screen has ended the program's work.
  void run();
  // Draws the finished menu screen.
  void draw();
  // The text of the last key the loop polled.
  const std::string& keyBuffer() const { return keyBuffer_; }

 private:
  Console& console_;
  std::string keyBuffer_;
};

}  // namespace tavrimon
