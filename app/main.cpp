// The program's entry: answers --help and --version, runs the modes that ask
// the plans (--at, --print, --list), checks and converts plan files (--check,
// --export), follows the radio (--follow) or shows it live on its band's plan
// (--watch), and otherwise runs the main menu in the terminal until the
// farewell screen has played its tune.
#include <clocale>
#include <cstdio>

#include "app/command_line.h"
#include "app/command_output.h"
#include "app/follow_mode.h"
#include "app/main_menu.h"
#include "app/plan_file_modes.h"
#include "app/plan_modes.h"
#include "app/program.h"
#include "app/watch_mode.h"

int main(int argc, char** argv) {
  using namespace tavrimon;
  const CommandLine commandLine = parseCommandLine(argc, argv);
  switch (commandLine.action) {
    case CommandLineAction::ShowHelp:
      return writeAll(stdout, stderr, kUsageText) ? kSuccessStatus : kWriteFailedStatus;
    case CommandLineAction::ShowVersion:
      return writeAll(stdout, stderr, kVersionText) ? kSuccessStatus : kWriteFailedStatus;
    case CommandLineAction::Misused:
      std::fprintf(stderr, "%s\n", misuseMessage(commandLine).c_str());
      return kMisusedStatus;
    case CommandLineAction::AskAt:
    case CommandLineAction::PrintPlan:
    case CommandLineAction::ListPlans:
      return runPlanMode(commandLine);
    case CommandLineAction::Follow:
      return runFollowMode(commandLine);
    case CommandLineAction::Watch:
      return runWatchMode(commandLine);
    case CommandLineAction::CheckPlans:
    case CommandLineAction::ExportPlans:
      return runPlanFileMode(commandLine);
    case CommandLineAction::Run:
      break;
  }
  std::setlocale(LC_ALL, "");
  return runInTerminal([](Console& console) { MainMenu(console).run(); });
}
