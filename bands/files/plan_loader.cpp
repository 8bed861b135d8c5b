#include "bands/files/plan_loader.h"

#include "bands/files/plan_bytes.h"
#include "bands/files/plan_checks.h"

namespace tavrimon::plans {

namespace {

std::string_view fileStem(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  if (dot != std::string_view::npos && dot != 0) fileName = fileName.substr(0, dot);
  return fileName;
}

constexpr std::string_view kNoEntriesText = "the file holds no entries, so no plan";

std::string formatsTried() {
  std::string list;
  for (const PlanFormat& format : planFormats())
    list += (list.empty() ? "" : ", ") + std::string(format.title);
  return list;
}

}  // namespace

PlanLoad loadPlanFile(std::string_view fileName, std::string_view bytes) {
  PlanLoad load;
  PlanBytes checked = checkPlanBytes(bytes);
  if (checked.error) {
    load.reading.messages.push_back(std::move(*checked.error));
    return load;
  }
  if (checked.text.find_first_not_of(" \t\n") == std::string::npos) {
    load.reading.messages.push_back({PlanSeverity::Error, 0, 0, std::string(kNoEntriesText)});
    return load;
  }
  for (const PlanFormat& format : planFormats()) {
    if (format.fits(checked.text, fileName)) {
      load.format = &format;
      break;
    }
  }
  if (load.format == nullptr) {
    load.reading.messages.push_back(
        {PlanSeverity::Error, 0, 0, "fits none of the plan formats tried: " + formatsTried()});
    return load;
  }
  load.reading = load.format->read(checked.text);
  if (!load.reading.plan) return load;
  Plan& plan = *load.reading.plan;
  if (plan.bands.empty())
    load.reading.messages.push_back({PlanSeverity::Error, 0, 0, std::string(kNoEntriesText)});
  for (PlanMessage& message : checkPlan(plan)) load.reading.messages.push_back(std::move(message));
  sortPlanMessages(load.reading.messages);
  if (load.reading.hasErrors()) {
    load.reading.plan.reset();
    return load;
  }
  plan.id = std::string(fileStem(fileName));
  // Every answer names its plan and edition: a file that says neither is
  // named by its file, and said to state no edition.
  if (plan.title.empty()) plan.title = plan.id;
  if (plan.edition.empty()) plan.edition = std::string(kFileEditionNotStated);
  plan.menuLetter = 0;
  plan.origin = {std::string(fileName), std::string(load.format->name)};
  return load;
}

}  // namespace tavrimon::plans
