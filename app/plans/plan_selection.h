// The plans the command-line modes answer from: those --plan names (plan
// files and built-in plans, in the order given), or without --plan the
// built-in plans and every plan file in the configuration folder.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/plans/bands_wanted.h"
#include "bands/files/plan_loader.h"

namespace tavrimon {

// A warning about an entry left out of a plan file, as shown, with the
// frequencies that entry would have held: a mode that follows the radio says
// it once the radio comes among them.
struct LeftOutWarning {
  std::string file;
  std::string text;
  Hertz lowerHz = 0;
  Hertz upperHz = 0;
};

struct PlanSelection {
  std::vector<plans::Plan> plans;
  // What to say on standard error, one line each without "tavrimon: ":
  // the messages of every file read, its warnings too, once.
  std::vector<std::string> messages;
  // For a mode that follows the radio: the warnings about entries left out,
  // which `messages` then holds none of.
  std::vector<LeftOutWarning> leftOut;
  bool refused = false;  // a file --plan names has errors, or cannot be read
};

// A load's messages as shown ("FILE:LINE: text"): all of them for --check;
// for the modes that answer from the plan, not the notes, and, where the
// frequencies `asked` are known, a warning about an entry left out only
// where that entry would have held one of them; for the modes that follow
// the radio, not the notes nor the warnings about entries left out, which
// leftOutWarnings gives.
enum class MessagesFor { Check, Answers, Following };
std::vector<std::string> planLoadMessages(std::string_view file, const plans::PlanLoad& load,
                                          MessagesFor use, std::span<const Hertz> asked = {});
std::vector<LeftOutWarning> leftOutWarnings(std::string_view file, const plans::PlanLoad& load);

// The plans `choices` name: each the name of a built-in plan (an id, a menu
// letter or "all", as --print takes them), or else a plan file, or else,
// where no such file is, the plans of `folder` that go by that name; a file
// with errors refuses the selection. Without choices: the built-in plans,
// then the plan files in `folder`, where a file with errors is left out and
// said. Plans of one name are told apart by their file's name. The files'
// messages are those planLoadMessages gives for the answers to `asked`
// (none: a mode that answers for every frequency). A plan file's plan holds
// the bands `wanted` where the plan cache answers for it, all of them else.
PlanSelection selectPlans(std::span<const std::string> choices, const std::string& folder,
                          std::span<const Hertz> asked = {}, const BandsWanted& wanted = {});
// The same for a mode that follows the radio: the warnings about entries
// left out are kept apart, in `leftOut`.
PlanSelection selectPlansToFollow(std::span<const std::string> choices, const std::string& folder);

}  // namespace tavrimon
