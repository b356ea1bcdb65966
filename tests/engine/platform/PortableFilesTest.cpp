// The player's folder where POSIX systems and Windows differ most: folder and file names beyond
// ASCII (a Cyrillic user name), replacing a file that someone reads at that moment, temporaries
// of a killed write, the lock of a read-modify-write. Built everywhere, and run under Wine for
// the Windows build.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/IniFile.hpp"
#include "engine/platform/UserFiles.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using eng::AtomicFile;
using eng::UserFiles;
using testing_support::TempDir;

// UTF-8 text to a path and back, the same on every system (a narrow path on Windows would be
// read in the system's code page instead).
fs::path utf8_path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }
std::string utf8_name(const fs::path& path) {
  const std::u8string name = path.filename().u8string();
  return std::string(name.begin(), name.end());
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& entry : fs::directory_iterator(utf8_path(folder))) out.push_back(utf8_name(entry.path()));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PortableFiles, FoldersAndFilesBeyondAsciiKeepTheirNames) {
  TempDir dir;
  const std::vector<std::string> folders = {
      "Пользователь/AppData/Roaming/Tallowmere",  // a Cyrillic user name
      "Zoë Ångström/données",                     // Latin letters with marks
      "名前 テスト/ゲーム",                            // CJK, and a space
  };
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    UserFiles files(dir.path() + "/" + folder);
    eng::IniFile settings;
    settings.set_string("general", "language", "ru");
    // The folder is made on the first write, through every level beyond ASCII.
    ASSERT_TRUE(files.save_settings("config.cfg", settings));
    ASSERT_TRUE(files.save_text("заметки.txt", "текст"));
    ASSERT_TRUE(fs::is_directory(utf8_path(dir.path() + "/" + folder)));
    EXPECT_EQ(names_in(files.folder()), (std::vector<std::string>{"config.cfg", "заметки.txt"}));

    UserFiles::Read<eng::IniFile> back = files.load_settings("config.cfg");
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value.get_string("general", "language").value_or(""), "ru");
    EXPECT_EQ(files.load_text("заметки.txt").value, "текст");

    // A rename replaces what was there, as rename() does on POSIX systems and not on Windows.
    ASSERT_TRUE(files.save_text("старое.txt", "old"));
    ASSERT_TRUE(files.rename("заметки.txt", "старое.txt"));
    EXPECT_EQ(files.load_text("старое.txt").value, "текст");
    EXPECT_FALSE(files.exists("заметки.txt"));
    ASSERT_TRUE(files.remove("старое.txt"));
    EXPECT_EQ(names_in(files.folder()), std::vector<std::string>{"config.cfg"});
  }
}

TEST(PortableFiles, ReadersDuringReplacesSeeOneWholeVersion) {
  TempDir dir;
  const std::string path = dir.file("config.cfg");
  const std::string versions[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
  ASSERT_TRUE(AtomicFile::write(path, versions[0]));
  std::atomic<bool> done{false};
  std::atomic<int> bad_reads{0};
  std::atomic<int> reads{0};
  // Another instance of the game reads the file while this one replaces it: on Windows a file
  // that is open cannot be replaced by rename, nor opened while it is replaced.
  std::thread reader([&] {
    while (!done.load()) {
      AtomicFile::ReadResult r = AtomicFile::read(path, 1 << 20);
      ++reads;
      if (r.status != AtomicFile::ReadStatus::Ok || (r.bytes != versions[0] && r.bytes != versions[1])) ++bad_reads;
      // As often as a reader would, not so often that the file is never free to be replaced.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  int failed_writes = 0;
  for (int i = 1; i <= 60; ++i) {
    if (!AtomicFile::write(path, versions[i % 2])) ++failed_writes;
  }
  done.store(true);
  reader.join();
  EXPECT_EQ(failed_writes, 0);
  EXPECT_EQ(bad_reads.load(), 0) << "of " << reads.load() << " reads";
  EXPECT_EQ(AtomicFile::read(path, 1 << 20).bytes, versions[0]);
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"config.cfg"});
}

// A player folder under a Cyrillic name, holding one file.
class PortableFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(files.save_text("config.cfg", "whole")); }
  void TearDown() override { AtomicFile::set_fault_for_tests(AtomicFile::Fault::None); }
  TempDir dir;
  UserFiles files{dir.path() + "/Тест"};
};

TEST_F(PortableFolder, TemporaryOfAKilledWriteGoesAndOnlyIt) {
  AtomicFile::set_fault_for_tests(AtomicFile::Fault::CrashBeforeRename);
  EXPECT_FALSE(files.save_text("config.cfg", "never renamed"));
  AtomicFile::set_fault_for_tests(AtomicFile::Fault::None);
  // A temporary-like name of a file the game does not own is the player's.
  std::ofstream(utf8_path(files.folder() + "/.notes.txt.tmp-abc123")) << "theirs";
  ASSERT_EQ(names_in(files.folder()).size(), 3u);

  EXPECT_EQ(files.remove_stale_temps({"config.cfg"}), 1);
  EXPECT_EQ(names_in(files.folder()), (std::vector<std::string>{".notes.txt.tmp-abc123", "config.cfg"}));
  EXPECT_EQ(files.load_text("config.cfg").value, "whole");
}

TEST_F(PortableFolder, FailedWriteLeavesTheOldFileAndNoTemporary) {
  AtomicFile::set_fault_for_tests(AtomicFile::Fault::FailWrite);
  EXPECT_FALSE(files.save_text("config.cfg", "new"));
  EXPECT_EQ(names_in(files.folder()), std::vector<std::string>{"config.cfg"});
  EXPECT_EQ(files.load_text("config.cfg").value, "whole");
}

TEST_F(PortableFolder, ReadOnlyFileIsKeptAsItIs) {
  const fs::path file = utf8_path(files.folder() + "/config.cfg");
  // On Windows this is the file's read-only attribute.
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(files.save_text("config.cfg", "replaced"));
  EXPECT_EQ(files.load_text("config.cfg").value, "whole");
  EXPECT_EQ(names_in(files.folder()), std::vector<std::string>{"config.cfg"});
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// Two threads standing in for two instances of the game, each adding one to a counter of its own
// in one file by read-modify-write under the folder's lock: no change is undone by the other's.
TEST(PortableFiles, ChangesUnderTheFolderLockAreNeverLost) {
  TempDir dir;
  UserFiles files(dir.path() + "/Пользователь");
  ASSERT_TRUE(files.save_settings("config.cfg", eng::IniFile()));
  constexpr int CHANGES = 20;
  auto count = [&files](const char* key) {
    for (int i = 0; i < CHANGES; ++i) {
      files.update_settings("config.cfg", [key](eng::IniFile& ini) {
        return ini.set_int("counts", key, ini.get_int("counts", key).value_or(0) + 1);
      });
    }
  };
  std::thread a(count, "a");
  std::thread b(count, "b");
  a.join();
  b.join();
  UserFiles::Read<eng::IniFile> back = files.load_settings("config.cfg");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value.get_int("counts", "a"), CHANGES);
  EXPECT_EQ(back.value.get_int("counts", "b"), CHANGES);
}

#ifdef _WIN32
// The player's folder is SDL's, under %APPDATA%, and named with '/' like every path of the game.
TEST(WindowsPlayerFolder, IsUnderTheRoamingAppData) {
  const char* appdata = std::getenv("APPDATA");
  ASSERT_NE(appdata, nullptr);
  std::string expected = appdata;
  std::replace(expected.begin(), expected.end(), '\\', '/');
  const std::string app = "Tests-" + std::to_string(std::random_device()());
  UserFiles files = UserFiles::for_app("TallowmereTests", app);
  ASSERT_TRUE(files.has_folder());
  EXPECT_EQ(files.folder(), expected + "/TallowmereTests/" + app);
  EXPECT_TRUE(files.save_text("config.cfg", "x"));
  EXPECT_EQ(UserFiles::for_app("TallowmereTests", app).load_text("config.cfg").value, "x");
  fs::remove_all(utf8_path(expected + "/TallowmereTests"));
}
#endif

}  // namespace
