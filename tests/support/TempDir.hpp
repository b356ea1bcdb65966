/*
 * Gives a test its own folder on disk. The constructor makes a uniquely named one under the
 * system's temp path and keeps its path, the helpers reach files in it by bare name, and the
 * destructor deletes the whole tree.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <random>
#else
#include <unistd.h>
#endif

namespace testing_support {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
#ifdef _WIN32
    // No mkdtemp: a random name, taken only when create_directory made it.
    std::random_device seed;
    std::mt19937_64 random(seed());
    // A name already in use leaves _path empty, so the loop draws another, up to 100 times.
    for (int tries = 0; tries < 100 && _path.empty(); ++tries) {
      const auto folder = std::filesystem::temp_directory_path() / ("tm-test-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(folder, error)) _path = folder.generic_string();
    }
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "tm-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    char* made = ::mkdtemp(buf.data());
    _path = made ? made : "";
#endif
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  // A copy would delete the folder while the original still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return _path; }
  std::string file(const std::string& name) const { return _path + "/" + name; }

  // Replaces an existing file; binary mode keeps line endings as given.
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A file that can't be opened reads as an empty string.
  std::string get(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(_path)) {
      out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string _path;
};

}  // namespace testing_support
