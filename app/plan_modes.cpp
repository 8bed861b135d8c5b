#include "plan_modes.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <clocale>
#include <string>
#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"
#include "app/answers/plan_names.h"
#include "app/answers/plan_printout.h"
#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/guard/signal_request.h"
#include "app/guard/transmit_verdict.h"
#include "app/plans/plan_folder.h"
#include "app/plans/plan_selection.h"
#include "bands/files/amateur_bands.h"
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

constexpr AnswersForm kTextForm{
    "",
    [](const FrequencyAnswer& answer, bool first, OutputCharset charset) {
      return frequencyAnswerPart(answer, first, charset);
    },
    [](bool) -> std::string_view { return ""; }};
constexpr AnswersForm kJsonForm{kFrequencyAnswersJsonOpening, frequencyAnswerJsonPart,
                                frequencyAnswersJsonClose};

// The message for a text that is no frequency.
std::string noFrequencyMessage(std::string_view text, std::string_view problem,
                               OutputCharset charset) {
  return "\"" + printableText(text, charset) + "\" is no frequency (" + std::string(problem) +
         "); give one as " + std::string(kFrequencyFormsText) + ". " +
         std::string(kBareNumberRuleText);
}

// The notes are wrapped to the terminal standard output is, else to 80 columns.
std::size_t notesWidth(std::FILE* out) {
  constexpr std::size_t kPlainWidth = 80;
  winsize size{};
  if (::isatty(::fileno(out)) == 1 && ::ioctl(::fileno(out), TIOCGWINSZ, &size) == 0 &&
      size.ws_col >= 20)
    return size.ws_col;
  return kPlainWidth;
}

// The signal the command line asks for, read once: none without --mode.
struct AskedSignal {
  std::optional<SignalRequest> request;
  bool misread = false;
};

AskedSignal askedSignal(const CommandLine& line, bool fromInput, std::FILE* err) {
  AskedSignal asked;
  if (line.signalMode.empty()) {
    // Lines of input may name their own mode; frequencies given as arguments cannot.
    if (!fromInput && (!line.signalWidth.empty() || !line.licence.empty())) {
      say(err, std::string(line.signalWidth.empty() ? "--licence" : "--width") +
                   " needs --mode with --at FREQUENCY...");
      asked.misread = true;
    }
    return asked;
  }
  const auto printable = [](std::string_view text) { return printableText(text); };
  SignalRequestParse parse = readSignalRequest(line.signalMode, line.signalWidth, printable);
  if (!parse.request) {
    say(err, parse.problem);
    asked.misread = true;
  } else if (parse.request->rigWidth || parse.request->mode == nullptr) {
    say(err, "--mode rig and --width rig go with --follow or --watch only");
    asked.misread = true;
  }
  asked.request = parse.request;
  return asked;
}

// How --at answers, one frequency after another: the form, the plans, the
// signal asked, and what the exit status will say.
struct AtRun {
  const AnswersForm& form;
  std::span<const plans::Plan> plans;
  const CommandLine& line;
  std::FILE* out;
  std::FILE* err;
  OutputCharset charset;
  std::size_t answered = 0;
  bool everyOnePlaced = true;
  bool faulted = false;
  std::vector<const plans::Plan*> saidWithoutClasses = {};

  bool write(std::string_view text) { return line.quiet || writeAll(out, err, text); }

  // Answers one frequency, judging `request`'s signal there if any; false
  // when the answer could not be written.
  bool answer(const std::string& text, const FrequencyReading& reading,
              const std::optional<SignalRequest>& request) {
    FrequencyAnswer answer = answerFrequency(text, reading, plans);
    if (request) {
      answer.verdict = judgeSignal(plans, *signalAt(*request, reading.hz), line.licence);
      faulted = faulted || answer.verdict->faulted();
      sayWithoutClasses(answer.verdict->plansWithoutClasses);
    }
    everyOnePlaced = everyOnePlaced && !answer.places.empty();
    const bool first = answered++ == 0;
    if (line.json) return write(form.part(answer, first, charset));
    return write(frequencyAnswerPart(answer, first, charset, {!line.brief, notesWidth(out)}));
  }

  // Once for each plan: it gives no licence classes to check against.
  void sayWithoutClasses(const std::vector<const plans::Plan*>& without) {
    for (const plans::Plan* plan : without) {
      if (line.quiet || std::find(saidWithoutClasses.begin(), saidWithoutClasses.end(), plan) !=
                            saidWithoutClasses.end())
        continue;
      saidWithoutClasses.push_back(plan);
      say(err, printableText(planShortName(*plan), charset) +
                   " gives no licence classes: --licence is not checked against it");
    }
  }

  int status(bool misread) const {
    if (misread) return kMisusedStatus;
    if (faulted) return kTransmitFaultStatus;
    return everyOnePlaced ? kSuccessStatus : kNotFoundStatus;
  }
};

// Every text is read before anything is written, so that a misread one
// leaves standard output empty; then each answer is made and written in
// turn, and memory stays the same however many there are.
int runAtArguments(AtRun& run, const std::optional<SignalRequest>& request) {
  std::vector<FrequencyReading> readings;
  readings.reserve(run.line.frequencies.size());
  // A band's name ("20m") stands for the whole band; its reading is not used.
  std::vector<const plans::AmateurBand*> bandsNamed(run.line.frequencies.size(), nullptr);
  bool misread = false;
  for (std::size_t i = 0; i < run.line.frequencies.size(); ++i) {
    const std::string& text = run.line.frequencies[i];
    bandsNamed[i] = plans::amateurBandNamed(text);
    if (bandsNamed[i] != nullptr) {
      if (run.line.json || request) {
        say(run.err, "a band's name (\"" + printableText(text, run.charset) +
                         "\") is answered in text, without --json or --mode");
        misread = true;
      }
      readings.push_back({});
      continue;
    }
    const FrequencyParse parse = parseFrequency(text);
    if (!parse.reading) {
      say(run.err, noFrequencyMessage(text, parse.problem, run.charset));
      misread = true;
      continue;
    }
    readings.push_back(*parse.reading);
  }
  if (misread) return kMisusedStatus;
  if (!run.write(run.form.opening)) return kWriteFailedStatus;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (bandsNamed[i] != nullptr) {
      bool found = false;
      const std::string text = bandAnswerText(*bandsNamed[i], run.plans, run.charset, found);
      run.everyOnePlaced = run.everyOnePlaced && found;
      if (!run.write((run.answered++ == 0 ? "" : "\n") + text)) return kWriteFailedStatus;
      continue;
    }
    if (!run.answer(run.line.frequencies[i], readings[i], request)) return kWriteFailedStatus;
  }
  if (!run.write(run.form.close(readings.empty()))) return kWriteFailedStatus;
  return run.status(false);
}

// The longest line of input read; the rest of a longer one is passed over.
constexpr std::size_t kLongestInputLine = 1024;

// `--at -`: a frequency a line, optionally followed by a mode and a width,
// each answered as soon as it is read. A line that is no frequency is said
// with its number and passed over; the status then says misuse.
int runAtInput(AtRun& run, std::FILE* in, const std::optional<SignalRequest>& request) {
  if (!run.write(run.form.opening)) return kWriteFailedStatus;
  bool misread = false;
  std::array<char, kLongestInputLine + 2> buffer{};
  for (std::size_t number = 1; std::fgets(buffer.data(), buffer.size(), in) != nullptr; ++number) {
    std::string_view text(buffer.data());
    const bool whole = text.ends_with('\n') || std::feof(in);
    if (!whole) {
      for (int c = std::fgetc(in); c != EOF && c != '\n';) c = std::fgetc(in);
      say(run.err, "standard input line " + std::to_string(number) + " is over " +
                       std::to_string(kLongestInputLine) + " bytes; passed over");
      misread = true;
      continue;
    }
    const SignalLine split = splitSignalLine(text);
    if (split.frequency.empty()) continue;
    const FrequencyParse parse = parseFrequency(split.frequency);
    std::optional<SignalRequest> lineRequest = request;
    std::string problem =
        parse.reading ? "" : noFrequencyMessage(split.frequency, parse.problem, run.charset);
    if (problem.empty() && !split.mode.empty()) {
      const auto printable = [](std::string_view t) { return printableText(t); };
      const SignalRequestParse asked = readSignalRequest(
          split.mode, split.width.empty() ? run.line.signalWidth : split.width, printable);
      problem = asked.request && (asked.request->rigWidth || asked.request->mode == nullptr)
                    ? "the rig's mode and width go with --follow or --watch only"
                    : asked.problem;
      lineRequest = asked.request;
    }
    if (!problem.empty()) {
      say(run.err, "standard input line " + std::to_string(number) + ": " + problem);
      misread = true;
      continue;
    }
    if (!run.answer(split.frequency, *parse.reading, lineRequest)) return kWriteFailedStatus;
  }
  if (!run.write(run.form.close(run.answered == 0))) return kWriteFailedStatus;
  return run.status(misread);
}

// `--at -` alone reads standard input; any other text is a frequency.
bool readsInput(const CommandLine& line) {
  return line.frequencies.size() == 1 && line.frequencies.front() == "-";
}

int runAt(const CommandLine& line, std::span<const plans::Plan> plans, std::FILE* in,
          std::FILE* out, std::FILE* err, OutputCharset charset) {
  const bool fromInput = readsInput(line);
  const AskedSignal asked = askedSignal(line, fromInput, err);
  if (asked.misread) return kMisusedStatus;
  AtRun run{line.json ? kJsonForm : kTextForm, plans, line, out, err, charset};
  return fromInput ? runAtInput(run, in, asked.request) : runAtArguments(run, asked.request);
}

// Where a plan named `name` is printed while another goes by the same name
// before its extension (a copy of hf as hf.toml), which one is printed.
void sayWhichIsPrinted(std::string_view name, const std::vector<const plans::Plan*>& named,
                       std::span<const plans::Plan> plans, std::FILE* err, OutputCharset charset) {
  if (named.size() != 1) return;
  const auto stem = [](std::string_view id) { return id.substr(0, id.find('.')); };
  const auto source = [&](const plans::Plan& plan) {
    return plan.origin.builtIn() ? std::string("the built-in plan")
                                 : "the plan file " + printableText(plan.origin.file, charset);
  };
  for (const plans::Plan& other : plans) {
    if (&other == named.front() || stem(other.id) != stem(name)) continue;
    say(err, "--print " + printableText(name, charset) + " prints " + source(*named.front()) +
                 "; --print " + printableText(other.id, charset) + " prints " + source(other));
  }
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
  sayWhichIsPrinted(line.planName, named, plans, err, charset);
  return answered(out, err, printedPlans(named, charset), kSuccessStatus);
}

// The frequencies --at is given as arguments, those that read as one: a
// plan file's warning about an entry left out is said where it holds one.
std::vector<Hertz> askedFrequencies(const CommandLine& line) {
  std::vector<Hertz> asked;
  if (line.action != CommandLineAction::AskAt || readsInput(line)) return asked;
  for (const std::string& text : line.frequencies) {
    if (const FrequencyParse parse = parseFrequency(text); parse.reading)
      asked.push_back(parse.reading->hz);
  }
  return asked;
}

// The answers of a mode from the plans selected for it.
int answerFrom(const PlanSelection& selection, const CommandLine& line, std::FILE* out,
               std::FILE* err, OutputCharset charset, std::FILE* in) {
  for (const std::string& message : selection.messages) say(err, printableText(message, charset));
  if (selection.refused) return kMisusedStatus;
  switch (line.action) {
    case CommandLineAction::AskAt:
      return runAt(line, selection.plans, in, out, err, charset);
    case CommandLineAction::PrintPlan:
      return runPrint(line, selection.plans, out, err, charset);
    case CommandLineAction::ListPlans:
      return answered(out, err, planList(selection.plans, charset), kSuccessStatus);
    default:
      say(err, "no such mode");
      return kMisusedStatus;
  }
}

// The bands --at needs of a plan file's plan: given its frequencies and
// judging no signal, only those holding a frequency it may look up; for
// standard input, a band's name, a signal or any other mode, every one.
BandsWanted bandsWanted(const CommandLine& line) {
  if (line.action != CommandLineAction::AskAt || readsInput(line) || !line.signalMode.empty())
    return BandsWanted();
  std::vector<Hertz> at;
  for (const std::string& text : line.frequencies) {
    const FrequencyParse parse = parseFrequency(text);
    if (plans::amateurBandNamed(text) != nullptr || !parse.reading) return BandsWanted();
    for (const Hertz hz : frequenciesLookedUp(*parse.reading)) at.push_back(hz);
  }
  return BandsWanted(std::move(at));
}

PlanSelection selectionFor(const CommandLine& line) {
  return selectPlans(line.plans, planFolderFromEnvironment(), askedFrequencies(line),
                     bandsWanted(line));
}

}  // namespace

int runPlanMode(const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset,
                std::FILE* in) {
  return answerFrom(selectionFor(line), line, out, err, charset, in);
}

int runPlanMode(const CommandLine& line) {
  // Only the character set matters here; loading every category of the
  // locale would cost more than the answer.
  std::setlocale(LC_CTYPE, "");
  // The plans stay until the process ends, which takes their memory back at
  // once: freeing a large plan file's entries one by one costs a later run
  // about a third of its own work. A static holds them, so that the leak
  // checker sees them reachable.
  static PlanSelection* kept = nullptr;
  kept = new PlanSelection(selectionFor(line));
  return answerFrom(*kept, line, stdout, stderr, localeCharset(), stdin);
}

}  // namespace tavrimon
