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
    "  local cur=${COMP_WORDS[COMP_CWORD]} prev='' words mode='' files=0 i\n"
    "  if ((COMP_CWORD > 0)); then prev=${COMP_WORDS[COMP_CWORD - 1]}; fi\n"
    "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
    "    case ${COMP_WORDS[i]%%=*} in\n";

constexpr std::string_view kTail =
    "      esac ;;\n"
    "  esac\n"
    "  if ((files)); then compopt -o filenames 2>/dev/null; fi\n"
    "  mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\"; if ((files)); then compgen -f "
    "-- \"$cur\"; fi)\n"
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

// The names of the options that may follow once `mode` is chosen: the
// modifiers that go with it.
std::vector<std::string> namesAfter(std::span<const OptionInfo> options, const OptionInfo& mode) {
  std::vector<std::string> names;
  for (const OptionInfo& option : options) {
    if (std::find(option.goesWith.begin(), option.goesWith.end(), mode.action) !=
        option.goesWith.end())
      names.emplace_back(option.name);
  }
  return names;
}

// The case branch for an option that takes an argument: its words, or
// nothing to offer when the argument is free (a frequency); where the
// argument may be left out, the options that may come instead.
std::string argumentBranch(std::span<const OptionInfo> options, const OptionInfo& option) {
  std::vector<std::string> words = option.words ? option.words() : std::vector<std::string>{};
  if (option.takes == OptionArguments::Optional && option.kind == OptionKind::Mode) {
    for (std::string& name : namesAfter(options, option)) words.push_back(std::move(name));
  }
  return "    " + plainWord(option.name) + ") words='" + wordList(words) + "'" +
         (option.takesFiles ? "; files=1" : "") + " ;;\n";
}

}  // namespace

// The script finds the mode typed so far; after it, and after its
// arguments, only the options that go with that mode are offered, and
// before any mode every option.
std::string bashCompletionScript(std::span<const OptionInfo> options) {
  std::string script(kHead);
  std::vector<std::string> names;
  std::vector<const OptionInfo*> modes;
  std::vector<const OptionInfo*> alone;
  for (const OptionInfo& option : options) {
    names.emplace_back(option.name);
    if (option.kind == OptionKind::Mode) modes.push_back(&option);
    if (option.kind == OptionKind::StandAlone) alone.push_back(&option);
  }
  for (const OptionInfo* mode : modes) {
    script += "      " + plainWord(mode->name) + ") mode=" + plainWord(mode->name) + " ;;\n";
  }
  // After --help or --version nothing may follow.
  for (const OptionInfo* option : alone) {
    script += "      " + plainWord(option->name);
    if (!option->shortName.empty()) script += "|" + plainWord(option->shortName);
    script += ") mode=" + plainWord(option->name) + " ;;\n";
  }
  script += "    esac\n  done\n  case $prev in\n";
  for (const OptionInfo& option : options) {
    if (!option.argument.empty() || option.words) script += argumentBranch(options, option);
  }
  script += "    *)\n      case $mode in\n";
  for (const OptionInfo* mode : modes) {
    // After a mode that takes files and files given, more files may follow.
    const bool moreFiles = mode->takesFiles && mode->takes == OptionArguments::OneOrMore;
    std::vector<std::string> words =
        mode->furtherWords ? mode->furtherWords() : std::vector<std::string>{};
    for (std::string& name : namesAfter(options, *mode)) words.push_back(std::move(name));
    script += "        " + plainWord(mode->name) + ") words='" + wordList(words) + "'" +
              (moreFiles ? "; files=1" : "") + " ;;\n";
  }
  for (const OptionInfo* option : alone)
    script += "        " + plainWord(option->name) + ") words='' ;;\n";
  script += "        *) words='" + wordList(names) + "' ;;\n";
  script += kTail;
  return script;
}

}  // namespace tavrimon
