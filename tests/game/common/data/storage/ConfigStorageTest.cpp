/*
 * Exercises ConfigStorage against real files in a temporary folder: what it creates, what it reads
 * back, and when it must leave the file alone. ConfigStorage is used through static calls and
 * works on whatever folder use_files was last given, so each test has to set that first. Saving
 * needs a config.cfg that can be loaded, which is why most tests call init_config_file_if_need or
 * put a file in place beforehand. Many checks compare the whole text of the file, so they also fix
 * the order of keys and the blank line between sections.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/platform/AtomicFile.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "support/TempDir.hpp"

using game::ConfigStorage;
using testing_support::TempDir;

namespace {

// The literal's bytes, NULs included.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  // N counts the closing NUL of the literal, which is dropped here. The length has to be passed,
  // because a string built from the pointer alone would end at the first NUL inside.
  return std::string(literal, N - 1);
}

class ConfigStorageTest : public ::testing::Test {
 protected:
  // Points the static storage at this test's own folder, so no settings carry over from an earlier
  // test.
  void SetUp() override { ConfigStorage::use_files(eng::UserFiles(dir.path())); }
  // The fault setting outlives a test object. Clearing it here keeps a test that ends early from
  // making the writes of later tests fail.
  void TearDown() override { eng::AtomicFile::set_fault_for_tests(eng::AtomicFile::Fault::None); }

  std::string config() const { return dir.get(ConfigStorage::FILE_NAME); }
  void put_config(const std::string& text) const { dir.put(ConfigStorage::FILE_NAME, text); }
  bool has(const std::string& name) const {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is missing still counts as
    // present. The error code keeps a failed lookup from throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(dir.file(name), error));
  }

  TempDir dir;
};

TEST_F(ConfigStorageTest, FirstStartCreatesTheFileWithOnlyTheVersion) {
  EXPECT_FALSE(has(ConfigStorage::FILE_NAME));
  ConfigStorage::init_config_file_if_need();
  EXPECT_EQ(config(), "[general]\nversion=1\n");
  // -1 means that no language has been stored yet; sound and music count as on until the player
  // says otherwise.
  EXPECT_EQ(ConfigStorage::load_locale_index(), -1);
  EXPECT_TRUE(ConfigStorage::load_sound_status());
  EXPECT_TRUE(ConfigStorage::load_music_status());
  EXPECT_FALSE(ConfigStorage::is_feedback_request_shown());
  EXPECT_EQ(ConfigStorage::load_version(), 1);
  // A backup is made of a file that does not parse, and here there was no file before.
  EXPECT_FALSE(has(ConfigStorage::BACKUP_FILE_NAME));
}

TEST_F(ConfigStorageTest, WritesBeforeTheFileExistsAreLost) {
  // Saving does not create config.cfg, so init_config_file_if_need has to run before the first
  // save or the choice is dropped without an error.
  ConfigStorage::save_sound_status(false);
  ConfigStorage::set_feedback_request_shown();
  EXPECT_FALSE(has(ConfigStorage::FILE_NAME));
  EXPECT_TRUE(ConfigStorage::load_sound_status());
}

TEST_F(ConfigStorageTest, EachSettingReadsBackWhatWasSaved) {
  ConfigStorage::init_config_file_if_need();
  ConfigStorage::save_locale_index(1);
  ConfigStorage::save_sound_status(false);
  ConfigStorage::save_music_status(false);
  ConfigStorage::set_feedback_request_shown();
  EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
  EXPECT_FALSE(ConfigStorage::load_sound_status());
  EXPECT_FALSE(ConfigStorage::load_music_status());
  EXPECT_TRUE(ConfigStorage::is_feedback_request_shown());
  // The feedback flag is saved last but stands in [general], ahead of [settings]. Within a
  // section, new keys follow in the order they were first saved.
  EXPECT_EQ(config(),
            "[general]\nversion=1\nfeedback_request_shown=true\n\n"
            "[settings]\nlocale_index=1\nsound=false\nmusic=false\n");
  ConfigStorage::save_sound_status(true);
  EXPECT_TRUE(ConfigStorage::load_sound_status());
}

// The best endless day only ever rises; a hand-edited value below 0 reads as none.
TEST_F(ConfigStorageTest, BestEndlessDayOnlyRises) {
  ConfigStorage::save_best_endless_day(3);
  EXPECT_EQ(ConfigStorage::load_best_endless_day(), 0) << "no file yet: nothing is written";
  ConfigStorage::init_config_file_if_need();
  // The steps build on one another and must stay in this order: after 12 is saved, neither 0 nor
  // -5 may bring the best day down.
  const struct {
    int saved;
    int best;
  } steps[] = {{3, 3}, {2, 3}, {3, 3}, {12, 12}, {0, 12}, {-5, 12}};
  for (const auto& s : steps) {
    ConfigStorage::save_best_endless_day(s.saved);
    EXPECT_EQ(ConfigStorage::load_best_endless_day(), s.best) << s.saved;
  }
  EXPECT_EQ(config(), "[general]\nversion=1\n\n[progress]\nbest_endless_day=12\n");
  // Saving could not produce a negative number, so it is put straight into the file.
  put_config("[general]\nversion=1\n[progress]\nbest_endless_day=-4\n");
  EXPECT_EQ(ConfigStorage::load_best_endless_day(), 0);
}

// The cards' text size reads back only as one of the three sizes; whatever else a hand or an
// older file left under the key reads as 100, and a size outside them is never written.
TEST_F(ConfigStorageTest, TextSizeFallsBackToAHundred) {
  EXPECT_EQ(ConfigStorage::load_text_size(), 100) << "no file";
  // The whole value has to match: 1500 must not pass for 150, and 125.0 is not taken as the
  // integer 125. The last one is too large for a 32-bit int.
  const struct {
    const char* stored;
    int read;
  } cases[] = {{"125", 125}, {"150", 150}, {"100", 100}, {"130", 100}, {"0", 100},   {"-125", 100},
               {"1500", 100}, {"big", 100}, {"true", 100}, {"", 100},  {"125.0", 100}, {"99999999999", 100}};
  for (const auto& c : cases) {
    put_config(std::string("[general]\nversion=1\n[settings]\ntext_size=") + c.stored + "\n");
    EXPECT_EQ(ConfigStorage::load_text_size(), c.read) << "stored " << c.stored;
  }
  put_config("[general]\nversion=1\n");
  // 100 comes last on purpose: the refused sizes that follow must leave exactly that value in the
  // file.
  for (int size : {125, 150, 100}) {
    ConfigStorage::save_text_size(size);
    EXPECT_EQ(ConfigStorage::load_text_size(), size);
  }
  for (int size : {130, -1, 0}) ConfigStorage::save_text_size(size);
  EXPECT_EQ(config(), "[general]\nversion=1\n\n[settings]\ntext_size=100\n");
}

TEST_F(ConfigStorageTest, OtherVersionIsKeptAsItIsAndItsValuesUsed) {
  // There is no blank line between the sections, while the storage writes one, so even a rewrite
  // with the same values would change this text.
  const std::string text = "[general]\nversion=2\n[settings]\nlocale_index=1\nmusic=false\n";
  put_config(text);
  ConfigStorage::init_config_file_if_need();
  EXPECT_EQ(config(), text) << "not rewritten";
  EXPECT_EQ(ConfigStorage::load_version(), 2);
  EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
  EXPECT_FALSE(ConfigStorage::load_music_status());
  // This save does rewrite the file, and the version must still be 2 and not be reset to 1.
  ConfigStorage::save_sound_status(false);
  EXPECT_EQ(ConfigStorage::load_version(), 2) << "a save keeps every other key";
  EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
}

TEST_F(ConfigStorageTest, HandEditedFileReads) {
  // Puts together what a text editor may leave behind: a byte order mark, CRLF line ends, spaces
  // around keys and values, comments on their own line and after a value, capitals in FALSE, and a
  // section the game does not know.
  put_config(
      "\xEF\xBB\xBF; my settings\r\n\r\n[general]\r\nversion = 1\r\n"
      "[settings]\r\n  locale_index = 1  \r\nsound = FALSE ; too loud\r\n# music stays on\r\n"
      "[extra]\r\nmine=kept\r\n");
  ConfigStorage::init_config_file_if_need();
  EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
  EXPECT_FALSE(ConfigStorage::load_sound_status());
  EXPECT_TRUE(ConfigStorage::load_music_status());
  ConfigStorage::save_music_status(false);
  // One save brings the file into the storage's own form. The byte order mark, comments and extra
  // spaces go, but values that were not touched keep their spelling, as FALSE does, and the
  // unknown section stays.
  EXPECT_EQ(config(),
            "[general]\nversion=1\n\n[settings]\nlocale_index=1\nsound=FALSE\nmusic=false\n\n"
            "[extra]\nmine=kept\n");
}

TEST_F(ConfigStorageTest, SavingTheValueAlreadyStoredLeavesTheFileUntouched) {
  // Any rewrite would drop the comment and the spaces around the equals signs, so unchanged text
  // proves that nothing was written. The comparison is by meaning: TRUE in the file equals a saved
  // true.
  const std::string text =
      "; mine\n[general]\nversion = 1\nfeedback_request_shown = true\n"
      "[settings]\nlocale_index = 1\nsound = false\nmusic = TRUE\n";
  put_config(text);
  ConfigStorage::save_locale_index(1);
  ConfigStorage::save_sound_status(false);
  ConfigStorage::save_music_status(true);
  ConfigStorage::set_feedback_request_shown();
  EXPECT_EQ(config(), text);
  // A value that does differ is written, which shows that the checks above did not pass merely
  // because saving was blocked.
  ConfigStorage::save_music_status(false);
  EXPECT_NE(config(), text);
  EXPECT_FALSE(ConfigStorage::load_music_status());
}

TEST_F(ConfigStorageTest, ValueOfTheWrongTypeIsReplacedBySaving) {
  put_config("[general]\nversion=1\n[settings]\nsound=yes\nlocale_index=ru\n");
  // Both saved values equal the defaults that loading would return for the bad text. Saving
  // therefore has to compare with what the file really holds, or "yes" and "ru" would stay there
  // for good.
  ConfigStorage::save_sound_status(true);
  ConfigStorage::save_locale_index(-1);
  EXPECT_EQ(config(), "[general]\nversion=1\n\n[settings]\nsound=true\nlocale_index=-1\n");
}

TEST_F(ConfigStorageTest, ValueOfTheWrongTypeGivesThatKeysDefault) {
  // The file parses, so it is not treated as broken; each key falls back by itself. Numbers do not
  // count as booleans: feedback_request_shown=1 still reads false and music=0 still reads true.
  put_config(
      "[general]\nversion=one\nfeedback_request_shown=1\n"
      "[settings]\nlocale_index=1.5\nsound=yes\nmusic=0\n");
  ConfigStorage::init_config_file_if_need();
  EXPECT_EQ(ConfigStorage::load_version(), 1);
  EXPECT_FALSE(ConfigStorage::is_feedback_request_shown());
  EXPECT_EQ(ConfigStorage::load_locale_index(), -1);
  EXPECT_TRUE(ConfigStorage::load_sound_status());
  EXPECT_TRUE(ConfigStorage::load_music_status());

  put_config("[settings]\nlocale_index=99999999999\n");
  EXPECT_EQ(ConfigStorage::load_locale_index(), -1) << "beyond int";
  put_config("[settings]\nlocale_index=-7\n");
  EXPECT_EQ(ConfigStorage::load_locale_index(), -7) << "range checks belong to the language service";
}

TEST_F(ConfigStorageTest, UnparseableFileIsKeptAsBackupThenReplaced) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cases run in one folder, one after the other, so each backup has to replace the one before
  // it. The huge case is 50 MiB of a single letter.
  const Case cases[] = {
      {"binary junk", bytes("\x7f" "ELF\x02\x01\x01\0\0\0\x03\0>\0")},
      {"prose", "these are not settings\n"},
      {"broken section", "[general\nversion=1\n"},
      {"utf16", bytes("\xFF\xFE[\0g\0]\0")},
      {"huge", std::string(50u << 20, 'a')},
  };
  for (const Case& c : cases) {
    put_config(c.bytes);
    ConfigStorage::init_config_file_if_need();
    EXPECT_EQ(config(), "[general]\nversion=1\n") << c.name;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch, up to
    // 50 MiB each.
    EXPECT_TRUE(dir.get(ConfigStorage::BACKUP_FILE_NAME) == c.bytes) << c.name;
    EXPECT_TRUE(ConfigStorage::load_sound_status()) << c.name;
  }
  // One backup only: the last broken file.
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"config.cfg", "config.cfg.bak"}));
}

TEST_F(ConfigStorageTest, UnloadableFileTakesNoWrites) {
  const std::string junk = bytes("\x01\x02\x03 not settings");
  put_config(junk);
  // init_config_file_if_need is not called here. Only that call may set a broken file aside; a
  // save that started afresh would destroy the contents without a backup.
  ConfigStorage::save_sound_status(false);
  ConfigStorage::save_locale_index(1);
  ConfigStorage::set_feedback_request_shown();
  EXPECT_EQ(config(), junk);
  EXPECT_TRUE(ConfigStorage::load_sound_status());
  EXPECT_EQ(ConfigStorage::load_locale_index(), -1);
}

#ifndef _WIN32
// FIFOs, links and permission bits: the POSIX ways of making a file unreadable.
// Something is at config.cfg that may hold the player's choices but cannot be read now, or that
// does not parse but was made read-only by the player: it stays exactly as it is, no backup is
// made, nothing waits, and the defaults serve.
TEST(ConfigStorageUnreadable, FileThatCannotBeReadIsLeftAloneAndDefaultsServe) {
  struct Case {
    const char* name;
    // Puts the unreadable thing at path; false when this machine cannot make it unreadable.
    bool (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"folder", [](const std::string& path) {
         // If creat fails it returns -1 and close(-1) fails as well, so the comparison with 0
         // covers both calls.
         return ::mkdir(path.c_str(), 0700) == 0 &&
                ::close(::creat((path + "/inside").c_str(), 0600)) == 0;
       }},
      {"pipe without a writer", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
      // Opening fails with an error even for root, as an I/O error would.
      {"link to itself", [](const std::string& path) {
         // The target is relative to the link's own folder, so the link names itself and opening
         // it fails with ELOOP.
         return ::symlink("config.cfg", path.c_str()) == 0;
       }},
      {"no permission", [](const std::string& path) {
         // Permissions are checked when a file is opened later; the descriptor from creat can be
         // written to whatever mode the new file gets.
         int fd = ::creat(path.c_str(), 0000);
         if (fd < 0) return false;
         // Two lines of 10 bytes each. A short write counts as a case that could not be made.
         ssize_t n = ::write(fd, "[general]\nversion=1\n", 20);
         ::close(fd);
         return n == 20 && ::access(path.c_str(), R_OK) != 0;  // root reads it anyway
       }},
      // Moving it aside as a backup would need no write permission on it.
      {"garbage made read-only", [](const std::string& path) {
         int fd = ::creat(path.c_str(), 0444);
         if (fd < 0) return false;
         // 2 control bytes, 8 for "[general", 1 line break and 12 for the rest make 23.
         ssize_t n = ::write(fd, "\x01\x02[general\nnot settings", 23);
         ::close(fd);
         return n == 23;
       }},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case, so the list of names holds nothing from the case before. This
    // test has no fixture and has to call use_files itself.
    TempDir dir;
    ConfigStorage::use_files(eng::UserFiles(dir.path()));
    if (!c.make(dir.file(ConfigStorage::FILE_NAME))) {
      std::printf("skipped \"%s\": cannot be made here\n", c.name);
      continue;
    }
    // The names and the file's state are recorded before the first ConfigStorage call, so that the
    // comparison below covers init and both saves.
    const std::vector<std::string> before = dir.names();
    struct stat was {};
    ::lstat(dir.file(ConfigStorage::FILE_NAME).c_str(), &was);
    ConfigStorage::init_config_file_if_need();
    ConfigStorage::save_sound_status(false);
    ConfigStorage::save_locale_index(1);
    EXPECT_TRUE(ConfigStorage::load_sound_status()) << c.name;
    EXPECT_EQ(ConfigStorage::load_locale_index(), -1) << c.name;
    EXPECT_EQ(dir.names(), before) << c.name;
    // lstat looks at the link itself, where stat would fail on the link that leads to itself.
    struct stat is {};
    ASSERT_EQ(::lstat(dir.file(ConfigStorage::FILE_NAME).c_str(), &is), 0) << c.name;
    // Replacing a file by rename brings in another inode, so an equal number shows that the same
    // file is still there even if its contents would match.
    EXPECT_EQ(is.st_ino, was.st_ino) << c.name << ": replaced";
    EXPECT_EQ(is.st_mode, was.st_mode) << c.name;
    EXPECT_EQ(is.st_size, was.st_size) << c.name;
  }
}
#endif

#ifndef _WIN32
// A player who made config.cfg read-only wants it kept as it is: changes are not written (the
// rename that replaces a file would not need its write permission), and the file keeps its mode.
TEST_F(ConfigStorageTest, ReadOnlyFileIsNotReplaced) {
  const std::string mine = "; mine, do not touch\n[general]\nversion=1\n[settings]\nsound=true\n";
  put_config(mine);
  // The file is made read-only only after it has been written, since put_config needs to write to
  // it.
  ASSERT_EQ(::chmod(dir.file(ConfigStorage::FILE_NAME).c_str(), 0444), 0);
  ConfigStorage::init_config_file_if_need();
  ConfigStorage::save_sound_status(false);
  ConfigStorage::save_locale_index(1);
  EXPECT_EQ(config(), mine);
  struct stat st {};
  ASSERT_EQ(::stat(dir.file(ConfigStorage::FILE_NAME).c_str(), &st), 0);
  // The mask leaves just the permission bits; st_mode also carries the file type.
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  // The refused save must not live on in memory either: loading still gives what the file says.
  EXPECT_TRUE(ConfigStorage::load_sound_status());
  EXPECT_EQ(dir.names(), std::vector<std::string>{"config.cfg"});
}
#endif

TEST_F(ConfigStorageTest, FailingWriteKeepsTheOldFile) {
  ConfigStorage::init_config_file_if_need();
  ConfigStorage::save_locale_index(1);
  const std::string before = config();
  // One fault is in the write itself and the other comes just before the rename. In both cases
  // config.cfg must keep its old text.
  for (auto fault : {eng::AtomicFile::Fault::FailWrite, eng::AtomicFile::Fault::CrashBeforeRename}) {
    eng::AtomicFile::set_fault_for_tests(fault);
    ConfigStorage::save_locale_index(0);
    ConfigStorage::save_music_status(false);
    // Cleared before the checks, so that what follows sees the result of the failed saves and
    // nothing else.
    eng::AtomicFile::set_fault_for_tests(eng::AtomicFile::Fault::None);
    EXPECT_EQ(config(), before);
    // Loading 1 and not 0 shows that the lost values were not remembered for the session.
    EXPECT_EQ(ConfigStorage::load_locale_index(), 1);
    EXPECT_TRUE(ConfigStorage::load_music_status());
  }
}

#ifndef _WIN32
// A child rewrites config.cfg as fast as it can and is killed at some moment; whatever moment it
// was, the file is the whole old one or the whole new one.
TEST_F(ConfigStorageTest, ProcessKilledMidWriteLeavesAWholeFile) {
  std::string text = "[general]\nversion=1\n[settings]\nsound=true\n[padding]\n";
  // Large enough that a write takes a while, so that kills land inside writes.
  for (int i = 0; i < 20000; ++i) text += "key" + std::to_string(i) + "=value number " + std::to_string(i) + "\n";
  put_config(text);
  // The wait before the kill grows by 2.5 ms each round, from 1 ms in the first to 28.5 ms in the
  // twelfth, so that the kills fall at different points of the writing.
  for (int round = 0; round < 12; ++round) {
    // The child reports through this pipe once its first save has returned, so the parent does not
    // start its wait while the child is still starting up.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop and ends only by the signal. If it got out, a second copy
    // of the test run would carry on from here.
    if (child == 0) {
      ::close(ready[0]);
      bool sound = false;
      for (int i = 0;; ++i) {
        ConfigStorage::save_sound_status(sound);
        // The value has to change each time, because saving what is already stored writes nothing.
        sound = !sound;
        if (i == 0) {
          char one = 1;
          ssize_t n = ::write(ready[1], &one, 1);
          (void)n;
        }
      }
    }
    ::close(ready[1]);
    // The parent has closed its own writing end, so if the child dies early the read returns 0 and
    // the test fails instead of hanging.
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);  // at least one full write is done
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(1000 + round * 2500));
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it is gone before the file is read; kill only sends the
    // signal.
    int status = 0;
    ::waitpid(child, &status, 0);

    // Read through files() because the load functions of ConfigStorage would answer a broken file
    // with defaults and hide the damage.
    eng::UserFiles::Read<eng::IniFile> after = ConfigStorage::files().load_settings(ConfigStorage::FILE_NAME);
    ASSERT_TRUE(after.ok()) << "round " << round;
    EXPECT_EQ(after.value.get_int("general", "version"), 1);
    // Either value is right, as it depends on the moment of the kill; the key only has to be there
    // and be a boolean.
    EXPECT_TRUE(after.value.get_bool("settings", "sound").has_value());
    // This is the last line of the padding, so a file cut short at any point would lack it or hold
    // only part of it.
    EXPECT_EQ(after.value.get_string("padding", "key19999"), "value number 19999");
  }
}
#endif

}  // namespace
