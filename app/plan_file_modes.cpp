#include "app/plan_file_modes.h"

#include <clocale>
#include <string>
#include <vector>

#include "app/answers/plan_names.h"
#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/plans/plan_file_reading.h"
#include "app/plans/plan_folder.h"
#include "app/plans/plan_selection.h"

namespace tavrimon {

namespace {

constexpr int kWarningsStatus = kNotFoundStatus;  // --check: warnings, no error

int runCheck(const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset) {
  std::string text;
  int status = kSuccessStatus;
  for (const std::string& file : line.checkFiles) {
    const plans::PlanLoad load = readPlanFile(file);
    for (const std::string& message : planLoadMessages(file, load))
      text += printableText(message, charset) + "\n";
    if (load.reading.hasErrors()) {
      status = kMisusedStatus;
    } else if (load.reading.hasWarnings() && status == kSuccessStatus) {
      status = kWarningsStatus;
    }
  }
  return writeAll(out, err, text) ? status : kWriteFailedStatus;
}

std::string formatNames() {
  std::string names;
  for (const plans::PlanFormat& format : plans::planFormats())
    names += (names.empty() ? "" : ", ") + std::string(format.name);
  return names;
}

// The one plan --export writes: named after the format, or given by --plan.
std::vector<plans::Plan> exportedPlans(const CommandLine& line, std::FILE* err) {
  std::vector<plans::Plan> chosen;
  for (const std::string& name : line.exportPlans) {
    const std::vector<const plans::Plan*> named = plansNamed(name);
    if (named.empty()) {
      say(err, "no built-in plan is named \"" + printableText(name) +
                   "\"; give one of hf, 50, 70, 144, 432, 1200, or --plan FILE");
      return {};
    }
    for (const plans::Plan* plan : named) chosen.push_back(*plan);
  }
  if (!line.plans.empty()) {
    PlanSelection selection = selectPlans(line.plans, {});
    for (const std::string& message : selection.messages) say(err, printableText(message));
    if (selection.refused) return {};
    for (plans::Plan& plan : selection.plans) chosen.push_back(std::move(plan));
  }
  return chosen;
}

int runExport(const CommandLine& line, std::FILE* out, std::FILE* err) {
  const plans::PlanFormat* format = plans::findPlanFormat(line.exportFormat);
  if (format == nullptr) {
    say(err, "no plan format is named \"" + printableText(line.exportFormat) + "\"; give one of " +
                 formatNames());
    return kMisusedStatus;
  }
  const std::vector<plans::Plan> chosen = exportedPlans(line, err);
  if (chosen.size() != 1) {
    if (chosen.size() > 1 || (line.exportPlans.empty() && line.plans.empty()))
      say(err,
          "--export writes one plan: give one built-in plan's name (hf, 50, 70, 144, 432, "
          "1200) or one --plan FILE");
    return kMisusedStatus;
  }
  std::vector<std::string> lost;
  const std::string text = format->write(chosen.front(), lost);
  for (const std::string& sentence : lost) say(err, sentence);
  return writeAll(out, err, text) ? kSuccessStatus : kWriteFailedStatus;
}

}  // namespace

int runPlanFileMode(const CommandLine& line, std::FILE* out, std::FILE* err,
                    OutputCharset charset) {
  switch (line.action) {
    case CommandLineAction::CheckPlans:
      return runCheck(line, out, err, charset);
    case CommandLineAction::ExportPlans:
      return runExport(line, out, err);
    default:
      say(err, "no such mode");
      return kMisusedStatus;
  }
}

int runPlanFileMode(const CommandLine& line) {
  std::setlocale(LC_CTYPE, "");
  return runPlanFileMode(line, stdout, stderr, localeCharset());
}

}  // namespace tavrimon
