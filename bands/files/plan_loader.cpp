/*
 * Turns a file's name and bytes into a plan, or into the messages that say why there is none, in
 * stages that each may end the load: the byte check, the blank check, the choice of format, its
 * reader, the checks of the plan. The size of the raw bytes decides the limit the byte check is
 * given and, later, which of the format's two readers runs. The plan gets its id, origin and
 * missing texts last, once no message is an error.
 */
#include "bands/files/plan_loader.h"

#include "bands/files/plan_bytes.h"
#include "bands/files/plan_checks.h"

namespace tavrimon::plans {

namespace {

std::string_view fileStem(std::string_view fileName) {
  const std::size_t slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const std::size_t dot = fileName.rfind('.');
  // A dot in first place is part of the name: "plans/my.plan.toml" gives "my.plan", but ".toml"
  // stays ".toml".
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

// The format whose large-file reader may take `bytes`, over a plan file's
// size: told by the bytes as they are, before they are checked.
const PlanFormat* largeFileFormat(std::string_view bytes, std::string_view fileName) {
  for (const PlanFormat& format : planFormats()) {
    // The first format that fits settles it, even when it has no large-file reader; later rows are
    // not asked.
    if (format.fits(bytes, fileName)) return format.readLarge != nullptr ? &format : nullptr;
  }
  return nullptr;
}

}  // namespace

PlanLoad loadPlanFile(std::string_view fileName, std::string_view bytes) {
  PlanLoad load;
  const bool large = bytes.size() > kPlanFileByteLimit;
  const PlanFormat* largeFormat = large ? largeFileFormat(bytes, fileName) : nullptr;
  // Only a format with a large-file reader earns the higher limit; any other large file is held to
  // the ordinary one.
  PlanBytes checked = checkPlanBytes(
      bytes, largeFormat != nullptr ? kLaidOutPlanFileByteLimit : kPlanFileByteLimit);
  if (checked.error) {
    load.reading.messages.push_back(std::move(*checked.error));
    return load;
  }
  // An empty text ends here too, before any format is asked about it.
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
  if (large) {
    // A format without a large-file reader and a reader that declines the file both come out as no
    // reading, and share the message below.
    std::optional<PlanFileReading> read =
        load.format->readLarge != nullptr ? load.format->readLarge(checked.text) : std::nullopt;
    if (!read) {
      load.reading.messages.push_back(
          {PlanSeverity::Error, 0, 0,
           "the file is over " + std::to_string(kPlanFileByteLimit >> 20) +
               " MiB; a plan file is smaller, but for a tavrimon TOML file as tavrimon writes "
               "it, up to " +
               std::to_string(kLaidOutPlanFileByteLimit >> 20) + " MiB"});
      return load;
    }
    load.reading = std::move(*read);
  } else {
    load.reading = load.format->read(checked.text);
  }
  // With no plan there is nothing to check, so the reader's messages go back in the order it gave
  // them.
  if (!load.reading.plan) return load;
  // A reference into the optional: once the plan is reset below, it must not be used again.
  Plan& plan = *load.reading.plan;
  if (plan.bands.empty())
    load.reading.messages.push_back({PlanSeverity::Error, 0, 0, std::string(kNoEntriesText)});
  for (PlanMessage& message : checkPlan(plan)) load.reading.messages.push_back(std::move(message));
  sortPlanMessages(load.reading.messages);
  if (load.reading.hasErrors()) {
    load.reading.plan.reset();
    return load;
  }
  // Set before the title, which falls back on it.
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
