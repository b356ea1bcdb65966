#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.hpp"

using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// The game run as a player runs it: its own process, on SDL's dummy drivers, with a home of its
// own and no display to show a message box on. Without a driver named, SDL chooses as it would
// for a player.
class GameProcess {
 public:
  GameProcess(const std::string& exe, const std::string& home, bool name_video_driver = true) {
    int err[2];
    if (::pipe(err) != 0) return;
    _pid = ::fork();
    if (_pid == 0) {
      ::dup2(err[1], 2);
      ::close(err[0]);
      ::close(err[1]);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("XDG_DATA_HOME");
      ::setenv("HOME", home.c_str(), 1);
      if (name_video_driver) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      } else {
        ::unsetenv("SDL_VIDEODRIVER");
      }
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_RENDER_DRIVER", "software", 1);
      ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(err[1]);
    _err = err[0];
  }
  ~GameProcess() {
    if (_pid > 0 && !_status) {
      ::kill(_pid, SIGKILL);
      ::waitpid(_pid, nullptr, 0);
    }
    if (_err >= 0) ::close(_err);
  }

  // Waits for the end (a generous bound only keeps a hung game from hanging the tests); the exit
  // status, or nothing when it did not end by itself.
  std::optional<int> wait_for_exit(int seconds = 60) {
    for (int i = 0; i < seconds * 100 && !_status; ++i) {
      int status = 0;
      if (::waitpid(_pid, &status, WNOHANG) == _pid) {
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else {
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    drain();
    return _status;
  }
  void terminate() { ::kill(_pid, SIGTERM); }
  const std::string& stderr_text() { return drain(), _stderr; }

 private:
  void drain() {
    char buf[4096];
    pollfd p{_err, POLLIN, 0};
    while (_err >= 0 && ::poll(&p, 1, 0) > 0) {
      ssize_t n = ::read(_err, buf, sizeof buf);
      if (n <= 0) break;
      _stderr.append(buf, static_cast<std::size_t>(n));
    }
  }

  pid_t _pid = -1;
  int _err = -1;
  std::optional<int> _status;
  std::string _stderr;
};

// A copy of the built game in a folder of its own, with as much of its asset tree as a case keeps.
std::string copy_game(const TempDir& dir) {
  const std::string exe = dir.file("tallowmere");
  fs::copy_file(TM_TEST_GAME_EXE, exe);
  return exe;
}

bool wait_for_file(const std::string& path, int seconds = 60) {
  for (int i = 0; i < seconds * 100; ++i) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(GameProcess, WithoutWhatItNeedsToShowItselfTheGameSaysSoAndFails) {
  struct Case {
    const char* what;
    const char* spoiled;  // in a full copy of the asset tree; nullptr: no asset tree at all
    // What it then holds; nullptr: the file is removed.
    const char* content;
    const char* named;  // what the line on stderr must name
  };
  // Bytes that are nothing the game reads: not JSON, not a font, not CSV.
  const char* noise = "\x89\x01\xfe\"{[\x7f\x00 not what it should be\n\xff\xfe,\"\"\",";
  const Case cases[] = {
      {"no asset folder", nullptr, nullptr, "assets"},
      {"no regular font", "fonts/DejaVuSans.ttf", nullptr, "fonts/DejaVuSans.ttf"},
      {"no translations", "global/translations.csv", nullptr, "global/translations.csv"},
      {"no splash layout", "screens/splash/SplashScreen.json", nullptr, "screens/splash/SplashScreen.json"},
      // Present but damaged: each once crashed, hung on a black screen or lost its texts later on.
      {"empty match layout", "screens/baby_match/BabyMatchScreen.json", "{}", "screens/baby_match/BabyMatchScreen.json"},
      {"match layout of noise", "screens/baby_match/BabyMatchScreen.json", noise, "screens/baby_match/BabyMatchScreen.json"},
      {"menu layout of noise", "screens/menu/MenuScreen.json", noise, "screens/menu/MenuScreen.json"},
      {"bell layout of noise", "screens/baby_match/bell/BellObject.json", noise, "screens/baby_match/bell/BellObject.json"},
      {"bell layout without its button", "screens/baby_match/bell/BellObject.json",
       "{\"kind\": \"Control\", \"children\": []}", "screens/baby_match/bell/BellObject.json"},
      {"font of noise", "fonts/DejaVuSans.ttf", noise, "fonts/DejaVuSans.ttf"},
      {"title font of noise", "fonts/Comfortaa-Bold.ttf", noise, "fonts/Comfortaa-Bold.ttf"},
      {"translations of noise", "global/translations.csv", noise, "global/translations.csv"},
      {"translations without the game's keys", "global/translations.csv", "key,en,ru\nstr_nothing,a,b\n",
       "global/translations.csv"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string exe = copy_game(dir);
    if (c.spoiled) {
      fs::copy(TM_TEST_ASSET_DIR, dir.file("assets"), fs::copy_options::recursive);
      const std::string file = dir.file("assets/") + c.spoiled;
      fs::remove(file);
      if (c.content) std::ofstream(file, std::ios::binary) << c.content;
    }
    GameProcess game(exe, dir.path());
    std::optional<int> status = game.wait_for_exit();
    ASSERT_TRUE(status) << c.what << ": the game kept running";
    EXPECT_EQ(*status, 1) << c.what;
    const std::string err = game.stderr_text();
    EXPECT_NE(err.find(c.named), std::string::npos) << c.what << ": " << err;
    EXPECT_NE(err.find(dir.path()), std::string::npos) << c.what << ": where it looked: " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
  }
}

// No display and no driver asked for: SDL would fall back to drawing into memory and the game
// would run unseen for ever. It says so and ends instead.
TEST(GameProcess, WithoutADisplayTheGameSaysSoAndEnds) {
  TempDir dir;
  const std::string exe = copy_game(dir);
  fs::copy(TM_TEST_ASSET_DIR, dir.file("assets"), fs::copy_options::recursive);
  GameProcess game(exe, dir.path(), false);
  std::optional<int> status = game.wait_for_exit();
  ASSERT_TRUE(status) << "the game kept running without a display";
  EXPECT_EQ(*status, 1);
  const std::string err = game.stderr_text();
  EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

// Installed into a prefix, the game finds its assets in the prefix's share folder, and the desktop
// finds its entry and icon there.
TEST(GameProcess, InstalledGameRunsFromItsPrefix) {
  TempDir dir;
  const std::string prefix = dir.file("prefix");
  const std::string install = std::string("cmake --install '") + TM_TEST_BUILD_DIR + "' --prefix '" + prefix +
                              "' > '" + dir.file("install.log") + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << std::ifstream(dir.file("install.log")).rdbuf();
  for (const char* file : {"bin/tallowmere", "share/applications/tallowmere.desktop",
                           "share/icons/hicolor/256x256/apps/tallowmere.png",
                           "share/tallowmere/assets/fonts/DejaVuSans.ttf"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
  }
  std::ifstream entry(prefix + "/share/applications/tallowmere.desktop");
  std::string text((std::istreambuf_iterator<char>(entry)), {});
  for (const char* line : {"\nExec=tallowmere\n", "\nIcon=tallowmere\n", "\nType=Application\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }

  const std::string home = dir.file("home");
  fs::create_directory(home);
  GameProcess game(prefix + "/bin/tallowmere", home);
  // The settings file appears once the start-up has run, which needs the translations.
  ASSERT_TRUE(wait_for_file(home + "/.local/share/Tallowmere/Tallowmere/config.cfg")) << game.stderr_text();
  game.terminate();
  std::optional<int> status = game.wait_for_exit();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0) << game.stderr_text();
  EXPECT_EQ(game.stderr_text(), "");
}

}  // namespace
