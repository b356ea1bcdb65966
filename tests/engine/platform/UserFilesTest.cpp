/*
 * Checks reading, writing, renaming and removing files by plain name within one folder, and
 * changing settings in place. Loads report a status, so a caller can tell a file that is not there
 * from one that cannot be read or makes no sense. Most tests set files up through TempDir and act
 * through UserFiles, then look at the disk again. The update tests cover the read-modify-write:
 * two processes must not undo each other's changes, and a refused change must leave the disk as it
 * was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/platform/UserFiles.hpp"
#include "support/TempDir.hpp"

using eng::UserFiles;
using testing_support::TempDir;

namespace {

TEST(UserFiles, SettingsStatusTellsMissingFromUnreadableFromInvalid) {
  TempDir dir;
  UserFiles files(dir.path());
  dir.put("good.cfg", "[a]\nk=1\n");
  // The literal is split because E is a hex digit and would be read as part of \x7f. The length of
  // 10 is given because the zero bytes would otherwise end the string early.
  dir.put("junk.cfg", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10));
  dir.put("prose.cfg", "Dear diary,\ntoday I edited my settings.\n");
  // One byte over the limit is enough to be refused, and it counts as Invalid although the file
  // itself could be read.
  dir.put("huge.cfg", std::string(UserFiles::MAX_SETTINGS_BYTES + 1, 'a'));
  std::filesystem::create_directory(dir.file("folder.cfg"));

  struct Case {
    const char* name;
    UserFiles::Status status;
  };
  // A folder in the file's place, a name that climbs out and an empty name are Unreadable, not
  // Missing. The file behind ../good.cfg does not matter: the name alone is refused.
  const Case cases[] = {
      {"good.cfg", UserFiles::Status::Ok},        {"missing.cfg", UserFiles::Status::Missing},
      {"junk.cfg", UserFiles::Status::Invalid},   {"prose.cfg", UserFiles::Status::Invalid},
      {"huge.cfg", UserFiles::Status::Invalid},   {"folder.cfg", UserFiles::Status::Unreadable},
      {"../good.cfg", UserFiles::Status::Unreadable}, {"", UserFiles::Status::Unreadable},
  };
  for (const Case& c : cases) EXPECT_EQ(files.load_settings(c.name).status, c.status) << c.name;
  EXPECT_EQ(files.load_settings("good.cfg").value.get_int("a", "k"), 1);
}

TEST(UserFiles, EachKindRoundTrips) {
  TempDir dir;
  UserFiles files(dir.path() + "/nested/deeper");  // made on the first write

  eng::IniFile ini;
  ini.set_int("general", "version", 1);
  ASSERT_TRUE(files.save_settings("config.cfg", ini));
  EXPECT_EQ(files.load_settings("config.cfg").value, ini);

  nlohmann::json record = {{"day", 3}, {"name", "Мария"}, {"list", {1, 2, 3}}};
  ASSERT_TRUE(files.save_record("savegame", record));
  auto back = files.load_record("savegame");
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value, record);

  ASSERT_TRUE(files.save_text("id.txt", "abc-123"));
  EXPECT_EQ(files.load_text("id.txt").value, "abc-123");
}

TEST(UserFiles, RecordThatIsNotJsonIsInvalid) {
  TempDir dir;
  UserFiles files(dir.path());
  // A record cut off in the middle, with its object never closed.
  dir.put("savegame", "{\"day\": 3,");
  EXPECT_EQ(files.load_record("savegame").status, UserFiles::Status::Invalid);
  // Deep nesting is refused or read, never a crash.
  dir.put("deep", std::string(200000, '['));
  // A parser that calls itself for each level could run out of stack on 200000 open brackets.
  EXPECT_EQ(files.load_record("deep").status, UserFiles::Status::Invalid);
}

TEST(UserFiles, RecordWithBrokenTextStillSaves) {
  TempDir dir;
  UserFiles files(dir.path());
  // FF and FE never occur in UTF-8, and the JSON library's dump throws on such bytes by default,
  // so saving has to handle them. Only a readable record is asked for, not the same name back.
  EXPECT_TRUE(files.save_record("r", nlohmann::json{{"name", "\xFF\xFE"}}));
  EXPECT_TRUE(files.load_record("r").ok());
}

TEST(UserFiles, ExistsAndRemove) {
  TempDir dir;
  UserFiles files(dir.path());
  EXPECT_FALSE(files.exists("savegame"));
  EXPECT_TRUE(files.remove("savegame"));  // already gone counts as done
  ASSERT_TRUE(files.save_text("savegame", "x"));
  EXPECT_TRUE(files.exists("savegame"));
  EXPECT_TRUE(files.remove("savegame"));
  EXPECT_FALSE(files.exists("savegame"));

  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_TRUE(files.exists("folder"));
  // Unlike a name that is already gone, a folder is a failure to remove, even when it is empty.
  EXPECT_FALSE(files.remove("folder"));
  EXPECT_TRUE(files.exists("folder"));
  EXPECT_FALSE(files.remove("../x"));
}

TEST(UserFiles, WriteIntoUnwritableFolderFailsAndReadsStillWork) {
  TempDir dir;
  dir.put("blocker", "a file where the folder should be");
  // The path leads through a regular file, so the folder can neither be there nor be made. Reading
  // then reports Missing, as for a player with nothing saved yet.
  UserFiles files(dir.file("blocker") + "/data");
  EXPECT_FALSE(files.save_text("id.txt", "x"));
  EXPECT_EQ(files.load_text("id.txt").status, UserFiles::Status::Missing);
  EXPECT_EQ(dir.get("blocker"), "a file where the folder should be");
}

TEST(UserFiles, RenameMovesWithinTheFolder) {
  TempDir dir;
  UserFiles files(dir.path());
  dir.put("a", "1");
  dir.put("b", "2");
  // The target exists already and is replaced: b goes from 2 to 1.
  ASSERT_TRUE(files.rename("a", "b"));
  EXPECT_EQ(dir.get("b"), "1");
  EXPECT_FALSE(files.exists("a"));
  EXPECT_FALSE(files.rename("missing", "c"));
  EXPECT_FALSE(files.rename("b", "../c"));
  // A file the player made read-only is neither moved away nor replaced.
  dir.put("mine", "3");
  // POSIX rename goes by the rights on the folder and not on the file, so it would allow both
  // moves below. The refusal has to come from a check of the file's own mode, on the source as
  // well as on the target.
  ASSERT_EQ(::chmod(dir.file("mine").c_str(), 0444), 0);
  EXPECT_FALSE(files.rename("mine", "d"));
  EXPECT_FALSE(files.rename("b", "mine"));
  EXPECT_EQ(dir.get("mine"), "3");
  EXPECT_EQ(dir.get("b"), "1");
}

}  // namespace

namespace {

#ifndef _WIN32
// Two instances of the game on one folder, each changing a key of its own as fast as it can:
// every change of both survives, none is undone by the other's read-modify-write in between.
TEST(UserFilesUpdate, TwoProcessesChangingOneFileLoseNoChange) {
  TempDir dir;
  UserFiles files(dir.path());
  ASSERT_TRUE(files.save_settings("config.cfg", *eng::IniFile::parse("[general]\nversion=1\n")));
  constexpr int CHANGES = 300;
  // Returns how many updates reported success. The callback reads the counter from the ini it is
  // handed, not from a copy kept between rounds, so each step builds on what is in the file.
  auto count_up = [&files](const char* key) {
    int written = 0;
    for (int i = 0; i < CHANGES; ++i) {
      written += files.update_settings("config.cfg", [key](eng::IniFile& f) {
        return f.set_int("counts", key, f.get_int("counts", key).value_or(0) + 1);
      }) ? 1 : 0;
    }
    return written;
  };
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit ends the child without running the rest of the tests or flushing output buffers copied
  // by the fork. An exit status keeps only 8 bits and could not carry 300, so the child compares
  // the count itself and reports 0 or 1.
  if (child == 0) ::_exit(count_up("other") == CHANGES ? 0 : 1);
  // A failure here does not leave the test, so the child is still waited for below.
  EXPECT_EQ(count_up("mine"), CHANGES);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const UserFiles::Read<eng::IniFile> file = files.load_settings("config.cfg");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file.value.get_int("counts", "mine"), CHANGES);
  EXPECT_EQ(file.value.get_int("counts", "other"), CHANGES);
  // A key that neither process touches has to survive all 600 rewrites.
  EXPECT_EQ(file.value.get_int("general", "version"), 1);
}
#endif

// A change that has nothing to change, or a file that does not load, writes nothing.
TEST(UserFilesUpdate, NothingIsWrittenWithoutAFileOrAChange) {
  TempDir dir;
  UserFiles files(dir.path());
  auto set_one = [](eng::IniFile& f) { return f.set_int("a", "b", 1); };
  // An update does not create a missing file; the callback's change alone is no reason to write
  // one.
  EXPECT_FALSE(files.update_settings("config.cfg", set_one));
  EXPECT_EQ(dir.names(), std::vector<std::string>{});
  dir.put("config.cfg", "\x01 not settings");
  EXPECT_FALSE(files.update_settings("config.cfg", set_one));
  EXPECT_EQ(dir.get("config.cfg"), "\x01 not settings");
  dir.put("config.cfg", "[a]\nb=2\n");
  // The callback's result decides: false means nothing changed and the file is left alone.
  EXPECT_FALSE(files.update_settings("config.cfg", [](eng::IniFile&) { return false; }));
  EXPECT_EQ(dir.get("config.cfg"), "[a]\nb=2\n");
  // Without a folder an update fails like any other write.
  EXPECT_FALSE(UserFiles::none().update_settings("config.cfg", set_one));
}

}  // namespace
