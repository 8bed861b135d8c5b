/*
 * Checks that a parsed plan kept on disk comes back only for the same file path and the same
 * bytes, and only from folders and entries that nobody but the user could have changed. Most tests
 * store, under the bytes of a plan titled "P", a load made from another text titled "Cached", so
 * the title that comes back tells whether the cache or the file itself answered. The fixture
 * points XDG_CACHE_HOME into the test's own folder, and entries are written first and then
 * disturbed by mode, owner, kind, size or content.
 */
#include "app/plans/plan_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/plans/plan_file_reading.h"
#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

using PlanCacheTest = testing::PlanFilesTest;

// Uses lstat, so a symbolic link would report its own mode and not its target's. The mask 07777
// drops the file type and keeps the permission bits with the set-id and sticky bits, so a stray
// one of those fails the comparison too.
mode_t modeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST_F(PlanCacheTest, KeepsALoadForExactlyTheFilesContent) {
  const std::string cache = folder() + "/cache/tavrimon/plans";
  const std::string file = folder() + "/p.toml";
  const std::string bytes = testing::smallPlan("P");
  EXPECT_FALSE(cachedPlanLoad(cache, file, bytes));
  // The load deliberately does not match the bytes it is stored under: a hit can then be told from
  // a fresh parse by its title.
  storePlanLoad(cache, file, bytes, plans::loadPlanFile(file, testing::smallPlan("Cached")));
  const std::optional<plans::PlanLoad> cached = cachedPlanLoad(cache, file, bytes);
  ASSERT_TRUE(cached && cached->reading.plan);
  EXPECT_EQ(cached->reading.plan->title, "Cached");
  EXPECT_FALSE(cachedPlanLoad(cache, file, testing::smallPlan("Q")));
  EXPECT_FALSE(cachedPlanLoad(cache, folder() + "/q.toml", bytes));
  // The base directory rules: folders 0700, and the entry the user's alone.
  EXPECT_EQ(modeOf(folder() + "/cache/tavrimon"), 0700u);
  EXPECT_EQ(modeOf(cache), 0700u);
  for (const auto& entry : std::filesystem::directory_iterator(cache))
    EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
  // An absolute first argument wins; a null or relative one falls back to the home folder, and
  // with no home either the result is empty.
  EXPECT_EQ(planCacheFolder("/c", "/home/me"), "/c/tavrimon/plans");
  EXPECT_EQ(planCacheFolder(nullptr, "/home/me"), "/home/me/.cache/tavrimon/plans");
  EXPECT_EQ(planCacheFolder("rel", nullptr), "");
}

// readPlanFile answers through the cache; --check's reading never does.
TEST_F(PlanCacheTest, ACheckReadsTheFileItself) {
  const std::string file = write("p.toml", testing::smallPlan("P"));
  const std::string cache = planCacheFolderFromEnvironment();
  // The file on disk still says "P" and its bytes match the key, so the two readings below differ
  // only in whether they consult the cache.
  storePlanLoad(cache, file, testing::smallPlan("P"),
                plans::loadPlanFile(file, testing::smallPlan("Cached")));
  EXPECT_EQ(readPlanFile(file).reading.plan->title, "Cached");
  EXPECT_EQ(readPlanFileUncached(file).reading.plan->title, "P");
}

// Folders and entries that another user could have put there or written
// to, and entries that are no plain file of a sound size: each only a miss,
// at once and without reading it whole.
TEST_F(PlanCacheTest, AnEntryNotTheUsersOwnAloneIsNotRead) {
  const std::string cache = folder() + "/cache/tavrimon/plans";
  const std::string file = folder() + "/p.toml";
  const std::string bytes = testing::smallPlan("P");
  storePlanLoad(cache, file, bytes, plans::loadPlanFile(file, bytes));
  ASSERT_TRUE(cachedPlanLoad(cache, file, bytes));
  std::string entry;
  for (const auto& found : std::filesystem::directory_iterator(cache)) entry = found.path();
  // Applies one change, looks the entry up, then undoes the change before checking that the entry
  // hits again. That second look-up proves the miss came from the change alone and that the entry
  // survived it, which the next case relies on.
  const auto missWith = [&](auto change, auto undo) {
    change();
    const bool hit = cachedPlanLoad(cache, file, bytes).has_value();
    undo();
    EXPECT_TRUE(cachedPlanLoad(cache, file, bytes));
    return !hit;
  };
  const auto chmodOf = [](const std::string& path, mode_t mode) {
    return [path, mode] { ::chmod(path.c_str(), mode); };
  };
  // 0622 lets group and others write, 0602 others alone; either is enough for a miss, though the
  // content is unchanged.
  EXPECT_TRUE(missWith(chmodOf(entry, 0622), chmodOf(entry, 0600)));
  EXPECT_TRUE(missWith(chmodOf(entry, 0602), chmodOf(entry, 0600)));
  EXPECT_TRUE(missWith(chmodOf(cache, 0777), chmodOf(cache, 0700)));
  // The folder above the cache folder counts as well: whoever can write there could swap the whole
  // cache folder for another.
  EXPECT_TRUE(missWith(chmodOf(folder() + "/cache/tavrimon", 0770),
                       chmodOf(folder() + "/cache/tavrimon", 0700)));
  // Giving a file to another user needs root, so these two cases run only then. The group id of -1
  // leaves the group as it is, and the undo gives the file back to user 0, the one running the
  // test.
  if (::geteuid() == 0) {
    const auto chownOf = [](const std::string& path, uid_t user) {
      return [path, user] { ASSERT_EQ(::lchown(path.c_str(), user, static_cast<gid_t>(-1)), 0); };
    };
    EXPECT_TRUE(missWith(chownOf(entry, 4242), chownOf(entry, 0)));
    EXPECT_TRUE(missWith(chownOf(cache, 4242), chownOf(cache, 0)));
  }
  const std::string kept = entry + ".kept";
  // Removes whatever stands in the entry's place before renaming, so the real entry returns with
  // its own mode, owner and content.
  const auto putBack = [&] {
    std::filesystem::remove(entry);
    std::filesystem::rename(kept, entry);
  };
  const auto replaced = [&](auto make) {
    return [&, make] {
      std::filesystem::rename(entry, kept);
      make();
    };
  };
  // Opening a FIFO for reading normally blocks until a writer appears, so a look-up that did so
  // would hang here instead of failing.
  EXPECT_TRUE(missWith(replaced([&] { ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0); }), putBack));
  // The link leads to the genuine entry, whose content would match; the miss is therefore owed to
  // the link itself.
  EXPECT_TRUE(missWith(replaced([&] { std::filesystem::create_symlink(kept, entry); }), putBack));
  EXPECT_TRUE(missWith(replaced([&] {
                         // The entry is copied before it is stretched to 6 GiB, so the kept one
                         // stays intact. The beginning is still genuine, and the added length
                         // normally takes no disk space.
                         std::filesystem::copy_file(kept, entry);
                         std::filesystem::resize_file(entry, std::uintmax_t{6} << 30);
                       }),
                       putBack));
}

// The file's content is compared with its entry a piece at a time, to its
// last byte: an edit far into a large file is seen, and so is one byte more.
TEST_F(PlanCacheTest, AnEditAnywhereInALargeFileIsSeen) {
  // The padding is one TOML comment line, so edits within it leave the plan's title "P" and only
  // the byte comparison can notice them.
  const std::string bytes = testing::smallPlan("P") + "# " + std::string(200'000, 'x') + "\n";
  const std::string file = write("p.toml", bytes);
  const std::string cache = planCacheFolderFromEnvironment();
  // Stores the entry for the unedited bytes anew each time, so every case starts from the same
  // entry whatever an earlier reading left in the cache.
  const auto cachedTitle = [&](const std::string& content) {
    storePlanLoad(cache, file, bytes, plans::loadPlanFile(file, testing::smallPlan("Cached")));
    write("p.toml", content);
    return readPlanFile(file).reading.plan->title;
  };
  EXPECT_EQ(cachedTitle(bytes), "Cached");
  std::string edited = bytes;
  // Offset 150,000 lies within the run of 200,000 'x', so the length stays the same and only that
  // byte differs.
  edited[150'000] = 'y';
  EXPECT_EQ(cachedTitle(edited), "P");
  EXPECT_EQ(cachedTitle(bytes + " "), "P");
  EXPECT_EQ(cachedTitle(bytes.substr(0, bytes.size() - 1)), "P");
}

}  // namespace
}  // namespace tavrimon
