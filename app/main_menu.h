// The main menu and the program's main loop: each pass clears the screen,
// draws the menu, sounds its tone and polls for a key; a band letter runs
// that band plan, Q runs the farewell, and every other key is dropped.
#pragma once

#include "console/steps/screen_steps.h"

namespace tavrimon {

class MainMenu {
 public:
  explicit MainMenu(Console& console);

  // Runs passes until the farewell screen has ended the program's work.
  void run();
  // Draws the finished menu screen.
  void draw();

 private:
  Console& console_;
};

}  // namespace tavrimon
