#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <gtest/gtest.h>

#include "engine/core/InputEvent.hpp"
#include "support/PlayerBot.hpp"

namespace match_test {

// What a player who leaves the game on for weeks does between two choices on the table, rolled
// before each: now and then the window loses focus (the pause card comes up by itself) or Esc
// opens the pause card; on the card the odd language switch, and once in a while Back to menu.
class Interruptions {
 public:
  Interruptions(PlayerBot& bot, unsigned seed) : _bot(bot), _dice(seed) {}

  // Rolls before a choice of the given day; true when it went through Back to menu (the caller
  // takes the game from the menu back to a table). may_leave false keeps it on the table.
  bool roll(int day, bool may_leave = true) {
    const int roll = std::uniform_int_distribution<int>(0, 99)(_dice);
    if (roll >= 12) return false;
    auto pause_open = [&] { return PlayerBot::pressable(overlay_button("ContinueButton")); };
    if (roll < 4) {
      _bot.tree().push_input(eng::InputEvent::focus_out());
      _bot.frames(std::uniform_int_distribution<int>(1, 40)(_dice));
      _bot.tree().push_input(eng::InputEvent::focus_in());
      ++focus_losses;
    } else {
      _bot.key(eng::InputEvent::KEY_ESCAPE);
      ++pauses;
    }
    EXPECT_TRUE(_bot.wait_until(pause_open, 10.0)) << "day " << day << ": no pause card";
    // The card takes its keys once the shade and then the card have come down, a second.
    _bot.frames(40);
    if (std::uniform_int_distribution<int>(0, 99)(_dice) < 30) {
      _bot.click(*overlay_button("LanguageButton"));
      _bot.frames(5);
      ++switches;
    }
    _bot.frames(std::uniform_int_distribution<int>(1, 60)(_dice));
    if (roll == 11 && may_leave && overlay_button("BackToMenuButton")) {
      _bot.click(*overlay_button("BackToMenuButton"));
      ++backs;
      return true;
    }
    _bot.key(eng::InputEvent::KEY_ESCAPE);
    EXPECT_TRUE(_bot.wait_until([&] { return !PlayerBot::shown(_bot.find("SettingsOverlayObject")); }, 10.0))
        << "day " << day << ": the pause card stayed";
    _bot.frames(20);
    return false;
  }

  std::string counts() const {
    return "pauses " + std::to_string(pauses) + ", language switches " + std::to_string(switches) +
           ", focus losses " + std::to_string(focus_losses) + ", back to menu " + std::to_string(backs);
  }

  int pauses = 0;
  int switches = 0;
  int focus_losses = 0;
  int backs = 0;

 private:
  eng::BaseButton* overlay_button(const char* name) {
    eng::Node* overlay = _bot.find("SettingsOverlayObject");
    return overlay ? overlay->find_deep<eng::BaseButton>(name) : nullptr;
  }

  PlayerBot& _bot;
  std::mt19937 _dice;
};

// Bytes the allocator has handed out and not had back, in kilobytes (-1 where unknown): tells a
// growing heap from a fragmented one when resident memory grows.
inline long heap_in_use_kb() {
#ifdef __GLIBC__
  return static_cast<long>(mallinfo2().uordblks / 1024);
#else
  return -1;
#endif
}

// Resident memory of this process, in kilobytes.
inline long resident_kb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// Whether resident memory is the game's to answer for. Under AddressSanitizer it is mostly the
// sanitizer's own, its quarantine of freed blocks and its bookkeeping, which drift by a megabyte
// or two however the game's heap stands: there it is reported, not checked.
constexpr bool resident_memory_is_the_games() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

// A number for a long run from the environment (a length, a seed); `fallback` when it is not set
// or not above 0, as in the normal test run, which plays a short stretch of the same.
inline int soak_number(const char* variable, int fallback) {
  const char* wanted = std::getenv(variable);
  const int n = wanted ? std::atoi(wanted) : 0;
  return n > 0 ? n : fallback;
}

}  // namespace match_test
