// The configuration folder of plan files, $XDG_CONFIG_HOME/tavrimon/plans/
// (~/.config/tavrimon/plans/ by default): every plan file in it is answered
// from, beside the built-in plans, when no --plan is given.
#pragma once

#include <string>
#include <vector>

namespace tavrimon {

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
