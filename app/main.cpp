// The program's entry: answers --help and --version, runs the modes that ask
// the plans (--at, --print, --list), follows the radio (--follow), and
// otherwise runs the main menu in the terminal until the farewell screen has
// played its tune.
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/command_line.h"
#include "app/follow_mode.h"
#include "app/main_menu.h"
#include "app/plan_modes.h"
#include "app/program.h"

namespace {

// Writes an answer to standard output; when it cannot be written, says so on
// standard error, as coreutils do, and fails with the modes' status for it.
int answer(std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return 0;
  }
  std::fprintf(stderr, "tavrimon: write error: %s\n", std::strerror(errno));
  return tavrimon::kWriteFailedStatus;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavrimon;
  const CommandLine commandLine = parseCommandLine(argc, argv);
  switch (commandLine.action) {
    case CommandLineAction::ShowHelp:
      return answer(kUsageText);
    case CommandLineAction::ShowVersion:
      return answer(kVersionText);
    case CommandLineAction::Misused:
      std::fwrite(kUsageText.data(), 1, kUsageText.size(), stderr);
      std::fprintf(stderr, "tavrimon: %s\n", commandLine.problem.c_str());
      return kMisusedStatus;
    case CommandLineAction::AskAt:
    case CommandLineAction::PrintPlan:
    case CommandLineAction::ListPlans:
      return runPlanMode(commandLine);
    case CommandLineAction::Follow:
      return runFollowMode(commandLine);
    case CommandLineAction::Run:
      break;
  }
  std::setlocale(LC_ALL, "");
  return runInTerminal([](Console& console) { MainMenu(console).run(); });
}
