/*
 * Builds 20000 texts by damaging sample saves at random and holds each one to the shared save
 * record check, then reads it once more to count how many were accepted. The fixed seed makes a
 * failure repeatable with the same standard library, and the failing index and text are printed.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/global/game_modes/story/save_game/StorySaveGame.hpp"
#include "SaveRecordProperties.hpp"

namespace {

// Saves a player or a broken disk could leave: real records, then the same cut, spliced and
// sprinkled with the bytes the reader treats specially.
class SaveInputs {
 public:
  explicit SaveInputs(std::uint64_t seed) : _rng(seed) {}

  std::string next() {
    static const std::vector<std::string> seeds = {
        "tallowmere-story-save\nversion=1\nday=4\ntotal_matched=20\ntotal_missed=7\norder_task_1=2\n"
        "order_task_2=0\norder_task_3=0\norder_task_4=0\n",
        "\xEF\xBB\xBFtallowmere-story-save\r\nversion = 2\r\nday = 9\r\norder_task_4 = 1\r\n",
        "tallowmere-story-save\nday=12\nstreak=3\n\n",
        "tallowmere-story-save\n",
        "",
    };
    static const std::vector<std::string> tokens = {
        "=", "\n", "\r\n", "\r", " ", "\t", "-", "+", "0", "1", "2", "3", "9", "2147483647",
        "-2147483648", "2147483648", "1000000", "1000001", "day", "total_matched", "order_task_", "version",
        "\xEF\xBB\xBF", "\xD0\xB4", "\xFF", std::string(1, '\0'), "tallowmere-story-save\n",
    };
    std::string text = seeds[pick(seeds.size())];
    // Zero edits is possible, so some samples go through whole.
    const int edits = static_cast<int>(pick(10));
    for (int i = 0; i < edits; ++i) {
      // The position may equal the length, which suits inserting at the end; erasing and
      // overwriting need a real character there and skip it.
      const std::size_t at = pick(text.size() + 1);
      switch (pick(5)) {
        case 0: text.insert(at, tokens[pick(tokens.size())]); break;
        case 1: if (at < text.size()) text.erase(at, 1 + pick(6)); break;
        case 2: if (at < text.size()) text[at] = static_cast<char>(pick(256)); break;
        case 3: text.insert(at, seeds[pick(seeds.size())].substr(0, pick(40))); break;
        default: text.resize(std::min(text.size(), at)); break;
      }
    }
    // A text that is not empty is now over the size limit; an empty one becomes exactly MAX_BYTES
    // long.
    if (pick(30) == 0) text.append(game::StorySaveGame::MAX_BYTES, '\n');
    return text;
  }

 private:
  std::size_t pick(std::size_t n) {
    // The bounds are inclusive, so pick(6) gives 0 to 5; with n at 0, n - 1 would wrap to the
    // largest size.
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(_rng);
  }
  std::mt19937_64 _rng;
};

TEST(SaveRecordRandomInput, ReaderAndWriterKeepTheirPromisesOnAnyBytes) {
  SaveInputs inputs(20261230);
  int read = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = inputs.next();
    const std::string broken = testing_support::broken_save_record_property(text);
    ASSERT_EQ(broken, "") << "input " << i << ": " << testing::PrintToString(text);
    read += game::StorySaveGame::from_text(text) ? 1 : 0;
  }
  // Both kinds of input must have come up, or the test proves little.
  EXPECT_GT(read, 1000);
  EXPECT_LT(read, 19000);
}

}  // namespace
