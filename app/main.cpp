// The program's entry: answers --help and --version, and otherwise runs the
// main menu in the terminal until the farewell screen has played its tune.
#include <clocale>
#include <cstdio>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "app/program.h"

int main(int argc, char** argv) {
  using namespace tavrimon;
  switch (commandLineAction(argc, argv)) {
    case CommandLineAction::ShowHelp:
      std::fwrite(kUsageText.data(), 1, kUsageText.size(), stdout);
      return 0;
    case CommandLineAction::ShowVersion:
      std::fwrite(kVersionText.data(), 1, kVersionText.size(), stdout);
      return 0;
    case CommandLineAction::Misused:
      std::fwrite(kUsageText.data(), 1, kUsageText.size(), stderr);
      return kMisusedStatus;
    case CommandLineAction::Run:
      break;
  }
  std::setlocale(LC_ALL, "");
  return runInTerminal([](Console& console) { MainMenu(console).run(); });
}
