#include "bash_completion.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace tavrimon {

namespace {

constexpr std::string_view kHead =
    "# bash completion for tavrimon(1), written from the program's table of options\n"
    "# when it is built.\n"
    "_tavrimon() {\n"
    "  local cur=${COMP_WORDS[COMP_CWORD]} prev='' words\n"
    "  if ((COMP_CWORD > 0)); then prev=${COMP_WORDS[COMP_CWORD - 1]}; fi\n"
    "  case $prev in\n";

constexpr std::string_view kTail =
    "  esac\n"
    "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
    "}\n"
    "complete -F _tavrimon tavrimon\n";

// Whether `word` stands for itself in the script, unquoted and unsplit.
bool isPlainWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '+';
  });
}

// `word` itself, once checked to be a plain word.
std::string plainWord(std::string_view word) {
  if (!isPlainWord(word))
    throw std::invalid_argument("not a plain shell word: " + std::string(word));
  return std::string(word);
}

// `words` joined by blanks, each checked to be a plain word.
std::string wordList(const std::vector<std::string>& words) {
  std::string list;
  for (const std::string& word : words) {
    if (!list.empty()) list += ' ';
    list += plainWord(word);
  }
  return list;
}

// The case branch for an option that takes an argument: its words, or
// nothing to offer when the argument is free (a frequency).
std::string argumentBranch(const OptionInfo& option) {
  const std::string words = option.words ? wordList(option.words()) : std::string();
  return "    " + plainWord(option.name) + ") words='" + words + "' ;;\n";
}

}  // namespace

std::string bashCompletionScript(std::span<const OptionInfo> options) {
  std::string script(kHead);
  std::vector<std::string> names;
  for (const OptionInfo& option : options) {
    names.emplace_back(option.name);
    if (!option.argument.empty() || option.words) script += argumentBranch(option);
  }
  script += "    *) words='" + wordList(names) + "' ;;\n";
  script += kTail;
  return script;
}

}  // namespace tavrimon
