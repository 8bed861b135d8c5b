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

// The plan files of a folder, by name, each as folder/name, and what is
// said of the folder: that it cannot be read (its being absent is said by
// nothing), and each link in it that leads nowhere.
struct PlanFolderFiles {
  std::vector<std::string> files;
  std::vector<std::string> messages;
};

// The files of `folder` with a plan's extension (.csv, .json, .xml, .toml,
// in any case), without dot-files and editors' files ("name~", "name.bak",
// "name.swp", "#name#") and without folders; none when there is no folder.
PlanFolderFiles planFolderFiles(const std::string& folder);

// The name a plan file's plan goes by: its file name without folder or
// extension ("qo100" for "plans/qo100.toml").
std::string planFileStem(std::string_view path);

}  // namespace tavrimon
