/*
 * Builds the strings and pointer arrays that exec takes, and holds the process-wide lock for
 * forking.
 */
#include "tests/support/process_launch.h"

#include <algorithm>

extern char** environ;

namespace tavrimon::testing {

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& set,
                                         const std::vector<std::string>& unset) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // Names in set are skipped here and appended below, so none appears twice; a name in both
    // lists ends up set.
    if (set.count(name) == 0 && std::find(unset.begin(), unset.end(), name) == unset.end())
      environment.push_back(text);
  }
  for (const auto& [name, value] : set) environment.push_back(name + "=" + value);
  return environment;
}

// The pointers refer into texts, which must outlive them and stay unmodified.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

std::mutex& forkMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace tavrimon::testing
