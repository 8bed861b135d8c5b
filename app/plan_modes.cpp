#include "plan_modes.h"

#include <clocale>
#include <string>
#include <vector>

#include "app/answers/frequency_text.h"
#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"
#include "app/answers/plan_names.h"
#include "app/answers/plan_printout.h"
#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/options.h"
#include "app/plans/plan_folder.h"
#include "app/plans/plan_selection.h"

namespace tavrimon {

namespace {

// `text` with every control byte shown as "?", so that a message never
// carries an escape sequence typed into an argument.
std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') c = '?';
  }
  return shown;
}

int answered(std::FILE* out, std::FILE* err, const std::string& text, int status) {
  return writeAll(out, err, text) ? status : kWriteFailedStatus;
}

int runAt(const CommandLine& line, std::span<const plans::Plan> plans, std::FILE* out,
          std::FILE* err, OutputCharset charset) {
  std::vector<FrequencyAnswer> answers;
  bool misread = false;
  for (const std::string& text : line.frequencies) {
    const FrequencyParse parse = parseFrequency(text);
    if (!parse.reading) {
      say(err, "\"" + printable(text) + "\" is no frequency (" + std::string(parse.problem) +
                   "); give one as " + std::string(kFrequencyFormsText) + ". " +
                   std::string(kBareNumberRuleText));
      misread = true;
      continue;
    }
    answers.push_back(answerFrequency(text, *parse.reading, plans));
  }
  if (misread) return kMisusedStatus;
  const std::string text =
      line.json ? frequencyAnswersJson(answers, charset) : frequencyAnswersText(answers, charset);
  return answered(out, err, text, everyFrequencyPlaced(answers) ? kSuccessStatus : kNotFoundStatus);
}

int runPrint(const CommandLine& line, std::span<const plans::Plan> plans, std::FILE* out,
             std::FILE* err, OutputCharset charset) {
  const std::vector<const plans::Plan*> named = plansNamed(plans, line.planName);
  if (named.empty()) {
    std::string names;
    for (const plans::Plan& plan : plans) names += (names.empty() ? "" : ", ") + plan.id;
    names += ", all";
    for (const plans::Plan& plan : plans) {
      if (plan.menuLetter != 0)
        names += ", " + std::string(1, static_cast<char>(plan.menuLetter - 'A' + 'a'));
    }
    say(err, "no plan is named \"" + printable(line.planName) + "\"; give one of " + names);
    return kMisusedStatus;
  }
  return answered(out, err, printedPlans(named, charset), kSuccessStatus);
}

}  // namespace

int runPlanMode(const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset) {
  const PlanSelection selection = selectPlans(line.plans, planFolderFromEnvironment());
  for (const std::string& message : selection.messages) say(err, printableText(message, charset));
  if (selection.refused) return kMisusedStatus;
  switch (line.action) {
    case CommandLineAction::AskAt:
      return runAt(line, selection.plans, out, err, charset);
    case CommandLineAction::PrintPlan:
      return runPrint(line, selection.plans, out, err, charset);
    case CommandLineAction::ListPlans:
      return answered(out, err, planList(selection.plans, charset), kSuccessStatus);
    default:
      say(err, "no such mode");
      return kMisusedStatus;
  }
}

int runPlanMode(const CommandLine& line) {
  // Only the character set matters here; loading every category of the
  // locale would cost more than the answer.
  std::setlocale(LC_CTYPE, "");
  return runPlanMode(line, stdout, stderr, localeCharset());
}

}  // namespace tavrimon
