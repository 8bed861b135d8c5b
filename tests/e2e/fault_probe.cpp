// A stand-in for the program that runs in the terminal the same way, draws a
// page, waits for a key and then fails as its argument says: "illegal" makes
// an out-of-range call, "segv", "bus" and "abort" die of that signal. It lets
// the tests check that every way out hands the terminal back.
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string_view>

#include "app/program.h"
#include "console/keys/keyboard.h"
#include "console/screen/text_screen.h"

int main(int argc, char** argv) {
  using namespace tavrimon;
  const std::string_view fault = argc > 1 ? argv[1] : "";
  std::setlocale(LC_ALL, "");
  return runInTerminal([fault](Console& console) {
    console.screen.setColour(15, 5);
    console.screen.clear();
    console.screen.printLine("fault probe");
    console.keyboard.waitKey();
    if (fault == "illegal") console.screen.setColour(99, 0);
    if (fault == "segv") std::raise(SIGSEGV);
    if (fault == "bus") std::raise(SIGBUS);
    if (fault == "abort") std::abort();
  });
}
