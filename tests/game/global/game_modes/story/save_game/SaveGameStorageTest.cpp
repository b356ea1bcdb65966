/*
 * Checks how story progress is turned into a small text file and back, and which files are refused
 * as saves. Each test works in a temporary folder of its own, where the storage under test and a
 * pair of raw text helpers reach the same file. Tests of writing save through the storage and
 * compare the raw text; tests of reading put text there by hand and load it. The two case tables
 * near the end mark the border of the format: one lists texts that must give no record, the other
 * unusual texts that must still load, with the record expected from each.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/global/game_modes/story/save_game/SaveGameStorage.hpp"
#include "support/TempDir.hpp"
#include "support/SaveRecords.hpp"

using game::OrderTaskData;
using game::SaveGameStorage;
using game::StorySaveGame;
using story_test::save_of;
using testing_support::TempDir;

namespace {

using State = OrderTaskData::State;

// The order of the members matters: the storage is built from the folder's path, so the folder has
// to be declared before it.
class SaveGameStorageTest : public ::testing::Test {
 protected:
  // The raw text, read past the storage, so that a mistake made alike in writing and reading can't
  // cancel itself out.
  std::string file() const { return dir.get(SaveGameStorage::FILE_NAME); }
  void put_file(const std::string& text) const { dir.put(SaveGameStorage::FILE_NAME, text); }

  TempDir dir;
  SaveGameStorage storage{eng::UserFiles(dir.path())};
};

TEST_F(SaveGameStorageTest, RecordReadsBackExactlyAsWritten) {
  const StorySaveGame written = save_of(4, 20, 7, State::FAILED, State::NONE, State::NONE, State::NONE);
  storage.save_game(written);
  // The whole text is compared, so field order and line ends count too. Task states are written as
  // numbers: FAILED is 2 and NONE is 0.
  EXPECT_EQ(file(),
            "tallowmere-story-save\nversion=1\nday=4\ntotal_matched=20\ntotal_missed=7\n"
            "order_task_1=2\norder_task_2=0\norder_task_3=0\norder_task_4=0\n");
  const std::optional<StorySaveGame> read = storage.load_game();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, written);
  // The file is the only copy: nothing else was left in the folder.
  EXPECT_EQ(dir.names(), std::vector<std::string>{SaveGameStorage::FILE_NAME});
}

TEST_F(SaveGameStorageTest, OtherVersionIsUsedAsItStandsAndNotRewrittenByTheSameProgress) {
  const std::string text =
      "tallowmere-story-save\nversion=2\nday=6\ntotal_matched=30\ntotal_missed=4\norder_task_1=1\n"
      "order_task_2=1\norder_task_3=2\nrating=5\n";
  put_file(text);
  const std::optional<StorySaveGame> read = storage.load_game();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->version, 2);
  // The text has no order_task_4, so that task is expected as NONE; rating=5 has no place in the
  // record and doesn't stop the load.
  StorySaveGame same = save_of(6, 30, 4, State::COMPLETED, State::COMPLETED, State::FAILED, State::NONE);
  same.version = 2;
  EXPECT_EQ(*read, same);

  // What the story writes back before the next day, with nothing added, changes nothing.
  same.version = StorySaveGame::VERSION;
  // The record now differs from the file in its version alone. Writing it would turn version=2
  // into version=1 and lose rating=5, so unchanged text shows that the write was skipped.
  storage.save_game(same);
  EXPECT_EQ(file(), text);
  // New progress is written, and in this game's own version.
  same.day = 7;
  storage.save_game(same);
  ASSERT_TRUE(storage.load_game().has_value());
  EXPECT_EQ(*storage.load_game(), same);
}

TEST_F(SaveGameStorageTest, EveryLoadReadsTheFileAnew) {
  storage.save_game(save_of(2, 5, 3, State::NONE, State::NONE, State::NONE, State::NONE));
  ASSERT_EQ(storage.load_game()->day, 2);
  put_file("tallowmere-story-save\nday=3\ntotal_matched=9\n");
  const std::optional<StorySaveGame> read = storage.load_game();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->day, 3);
  EXPECT_EQ(read->total_matched, 9);
  // Fields the file lacks take their defaults.
  EXPECT_EQ(read->total_missed, 0);
  EXPECT_EQ(read->version, StorySaveGame::VERSION);
  // A good record was loaded just before; it must not be handed out again once the file no longer
  // holds one.
  put_file("not a save\n");
  EXPECT_FALSE(storage.load_game().has_value());
}

TEST_F(SaveGameStorageTest, DeleteRemovesTheFileAndIsHarmlessWithoutOne) {
  storage.save_game(save_of(1, 4, 0, State::NONE, State::NONE, State::NONE, State::NONE));
  storage.delete_game();
  EXPECT_FALSE(storage.load_game().has_value());
  EXPECT_TRUE(dir.names().empty());
  storage.delete_game();
  EXPECT_FALSE(storage.load_game().has_value());
}

TEST_F(SaveGameStorageTest, AFolderOrNoPlayerFolderIsNoSave) {
  // A directory takes the save's name, so there is something at the path that can be neither read
  // as a record nor removed as a save.
  std::filesystem::create_directory(dir.file(SaveGameStorage::FILE_NAME));
  EXPECT_FALSE(storage.load_game().has_value());
  storage.delete_game();
  EXPECT_TRUE(std::filesystem::is_directory(dir.file(SaveGameStorage::FILE_NAME)));

  const SaveGameStorage nowhere{eng::UserFiles::none()};
  // With no player folder the save is dropped without an error, and the load after it finds
  // nothing.
  nowhere.save_game(save_of(3, 1, 1, State::NONE, State::NONE, State::NONE, State::NONE));
  EXPECT_FALSE(nowhere.load_game().has_value());
}

constexpr const char* TAG_LINE = "tallowmere-story-save\n";

// Files a player, a broken disk or a stranger could leave under the save's name: none of them is
// a story save record.
TEST_F(SaveGameStorageTest, MalformedFilesAreNoSave) {
  // A std::string, because the table joins it to literals with +, which two character pointers
  // don't allow.
  const std::string tag = TAG_LINE;
  // Two rows depend on lengths. The NUL row passes the count 6, since without it the string would
  // end at "day=3" and be a good record. The last row adds MAX_BYTES line ends to a valid record;
  // blank lines are allowed, so only its size can refuse it.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"fields without the tag", "version=1\nday=3\n"},
      {"another tag", "tallowmere-settings\nday=3\n"},
      {"the tag not on the first line", "\n" + tag + "day=3\n"},
      {"the tag with more on its line", "tallowmere-story-save v1\nday=3\n"},
      {"JSON", "{\"version\": 1, \"day\": 3}"},
      {"a negative day", tag + "day=-1\n"},
      {"a fraction", tag + "day=3.5\n"},
      {"a word", tag + "day=three\n"},
      {"no value", tag + "day=\n"},
      {"a hexadecimal value", tag + "day=0x3\n"},
      {"a plus sign", tag + "day=+3\n"},
      {"a value beyond int", tag + "total_matched=99999999999\n"},
      {"two values", tag + "day=3 4\n"},
      {"a task state 3", tag + "order_task_2=3\n"},
      {"a negative task state", tag + "order_task_1=-1\n"},
      {"a negative total", tag + "total_missed=-5\n"},
      {"a total beyond any story", tag + "total_matched=1000001\n"},
      {"a line without a value", tag + "day\n"},
      {"a line without a name", tag + "=3\n"},
      {"a name with a space", tag + "order task 1=1\n"},
      {"a name in capitals", tag + "Day=3\n"},
      {"a field given twice", tag + "day=3\nday=9\n"},
      {"a value in quotes", tag + "day=\"3\"\n"},
      {"a NUL in a value", tag + std::string("day=3\0", 6) + "\n"},
      {"an unknown name with a word", tag + "rating=good\n"},
      {"a type to build", tag + "class=Script\n"},
      {"too long", tag + "day=3\n" + std::string(StorySaveGame::MAX_BYTES, '\n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_file(c.text);
    EXPECT_FALSE(storage.load_game().has_value());
  }
}

TEST_F(SaveGameStorageTest, RecordsThePlayerCouldHaveWrittenByHandLoad) {
  const std::string tag = TAG_LINE;
  // In the row with Windows line ends, substr cuts the tag's own line end so that "\r\n" can
  // follow it. Spaces and tabs around names and values are dropped, and 07 is read as decimal 7.
  // An unknown field such as streak=3 is passed over because its value is a number; the table
  // above refuses rating=good.
  const struct {
    const char* what;
    std::string text;
    StorySaveGame expected;
  } cases[] = {
      {"the tag alone", tag, StorySaveGame{}},
      {"day 0", tag + "day=0\n", StorySaveGame{}},
      {"a day past the last", tag + "day=12\ntotal_matched=40\n", save_of(12, 40, 0, State::NONE, State::NONE, State::NONE, State::NONE)},
      {"Windows line ends, spaces and a last line without its end",
       tag.substr(0, tag.size() - 1) + "\r\n day = 5 \r\n\r\norder_task_2\t=\t1\r\ntotal_missed=07",
       save_of(5, 0, 7, State::NONE, State::COMPLETED, State::NONE, State::NONE)},
      {"a byte order mark", "\xEF\xBB\xBF" + tag + "day=2\n", save_of(2, 0, 0, State::NONE, State::NONE, State::NONE, State::NONE)},
      {"a later version's field", tag + "day=8\nstreak=3\n", save_of(8, 0, 0, State::NONE, State::NONE, State::NONE, State::NONE)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_file(c.text);
    const std::optional<StorySaveGame> read = storage.load_game();
    // Stops the test here if nothing loaded, as the next line dereferences the optional.
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.expected);
  }
}

}  // namespace
