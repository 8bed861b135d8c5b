// What every child the test support starts needs before it forks: its
// environment and argument vectors built in advance (a child of a process with
// threads may only make async-signal-safe calls), and one lock so that
// children are forked one at a time.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tavrimon::testing {

// The inherited environment less `unset` and the names in `set`, then `set`.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& set,
                                         const std::vector<std::string>& unset);

// Pointers to `texts` for exec, ending in a null pointer.
std::vector<char*> pointersTo(std::vector<std::string>& texts);

// Held around each fork, so that no child inherits a descriptor another
// thread has just opened and not yet marked close-on-exec.
std::mutex& forkMutex();

}  // namespace tavrimon::testing
