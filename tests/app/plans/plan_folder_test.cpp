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
    EXPECT_EQ(planFolder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "(unset)");
  }
}

using PlanFolderFilesTest = testing::PlanFilesTest;

TEST_F(PlanFolderFilesTest, ListsThePlainFilesByNameOnly) {
  write("b.toml", "");
  write("a.csv", "");
  write(".hidden.toml", "");
  write("c.toml~", "");
  write("sub/d.toml", "");
  EXPECT_EQ(planFolderFiles(folder()),
            (std::vector<std::string>{folder() + "/a.csv", folder() + "/b.toml"}));
  EXPECT_TRUE(planFolderFiles(folder() + "/none").empty());
  EXPECT_TRUE(planFolderFiles("").empty());
}

}  // namespace
}  // namespace tavrimon
