#pragma once

#include <string>
#include <vector>

#include "engine/platform/DebugLog.hpp"
#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "PlayerBot.hpp"

namespace match_test {

// What a player sees of the ward's desk, found by element name in the live tree, and the letter
// read as a player reads it: through the bot's pointer alone.
class DeskView {
 public:
  explicit DeskView(PlayerBot& bot) : _bot(bot) {}

  eng::BaseButton* bell_button() {
    eng::Node* bell = _bot.find("BellObject");
    return bell ? bell->find_deep<eng::BaseButton>("BellButton") : nullptr;
  }
  eng::BaseButton* continue_button() {
    eng::Node* results = _bot.find("ResultsUiObject");
    return results ? results->find_deep<eng::BaseButton>("ContinueButton") : nullptr;
  }
  bool continue_pressable() { return PlayerBot::pressable(continue_button()); }
  bool on_match_screen() { return dynamic_cast<game::BabyMatchScreen*>(_bot.screen()) != nullptr; }
  bool transition_running() { return PlayerBot::shown(_bot.tree().top_layer().find_deep("InputShield")); }
  bool results_shown() { return PlayerBot::shown(_bot.find("ResultsUiObject")); }
  game::BabyTagObject* tag() {
    eng::Node* s = _bot.screen();
    if (!s) return nullptr;
    for (const auto& child : s->children()) {
      if (auto* t = dynamic_cast<game::BabyTagObject*>(child.get()); t && !t->is_queued_for_free()) return t;
    }
    return nullptr;
  }
  std::vector<game::BabyObject*> babies() {
    std::vector<game::BabyObject*> out;
    for (eng::Node* n : _bot.tree().nodes_in_group("baby_tag_drop")) {
      if (auto* b = dynamic_cast<game::BabyObject*>(n); b && PlayerBot::shown(b)) out.push_back(b);
    }
    return out;
  }
  // A look at the last baby of the row before choosing, as a player compares them.
  void look_at_a_baby() {
    std::vector<game::BabyObject*> all = babies();
    if (all.size() < 2) return;
    game::BabyObject* last = all.back();
    if (last->texture_button()) _bot.click(*last->texture_button());
    _bot.frames(10);
  }
  // Drags the tag onto the baby.
  void give_tag_to(game::BabyObject& baby) {
    const eng::Rect drop = baby.get_tag_drop_rect();
    _bot.drag(PlayerBot::centre(*tag()), drop.pos + drop.size * 0.5);
  }
  // From the menu of a fresh start to the first couple of an endless day in `locale`, through the
  // pointer: Endless, the day's letter, the bell. False where a step never came.
  bool reach_first_couple(const char* locale) {
    auto endless = [&] { return _bot.find<eng::BaseButton>("EndlessModeButton"); };
    if (!_bot.wait_until([&] { return PlayerBot::pressable(endless()) && !transition_running(); }, 20.0)) return false;
    game::TranslationSingleton::instance()->set_locale(locale);
    _bot.click(*endless());
    if (!_bot.wait_until([&] { return on_match_screen() && !transition_running(); }, 20.0)) return false;
    read_letter_if_any(1);
    if (!_bot.wait_until([&] { return PlayerBot::pressable(bell_button()); }, 10.0)) return false;
    _bot.click(*bell_button());
    return _bot.wait_until([&] { return tag() && !tag()->is_locked; }, 20.0);
  }
  // The letter of the day: open the envelope, read a moment, close it again.
  void read_letter_if_any(int day) {
    eng::Node* letter = _bot.find("LetterUiObject");
    if (!PlayerBot::shown(letter)) return;
    eng::BaseButton* envelope = letter->find_deep<eng::BaseButton>("EnvelopeButton");
    EXPECT_TRUE(_bot.wait_until([&] { return PlayerBot::pressable(envelope); }, 10.0)) << "day " << day;
    _bot.click(*envelope);
    eng::BaseButton* close = letter->find_deep<eng::BaseButton>("CloseButton");
    EXPECT_TRUE(_bot.wait_until([&] { return PlayerBot::pressable(close); }, 10.0)) << "day " << day;
    _bot.frames(30);
    _bot.click(*close);
    // The paper folds back into the envelope; until its shade has lifted the table is covered.
    EXPECT_TRUE(_bot.wait_until([&] { return !PlayerBot::shown(letter->find_deep("Blackout")); }, 10.0)) << "day " << day;
  }
  // The results panel's counts against what the bot did on the day: its number, the right and
  // wrong choices and the matches left.
  void expect_results(int day, int correct, int wrong, int left) {
    EXPECT_NE(results_text("DayLabel").find(std::to_string(day)), std::string::npos) << results_text("DayLabel");
    EXPECT_EQ(number_in(results_text("CorrectLabel")), correct) << "day " << day;
    EXPECT_EQ(number_in(results_text("WrongLabel")), wrong) << "day " << day;
    EXPECT_EQ(number_in(results_text("LeftLabel")), left) << "day " << day;
  }
  // Continue on the results: the pointer on odd days, Return on even ones, as players mix them;
  // the fade covers the table, then the next screen comes.
  void continue_from_results(int day) {
    eng::Node* finished = _bot.screen();
    if (day % 2) {
      _bot.click(*continue_button());
    } else {
      _bot.key(eng::InputEvent::KEY_RETURN);
    }
    EXPECT_TRUE(_bot.wait_until([&] { return _bot.screen() != finished; }, 10.0)) << "day " << day << " never ended";
  }
  std::string results_text(const char* name) {
    eng::Node* results = _bot.find("ResultsUiObject");
    auto* label = results ? results->find_deep<eng::Label>(name) : nullptr;
    return label ? label->shown_text() : std::string();
  }
  // The first number in a text; -1 when it has none.
  static int number_in(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] >= '0' && text[i] <= '9') return std::stoi(text.substr(i));
    }
    return -1;
  }

 private:
  PlayerBot& _bot;
};

// The debug log of a bot's run, less the line about busy sound channels: the bot plays a thousand
// times faster than the audio device, which a player at the real pace never hears. Restores the
// log's own sink when it goes.
class QuietLog {
 public:
  QuietLog() {
    eng::DebugLog::set_sink_for_tests(
        [this](const std::string& line) {
          if (line.find("every channel is busy") == std::string::npos) lines.push_back(line);
        },
        true);
  }
  ~QuietLog() { eng::DebugLog::set_sink_for_tests(nullptr, false); }
  std::vector<std::string> lines;
};

}  // namespace match_test
