// The configuration folder of plan files, $XDG_CONFIG_HOME/tavrimon/plans/
// (~/.config/tavrimon/plans/ by default): every plan file in it is answered
// from, beside the built-in plans, when no --plan is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrimon {

// The program's folder `name` ("plans") below an XDG base directory: below
// `xdgHome` (the XDG_..._HOME variable's value) when that is absolute, as the
// XDG base directory rules say, else below HOME/`fallback` (".config");
// empty when neither gives one.
std::string xdgProgramFolder(const char* xdgHome, const char* home, std::string_view fallback,
                             std::string_view name);

// The folder for these values of XDG_CONFIG_HOME and HOME (either may be
// null or empty; a relative XDG_CONFIG_HOME is ignored, as the XDG base
// directory rules say); empty when neither gives one.
std::string planFolder(const char* xdgConfigHome, const char* home);
// The same from the environment.
std::string planFolderFromEnvironment();

// The folder's files by name (not its hidden files, its folders, or backups
// ending in "~"), each as folder/name; none when there is no folder.
std::vector<std::string> planFolderFiles(const std::string& folder);

}  // namespace tavrimon
