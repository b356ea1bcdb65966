// The game killed at random moments while it changes story days: whatever moment the kill hits,
// the save left behind loads and holds a day the player finished, the last one or the one before.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/StoryWorld.hpp"

namespace story_test {
namespace {

// What the child tells the parent, a line each: "B <day>" as it presses Continue on a finished
// day, "E <day>" once the next day (or the ending) is under way; "S <day>" and "T <day>" the same
// around the menu's Continue from a save of that day.
void tell(int fd, char what, int day) {
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%c %d\n", what, day);
  if (n > 0 && ::write(fd, line, static_cast<std::size_t>(n)) < 0) ::_exit(3);
}

// The child: the game with its story, continued from the folder's save (or started anew), played
// day after day with choices of every kind until the parent kills it.
[[noreturn]] void play_until_killed(const std::string& folder, int fd, unsigned seed) {
  std::mt19937 rng(seed);
  StoryWorld w(folder);
  w.start_on(Transitions::MENU_SCREEN);
  if (const std::optional<StorySaveGame> save = w.saved()) {
    // A save of the last day (left by a kill between its write and the ending) leads straight
    // to the ending.
    tell(fd, 'S', save->day);
    if (!w.modes->continue_story()) ::_exit(2);
    tell(fd, 'T', save->day);
  } else if (!w.modes->start_story()) {
    ::_exit(2);
  }
  w.settle();
  for (int changes = 0; changes < 10000; ++changes) {
    if (w.ending_shown()) {
      w.start_on(Transitions::MENU_SCREEN);
      if (!w.modes->start_story()) ::_exit(2);
      w.settle();
    }
    std::shared_ptr<DayData> day = w.slot();
    // Each match: the couple's baby, a wrong one, the planted one where there is one, or none
    // before the clock runs out.
    for (const auto& match : day->matches) {
      const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
      if (roll == 0) break;
      const Pick pick = roll < 6 ? Pick::CORRECT : roll < 8 ? Pick::PLANTED : Pick::WRONG;
      std::shared_ptr<BabyData> baby = baby_of(*match, pick);
      day->on_choice_made(baby ? baby : baby_of(*match, Pick::CORRECT));
    }
    const auto results = day->on_match_end_callback();
    tell(fd, 'B', results->day);
    results->on_continue_callback();
    tell(fd, 'E', results->day);
    w.settle();
  }
  ::_exit(0);
}

// What the save holds: a day, none, or a file that does not load.
struct Found {
  bool exists = false;
  std::optional<int> day;
  bool operator<(const Found& o) const { return std::tie(exists, day) < std::tie(o.exists, o.day); }
  bool operator==(const Found& o) const { return exists == o.exists && day == o.day; }
};
Found none() { return {}; }
Found day_saved(int day) { return {true, day}; }
// The save once day `day` has been finished: that day, or nothing after the last.
Found after(int day) { return day < StoryModeController::LAST_DAY ? day_saved(day) : none(); }

struct KillFigures {
  int day_changes = 0;
  int kills = 0;
  int kills_mid_change = 0;
  int mid_change_left_old = 0;
  int mid_change_left_new = 0;
  int stale_temps_removed = 0;
};

KillFigures kill_during_day_changes(int day_changes, unsigned seed) {
  KillFigures figures;
  testing_support::TempDir folder;
  const SaveGameStorage storage{eng::UserFiles(folder.path())};
  std::mt19937 rng(seed);
  Found saved = none();
  while (figures.day_changes < day_changes && !testing::Test::HasFailure()) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
      ADD_FAILURE() << "no pipe";
      break;
    }
    const unsigned child_seed = static_cast<unsigned>(rng());
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(pipe_fds[0]);
      play_until_killed(folder.path(), pipe_fds[1], child_seed);
    }
    ::close(pipe_fds[1]);
    // Half the kills come up to 15 ms after a Continue, mostly inside the day
    // change; the others at any moment of a day.
    const int changes_first = std::uniform_int_distribution<int>(0, 4)(rng);
    const bool inside_a_change = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    const int delay_us = inside_a_change ? std::uniform_int_distribution<int>(0, 15000)(rng)
                                         : std::uniform_int_distribution<int>(0, 60000)(rng);
    std::optional<int> in_progress;
    std::string pending;
    int ended_here = 0;
    bool killed = false;
    auto take_lines = [&] {
      std::size_t end;
      while ((end = pending.find('\n')) != std::string::npos) {
        const char what = pending[0];
        const int day = std::atoi(pending.c_str() + 2);
        pending.erase(0, end + 1);
        if (what == 'B' || what == 'S') {
          in_progress = day;
        } else {
          in_progress.reset();
          saved = after(day);
          if (what == 'E') {
            ++ended_here;
            ++figures.day_changes;
          }
        }
      }
    };
    while (!killed) {
      pollfd p{pipe_fds[0], POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) {
        ADD_FAILURE() << "the game went quiet";
        break;
      }
      char buffer[256];
      const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<std::size_t>(n));
      take_lines();
      const bool due = inside_a_change ? in_progress && ended_here >= changes_first : ended_here > changes_first;
      if (due) {
        ::usleep(static_cast<useconds_t>(delay_us));
        ::kill(pid, SIGKILL);
        killed = true;
      }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // What the child said before it died is still in the pipe.
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_fds[0]);
    take_lines();
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      ADD_FAILURE() << "the game ended by itself, status " << status;
      break;
    }
    ++figures.kills;

    Found found;
    found.exists = eng::UserFiles(folder.path()).exists(SaveGameStorage::FILE_NAME);
    if (found.exists) {
      const std::optional<StorySaveGame> record = storage.load_game();
      EXPECT_TRUE(record.has_value()) << "kill " << figures.kills << " left a save that does not load";
      if (record) found.day = record->day;
    }
    std::set<Found> allowed = {saved};
    if (in_progress) {
      ++figures.kills_mid_change;
      allowed.insert(after(*in_progress));
      // The last day's save is written, then removed for the ending.
      if (*in_progress == StoryModeController::LAST_DAY) allowed.insert(day_saved(*in_progress));
      if (found == saved) {
        ++figures.mid_change_left_old;
      } else {
        ++figures.mid_change_left_new;
      }
    }
    EXPECT_TRUE(allowed.count(found)) << "kill " << figures.kills << ": the save holds "
                                      << (found.day ? std::to_string(*found.day) : std::string("nothing"))
                                      << (in_progress ? ", while finishing day " + std::to_string(*in_progress) : std::string());
    saved = found;
    // As the game's start-up does: what a write cut short left beside the save goes.
    figures.stale_temps_removed += eng::UserFiles(folder.path()).remove_stale_temps({SaveGameStorage::FILE_NAME});
  }
  return figures;
}

void report(const char* name, const KillFigures& f) {
  std::printf("%s: %d day changes, %d kills, %d inside a day change (%d left the day before, %d the day "
              "just finished), %d cut-short writes cleared\n",
              name, f.day_changes, f.kills, f.kills_mid_change, f.mid_change_left_old, f.mid_change_left_new,
              f.stale_temps_removed);
}

TEST(SaveKill, AKilledGameLeavesAFinishedDayOrTheOneBefore) {
  const KillFigures figures = kill_during_day_changes(30, 20261230);
  report("smoke", figures);
  EXPECT_GE(figures.day_changes, 30);
  // Where a kill lands depends on the machine's speed: how many hit a day change is reported, not
  // required, so a quiet machine whose writes are quick does not fail the run.
}

// A thousand day changes; outside the default run (the story_save_kill_soak test, label "soak").
TEST(SaveKill, DISABLED_ThousandDayChanges) {
  const KillFigures figures = kill_during_day_changes(1000, 1230);
  report("soak", figures);
  EXPECT_GE(figures.day_changes, 1000);
}

}  // namespace
}  // namespace story_test
