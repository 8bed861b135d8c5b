// A folder of plan files made for a test and removed after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tavrimon::testing {

// A small plan in the program's own format: one band, one segment, titled `title`.
inline std::string smallPlan(std::string_view title, std::string_view use = "CW") {
  return "title = \"" + std::string(title) +
         "\"\n"
         "[[band]]\nname = \"40 m\"\nlower = \"7 MHz\"\nupper = \"7.2 MHz\"\n"
         "[[band.segment]]\nlower = \"7 MHz\"\nupper = \"7.2 MHz\"\nuse = \"" +
         std::string(use) + "\"\n";
}

class PlanFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavrimon-plans-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // The plan cache goes to the test's folder, never to the user's.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    savedCache_ = cache == nullptr ? std::optional<std::string>() : std::string(cache);
    ::setenv("XDG_CACHE_HOME", (folder_ + "/cache").c_str(), 1);
  }
  void TearDown() override {
    if (savedCache_) {
      ::setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CACHE_HOME");
    }
    std::filesystem::remove_all(folder_);
  }

  // Writes `text` to `name` in the folder; returns its path.
  std::string write(const std::string& name, std::string_view text) {
    const std::string path = folder_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
  std::optional<std::string> savedCache_;
};

}  // namespace tavrimon::testing
