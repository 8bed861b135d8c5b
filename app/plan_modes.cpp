#include "plan_modes.h"

#include <clocale>
#include <string>
#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"
#include "app/answers/plan_names.h"
#include "app/answers/plan_printout.h"
#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/plans/plan_folder.h"
#include "app/plans/plan_selection.h"
#include "bands/frequency_text.h"

namespace tavrimon {

namespace {

int answered(std::FILE* out, std::FILE* err, const std::string& text, int status) {
  return writeAll(out, err, text) ? status : kWriteFailedStatus;
}

// How --at writes its answers: an opening, each answer's part as soon as it
// is made, and a close.
struct AnswersForm {
  std::string_view opening;
  std::string (*part)(const FrequencyAnswer& answer, bool first, OutputCharset charset);
  std::string_view (*close)(bool none);
};

constexpr AnswersForm kTextForm{"", frequencyAnswerPart,
                                [](bool) -> std::string_view { return ""; }};
constexpr AnswersForm kJsonForm{kFrequencyAnswersJsonOpening, frequencyAnswerJsonPart,
                                frequencyAnswersJsonClose};

// Every text is read before anything is written, so that a misread one
// leaves standard output empty; then each answer is made and written in
// turn, and memory stays the same however many there are.
int runAt(const CommandLine& line, std::span<const plans::Plan> plans, std::FILE* out,
          std::FILE* err, OutputCharset charset) {
  std::vector<FrequencyReading> readings;
  readings.reserve(line.frequencies.size());
  bool misread = false;
  for (const std::string& text : line.frequencies) {
    const FrequencyParse parse = parseFrequency(text);
    if (!parse.reading) {
      say(err, "\"" + printableText(text, charset) + "\" is no frequency (" +
                   std::string(parse.problem) + "); give one as " +
                   std::string(kFrequencyFormsText) + ". " + std::string(kBareNumberRuleText));
      misread = true;
      continue;
    }
    readings.push_back(*parse.reading);
  }
  if (misread) return kMisusedStatus;

  const AnswersForm& form = line.json ? kJsonForm : kTextForm;
  if (!writeAll(out, err, form.opening)) return kWriteFailedStatus;
  bool everyOnePlaced = true;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const FrequencyAnswer answer = answerFrequency(line.frequencies[i], readings[i], plans);
    everyOnePlaced = everyOnePlaced && !answer.places.empty();
    if (!writeAll(out, err, form.part(answer, i == 0, charset))) return kWriteFailedStatus;
  }
  if (!writeAll(out, err, form.close(readings.empty()))) return kWriteFailedStatus;
  return everyOnePlaced ? kSuccessStatus : kNotFoundStatus;
}

int runPrint(const CommandLine& line, std::span<const plans::Plan> plans, std::FILE* out,
             std::FILE* err, OutputCharset charset) {
  std::vector<const plans::Plan*> named;
  if (line.planName.empty()) {
    for (const plans::Plan& plan : plans) named.push_back(&plan);
  } else {
    named = plansNamed(plans, line.planName);
  }
  if (named.empty()) {
    say(err, "no plan is named \"" + printableText(line.planName, charset) + "\"; give one of " +
                 printableText(planNamesText(plans), charset));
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
