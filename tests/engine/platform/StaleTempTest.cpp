/*
 * Checks that temporaries left by killed writes are cleared without touching anything else in the
 * folder. One test lays out near misses, a folder, a symlink and a locked file beside two real
 * leftovers, and the other kills child processes in the middle of writing. Both then call
 * remove_stale_temps with the names of the files the game owns and compare its count and the
 * folder's contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/UserFiles.hpp"
#include "support/TempDir.hpp"

using eng::AtomicFile;
using testing_support::TempDir;

namespace {

int temps_in(const TempDir& dir) {
  int n = 0;
  for (const std::string& name : dir.names()) n += AtomicFile::is_temp_name(name) ? 1 : 0;
  return n;
}

TEST(StaleTemps, OnlyDeadWritersTempsGo) {
  TempDir dir;
  TempDir elsewhere;
  dir.put("config.cfg", "[general]\nversion=1\n");
  // The fault makes the write stop with its temporary on disk, the first of the two leftovers. It
  // is switched off at once, as it would also hit later writes.
  AtomicFile::set_fault_for_tests(AtomicFile::Fault::CrashBeforeRename);
  EXPECT_FALSE(AtomicFile::write(dir.file("config.cfg"), "cut short"));
  AtomicFile::set_fault_for_tests(AtomicFile::Fault::None);
  ASSERT_EQ(temps_in(dir), 1);

  // The second leftover: a dot, an owned name, then .tmp- and six letters or digits. The names
  // kept below each break one part of that or fail on what they are.
  dir.put(".savegame.tmp-Ab12Cd", "left by a kill");
  // Near misses of the pattern, things that match it but are not a dead writer's file, and
  // temporaries of files the game does not write: the player's, or another program's.
  const std::vector<std::string> kept = {
      "config.cfg",           ".config.cfg.tmp-Ab12C", ".config.cfg.tmp-Ab12Cd.bak",
      "config.cfg.tmp-Ab12Cd", ".tmp-Ab12Cd",          ".config.cfg.tmp-Ab-2Cd",
      ".savegame.tmp-folder", ".savegame.tmp-Ab12Ce",  ".savegame.tmp-Ab12Cf",
      ".notes.txt.tmp-abc123", ".config.cfg.bak.tmp-Ab12Cd",
  };
  for (const char* name : {".config.cfg.tmp-Ab12C", ".config.cfg.tmp-Ab12Cd.bak", "config.cfg.tmp-Ab12Cd",
                           ".tmp-Ab12Cd", ".config.cfg.tmp-Ab-2Cd", ".notes.txt.tmp-abc123",
                           ".config.cfg.bak.tmp-Ab12Cd"}) {
    dir.put(name, "not ours");
  }
  ASSERT_EQ(::mkdir(dir.file(".savegame.tmp-folder").c_str(), 0700), 0);
  elsewhere.put("target", "someone else's");
  ASSERT_EQ(::symlink(elsewhere.file("target").c_str(), dir.file(".savegame.tmp-Ab12Ce").c_str()), 0);
  // Another instance of the game in the middle of its write holds the lock on its temp.
  dir.put(".savegame.tmp-Ab12Cf", "being written");
  // A flock lock belongs to the open file description, so it blocks an attempt through another
  // open even within this process. The descriptor stays open until the checks are done, because
  // closing it would release the lock.
  int live = ::open(dir.file(".savegame.tmp-Ab12Cf").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);

  EXPECT_EQ(eng::UserFiles(dir.path()).remove_stale_temps({"config.cfg", "savegame"}), 2);
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.names(), expected);
  // Removing the link or following it are separate mistakes: the name list shows the first, the
  // target's content the second.
  EXPECT_EQ(elsewhere.get("target"), "someone else's");
  ::close(live);
}

// Writers killed at random moments, as a player closing the game from the task manager would.
TEST(StaleTemps, KillsDuringWritesLeaveNothingAfterTheNextStart) {
  TempDir dir;
  dir.put("config.cfg", "[general]\nversion=1\n");
  const std::string content = "[general]\nversion=1\n[audio]\nmusic=" + std::string(4000, '1') + "\n";
  // The fixed seed repeats the delays asked for, though where each kill lands still depends on
  // scheduling.
  std::mt19937 rng(7);
  constexpr int KILLS = 200;
  for (int i = 0; i < KILLS; ++i) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child loops until it is killed, so it never returns into the test runner as a second
      // copy of it.
      for (;;) AtomicFile::write(dir.file("config.cfg"), content);
    }
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  const int left = temps_in(dir);
  std::printf("[ figure ] %d kills during writes left %d temporary files\n", KILLS, left);
  EXPECT_GT(left, 0) << "no kill landed mid-write; the check below shows nothing";

  // Each child was waited for, so none is still writing and every counted temporary must go.
  EXPECT_EQ(eng::UserFiles(dir.path()).remove_stale_temps({"config.cfg"}), left);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"config.cfg"});
  const std::string now = dir.get("config.cfg");
  // A rename has either happened or not, so the file holds the old text or the new one in full,
  // never a part.
  EXPECT_TRUE(now == content || now == "[general]\nversion=1\n");
}

}  // namespace
