// A fresh directory of the test's own for the whole-file tests, removed
// afterwards, with what they look at in it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quadratic::streams {

// Gives each test a directory under the system's temporary one, its name joined from the test's
// name and a steady clock reading. SetUp makes it and TearDown removes it with all it holds. Name
// builds the full UTF-8 path that Read takes, while Entries gives bare names, so a leftover file
// shows up in a comparison.
class WholeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    directory_ = std::filesystem::temp_directory_path() /
                 (std::string("quadratic-") + test->name() + "-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(directory_);
    // False when the directory already exists, so passing also means the test starts with an empty
    // one.
    ASSERT_TRUE(std::filesystem::create_directory(directory_));
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  const std::filesystem::path& directory() const { return directory_; }

  // The UTF-8 name of a file in the directory.
  std::string Name(const std::string& file) const {
    const std::u8string text = (directory_ / std::filesystem::u8path(file)).u8string();
    return std::string(text.begin(), text.end());
  }

  // A file that cannot be opened reads as "", the same as an empty one.
  static std::string Read(const std::string& name) {
    std::ifstream in(std::filesystem::u8path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path directory_;
};

}  // namespace quadratic::streams
