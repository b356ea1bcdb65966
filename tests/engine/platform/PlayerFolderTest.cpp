/*
 * Checks where a player's folder is placed from XDG_DATA_HOME and HOME, and when the game has to
 * do without one. The path rule is tested alone through a fake lookup, while the fixture tests
 * change the real environment and let UserFiles::for_app work on temporary folders. The
 * environment belongs to the whole process, so the fixture saves it before a test and restores it
 * afterwards. Each test sets its variables before calling for_app, since the folder found depends
 * on them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include <sys/stat.h>

#include "engine/platform/UserFiles.hpp"
#include "support/TempDir.hpp"

using eng::UserFiles;
using testing_support::TempDir;

namespace {

TEST(PlayerFolder, DataHomeFollowsTheXdgRules) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    std::optional<std::string> data_home;
  };
  const Case cases[] = {
      {nullptr, "/home/ann", "/home/ann/.local/share"},
      {nullptr, "/home/ann/", "/home/ann/.local/share"},
      {"/data/ann", "/home/ann", "/data/ann"},
      {"", "/home/ann", "/home/ann/.local/share"},          // empty is unset
      {"share", "/home/ann", "/home/ann/.local/share"},     // relative is ignored
      {"/data/ann", "", "/data/ann"},
      {nullptr, "/", "/.local/share"},                      // root's home in some containers
      {nullptr, "", std::nullopt},                          // not the root of the file system
      {"", "", std::nullopt},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "ann", std::nullopt},                       // would land beside the game
  };
  for (const Case& c : cases) {
    std::map<std::string, const char*> env = {{"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}};
    // A name that is not in the map is added by env[v] with a null pointer, so a lookup of any
    // other variable reads as unset.
    auto got = UserFiles::data_home([&env](const char* v) { return env[v]; });
    EXPECT_EQ(got, c.data_home) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

// Sets HOME, XDG_DATA_HOME and TMPDIR for one test and puts them back afterwards.
class PlayerFolderEnv : public ::testing::Test {
 protected:
  // The old values are copied into strings, because a pointer from getenv may not survive the
  // setenv calls that follow. An empty optional marks a variable that was unset, which TearDown
  // has to tell apart from one set to an empty string. HOME is saved here but left for each test
  // to set.
  void SetUp() override {
    for (const char* v : {"HOME", "XDG_DATA_HOME", "TMPDIR"}) {
      const char* old = std::getenv(v);
      _saved[v] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
  }
  void TearDown() override {
    for (auto& [name, value] : _saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  // What a player without a folder of their own would have found under the shared temp folder.
  void plant_settings() {
    ::mkdir(tmp.file("Tallowmere").c_str(), 0777);
    tmp.put("Tallowmere/config.cfg", "[general]\nversion=1\n[audio]\nmusic=false\n");
  }

  TempDir tmp;
  TempDir home;

 private:
  std::map<std::string, std::optional<std::string>> _saved;
};

TEST_F(PlayerFolderEnv, WithoutAFolderOfItsOwnNothingIsReadOrWritten) {
  home.put("a-file", "x");
  // mkdir makes one level at a time, so parents come before their children.
  for (const char* f : {"shared", "shared/Tallowmere", "shared/Tallowmere/Tallowmere"}) {
    ASSERT_EQ(::mkdir(home.file(f).c_str(), 0700), 0);
  }
  // The mode given to mkdir is cut by the umask, for example 0777 to 0755 under 022, so the open
  // mode needs a chmod of its own.
  ASSERT_EQ(::chmod(home.file("shared/Tallowmere/Tallowmere").c_str(), 0777), 0);
  home.put("shared/Tallowmere/Tallowmere/config.cfg", "[general]\nversion=1\n[audio]\nmusic=false\n");
  struct Case {
    const char* what;
    std::optional<std::string> home;
    std::optional<std::string> xdg;
  };
  const Case cases[] = {
      {"HOME unset", std::nullopt, std::nullopt},
      {"HOME empty", "", std::nullopt},
      {"HOME a file", home.file("a-file"), std::nullopt},
      {"HOME not there", home.file("gone/ann"), std::nullopt},
      {"data home named but not there", home.path(), home.file("gone")},
      {"data folder open to everybody", home.path(), home.file("shared")},
  };
  for (const Case& c : cases) {
    // Planted again in every round; from the second round on the folder is already there and
    // mkdir's failure is ignored.
    plant_settings();
    if (c.home) ::setenv("HOME", c.home->c_str(), 1);
    else ::unsetenv("HOME");
    if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");

    UserFiles files = UserFiles::for_app("Tallowmere", "Tallowmere");
    EXPECT_FALSE(files.has_folder()) << c.what << ": " << files.folder();
    // Both the planted file and the one in the open folder would load, so Missing shows that
    // neither was taken.
    EXPECT_EQ(files.load_settings("config.cfg").status, UserFiles::Status::Missing) << c.what;
    EXPECT_FALSE(files.save_text("analytics_client_id.txt", "id")) << c.what;
    // A fallback writing straight into the temp folder would add a second name here.
    EXPECT_EQ(tmp.names(), std::vector<std::string>{"Tallowmere"}) << c.what;
    EXPECT_EQ(home.get("a-file"), "x");
    EXPECT_EQ(home.names(), (std::vector<std::string>{"a-file", "shared"})) << c.what;
  }
}

TEST_F(PlayerFolderEnv, OwnFolderIsMadePrivateUnderTheDataHome) {
  ::setenv("HOME", home.path().c_str(), 1);
  UserFiles files = UserFiles::for_app("Tallowmere", "Tallowmere");
  ASSERT_EQ(files.folder(), home.path() + "/.local/share/Tallowmere/Tallowmere");
  struct stat st {};
  ASSERT_EQ(::stat(files.folder().c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries, leaving 0700: the owner alone may
  // enter.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_TRUE(files.save_text("analytics_client_id.txt", "id"));
  // A second for_app finds the folder anew, so the text has to come from disk and from the same
  // place.
  EXPECT_EQ(UserFiles::for_app("Tallowmere", "Tallowmere").load_text("analytics_client_id.txt").value, "id");
}

}  // namespace
