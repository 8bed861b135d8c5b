/*
 * Checks where the user's plan folder is looked for and which of its entries count as plan files.
 * The location is worked out from two strings alone, while the listing runs on a real folder that
 * the fixture makes, filled with empty files since only names and kinds matter. A listing returns
 * the files and the messages side by side, so one bad entry does not hide the good ones.
 */
#include "app/plans/plan_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

TEST(PlanFolderTest, FollowsTheXdgRules) {
  const struct {
    const char* xdg;
    const char* home;
    std::string folder;
  } cases[] = {
      {"/cfg", "/home/me", "/cfg/tavrimon/plans"},
      {nullptr, "/home/me", "/home/me/.config/tavrimon/plans"},
      {"", "/home/me", "/home/me/.config/tavrimon/plans"},
      {"relative/cfg", "/home/me", "/home/me/.config/tavrimon/plans"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const auto& c : cases) {
    // Streaming a null char pointer is not allowed, so an unset value is printed as a word.
    EXPECT_EQ(planFolder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
  }
}

using PlanFolderFilesTest = testing::PlanFilesTest;

// The extension counts in either case, so c.JSON is in, while hidden files, editor leftovers such
// as e.toml~ and #h.toml#, and files in subfolders are out. The result is sorted by path, not in
// the order written here.
TEST_F(PlanFolderFilesTest, ListsThePlanFilesByNameOnly) {
  for (const char* name :
       {"b.toml", "a.csv", "c.JSON", "d.xml", ".hidden.toml", "e.toml~", "f.csv.bak", "g.json.swp",
        "#h.toml#", "notes.txt", "README", "sub/i.toml"})
    write(name, "");
  // A plan file's name on a folder is not enough: it is passed over without a message.
  std::filesystem::create_directory(folder() + "/folder.toml");
  std::filesystem::create_symlink(folder() + "/b.toml", folder() + "/link.toml");
  // A link to a file is listed under the link's own path; one that leads nowhere is named in a
  // message with its target.
  std::filesystem::create_symlink(folder() + "/gone.csv", folder() + "/dangling.csv");
  const PlanFolderFiles found = planFolderFiles(folder());
  EXPECT_EQ(found.files, (std::vector<std::string>{folder() + "/a.csv", folder() + "/b.toml",
                                                   folder() + "/c.JSON", folder() + "/d.xml",
                                                   folder() + "/link.toml"}));
  EXPECT_EQ(found.messages,
            (std::vector<std::string>{folder() +
                                      "/dangling.csv: left out: the link leads to no "
                                      "file (" +
                                      folder() + "/gone.csv)"}));
  EXPECT_TRUE(planFolderFiles(folder() + "/none").files.empty());
  EXPECT_TRUE(planFolderFiles(folder() + "/none").messages.empty()) << "no folder, nothing said";
  EXPECT_TRUE(planFolderFiles("").files.empty());
}

// A regular file stands where the folder should be, so opening it fails with "Not a directory".
// Unlike a folder that does not exist, which is passed over silently, this is reported.
TEST_F(PlanFolderFilesTest, AFolderThatCannotBeReadIsSaidOnce) {
  const std::string file = write("plans", "not a folder");
  const PlanFolderFiles found = planFolderFiles(file);
  EXPECT_TRUE(found.files.empty());
  EXPECT_EQ(found.messages,
            (std::vector<std::string>{file + ": cannot read the folder: Not a directory"}));
}

}  // namespace
}  // namespace tavrimon
