#include "app/plan_file_modes.h"

#include <algorithm>
#include <clocale>
#include <map>
#include <string>
#include <vector>

#include "app/answers/plan_names.h"
#include "app/answers/printable_text.h"
#include "app/command_output.h"
#include "app/plans/folder_writing.h"
#include "app/plans/plan_file_reading.h"
#include "app/plans/plan_folder.h"
#include "app/plans/plan_selection.h"
#include "bands/files/plan_bytes.h"
#include "bands/files/plan_loader.h"

namespace tavrimon {

namespace {

int runCheck(const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset) {
  std::string text;
  int status = kSuccessStatus;
  for (const std::string& file : line.checkFiles) {
    const plans::PlanLoad load = readPlanFileUncached(file);
    for (const std::string& message : planLoadMessages(file, load, MessagesFor::Check))
      text += printableText(message, charset) + "\n";
    if (load.reading.hasErrors()) {
      status = kPlanErrorsStatus;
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

// The extension a file of `format` is known by in the configuration folder.
std::string_view fileExtension(const plans::PlanFormat& format) {
  if (format.name == "tavrimon") return ".toml";
  if (format.name == "gqrx") return ".csv";
  if (format.name == "sdrsharp") return ".xml";
  return ".json";
}

// --export --to-config: the file named after the plan (or "plans" for
// several) in the configuration folder, made 0700 where missing; its path
// said on standard output.
int writeIntoConfig(const std::vector<plans::Plan>& chosen, const plans::PlanFormat& format,
                    const std::string& text, std::FILE* out, std::FILE* err) {
  const std::string folder = planFolderFromEnvironment();
  if (folder.empty()) {
    say(err, "no configuration folder: neither XDG_CONFIG_HOME nor HOME is set");
    return kMisusedStatus;
  }
  if (const std::string problem = makeFolders(folder); !problem.empty()) {
    say(err, printableText(problem));
    return kWriteFailedStatus;
  }
  const std::string name = chosen.size() == 1 ? chosen.front().id : "plans";
  const std::string path = folder + "/" + name + std::string(fileExtension(format));
  if (const std::string problem = writeNewFile(path, text); !problem.empty()) {
    say(err, printableText(problem));
    return kWriteFailedStatus;
  }
  return writeAll(out, err, "wrote " + printableText(path) + "\n") ? kSuccessStatus
                                                                   : kWriteFailedStatus;
}

// The plans --export writes: named after the format, or given by --plan.
std::vector<plans::Plan> exportedPlans(const CommandLine& line, std::FILE* err) {
  std::vector<plans::Plan> chosen;
  for (const std::string& name : line.exportPlans) {
    const std::vector<const plans::Plan*> named = plansNamed(name);
    if (named.empty()) {
      say(err, "no built-in plan is named \"" + printableText(name) + "\"; give one of " +
                   planNamesText(plans::allPlans()) + ", or --plan FILE");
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

// `chosen` (more than one) as one plan, for a format whose file holds one:
// their bands and notes one after the other, their titles and editions
// joined; its name names the plans it is made of.
plans::Plan mergedPlan(const std::vector<plans::Plan>& chosen) {
  plans::Plan merged;
  std::string names;
  for (const plans::Plan& plan : chosen) {
    const auto join = [](std::string& into, const std::string& text) {
      if (!text.empty() && into.find(text) == std::string::npos)
        into += (into.empty() ? "" : "; ") + text;
    };
    join(merged.title, plan.title);
    join(merged.edition, plan.edition);
    names += (names.empty() ? "" : " + ") + plan.id;
    const std::size_t notesBefore = merged.notes.size();
    for (plans::Band band : plan.bands) {
      for (std::size_t& note : band.notes) note += notesBefore;
      merged.bands.push_back(std::move(band));
    }
    for (const std::size_t note : plan.planNotes) merged.planNotes.push_back(note + notesBefore);
    merged.notes.insert(merged.notes.end(), plan.notes.begin(), plan.notes.end());
  }
  std::stable_sort(
      merged.bands.begin(), merged.bands.end(),
      [](const plans::Band& a, const plans::Band& b) { return a.lowerHz < b.lowerHz; });
  merged.id = names;
  return merged;
}

// What writing `chosen` as one file of `format` does to them: said, as the
// file is written all the same (SDR++ and OpenWebRX take overlapping bands,
// and their own files have them).
void sayPlansMerged(const std::vector<plans::Plan>& chosen, const plans::PlanFormat& format,
                    const std::string& text, std::FILE* err) {
  std::string names;
  for (const plans::Plan& plan : chosen)
    names += (names.empty() ? "" : ", ") + printableText(plan.id);
  say(err, std::to_string(chosen.size()) + " plans written as one " + std::string(format.title) +
               " file: " + names);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    for (std::size_t j = i + 1; j < chosen.size(); ++j) {
      if (plans::lowestEdge(chosen[j]) >= plans::highestEdge(chosen[i]) ||
          plans::lowestEdge(chosen[i]) >= plans::highestEdge(chosen[j]))
        continue;
      say(err, "plans " + printableText(chosen[i].id) + " (" + planRangeText(chosen[i]) + ") and " +
                   printableText(chosen[j].id) + " (" + planRangeText(chosen[j]) + ") overlap: " +
                   (format.keepsBands ? "their bands are written side by side"
                                      : std::string(format.title) +
                                            " keeps no bands, so their entries are one list"));
    }
  }
  // Bands of one name from two plans: kept apart, as every format takes them.
  std::map<std::string, std::size_t> bandNames;
  for (const plans::Plan& plan : chosen)
    for (const plans::Band& band : plan.bands) ++bandNames[band.name];
  for (const auto& [name, count] : bandNames) {
    if (count > 1)
      say(err, std::to_string(count) + " bands are named \"" + printableText(name) +
                   "\": each is written as it is");
  }
  const plans::PlanLoad back = plans::loadPlanFile("-", text);
  for (const plans::PlanMessage& message : back.reading.messages) {
    if (message.severity == plans::PlanSeverity::Error)
      say(err, "tavrimon would not read the file back as it is: " + printableText(message.text));
  }
}

int runExport(const CommandLine& line, std::FILE* out, std::FILE* err) {
  const plans::PlanFormat* format = plans::findPlanFormat(line.exportFormat);
  if (format == nullptr) {
    say(err, "no plan format is named \"" + printableText(line.exportFormat) + "\"; give one of " +
                 formatNames());
    return kMisusedStatus;
  }
  const std::vector<plans::Plan> chosen = exportedPlans(line, err);
  if (chosen.empty()) {
    if (line.exportPlans.empty() && line.plans.empty())
      say(err, "--export needs a plan: give a built-in plan's name (" +
                   planNamesText(plans::allPlans()) + ") or --plan FILE");
    return kMisusedStatus;
  }
  // The own format keeps each plan whole, its title and edition with it: a
  // file of it holds one plan.
  if (chosen.size() > 1 && format->name == "tavrimon") {
    say(err,
        "a tavrimon plan file holds one plan: give one built-in plan's name or one --plan "
        "FILE (the other formats take several, as one plan)");
    return kMisusedStatus;
  }
  const plans::Plan plan = chosen.size() == 1 ? chosen.front() : mergedPlan(chosen);
  std::vector<std::string> lost;
  const std::string text = format->write(plan, lost);
  if (chosen.size() > 1) sayPlansMerged(chosen, *format, text, err);
  // A file of the own format that is over a plan file's size would not load back.
  if (format->name == "tavrimon" && text.size() > plans::kLaidOutPlanFileByteLimit) {
    say(err, "the plan makes a tavrimon file of " + std::to_string(text.size() >> 20) +
                 " MiB, over the " + std::to_string(plans::kLaidOutPlanFileByteLimit >> 20) +
                 " MiB a plan file may be: it would not load back, so none is written");
    return kMisusedStatus;
  }
  for (const std::string& sentence : lost) say(err, sentence);
  if (line.toConfig) return writeIntoConfig(chosen, *format, text, out, err);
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
