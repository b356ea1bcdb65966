#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/StartUp.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "engine/core/Random.hpp"
#include "game/common/procedural_gen/BabyMatchDataGenerator.hpp"
#include "game/common/procedural_gen/BabyRuleChecker.hpp"
#include "game/global/TextSize.hpp"
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"
#include "game/screens/baby_match/parent/ParentObject.hpp"
#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "support/BabyWorld.hpp"
#include "support/DeskView.hpp"
#include "support/PlayerBot.hpp"
#include "support/TempDir.hpp"
#include "support/TestAssets.hpp"

namespace baby_test {
namespace {

using game::HumanParams;
using P = game::BabyMatchData::MatchParams;

// Every label shown in `card` holds its text, and lies inside the card; the card lies on the
// screen. One line per fault.
std::vector<std::string> faults_of(const eng::Control& card, const std::string& what) {
  std::vector<std::string> out;
  const eng::Rect outer = card.global_rect();
  if (outer.pos.x < 0 || outer.pos.y < 0 || outer.end().x > 1280 || outer.end().y > 720) {
    out.push_back(what + ": the card leaves the screen");
  }
  auto visit = [&](auto&& self, const eng::Node& node) -> void {
    if (!node.visible) return;
    if (const auto* label = dynamic_cast<const eng::Label*>(&node); label && !label->shown_text().empty()) {
      const eng::Vec2 text = label->text_size();
      if (text.x > label->size.x + 0.5 || text.y > label->size.y + 0.5) {
        out.push_back(what + ": \"" + label->shown_text() + "\" overflows " + label->name);
      }
      const eng::Rect r = label->global_rect();
      if (r.pos.x < outer.pos.x - 0.5 || r.pos.y < outer.pos.y - 0.5 || r.end().x > outer.end().x + 0.5 ||
          r.end().y > outer.end().y + 0.5) {
        out.push_back(what + ": " + label->name + " sticks out of the card");
      }
    }
    for (const auto& child : node.children()) self(self, *child);
  };
  visit(visit, card);
  return out;
}

// The widest numbers a card can show: a parent's and a baby's.
std::shared_ptr<game::HumanData> parent(const std::string& name, HumanParams::Gender gender) {
  return person(name.c_str(), gender, HumanParams::HEIGHT_MAX, HumanParams::WEIGHT_MAX - 1.12, HumanParams::BloodType::AB, false);
}
std::shared_ptr<game::HumanData> newborn(const std::string& name, HumanParams::Gender gender) {
  return person(name.c_str(), gender, 58, 4.28, HumanParams::BloodType::AB, false);
}

// The baby's and the parents' cards at each text size, in both languages, with every name of the
// pools and the widest numbers: every text fits its place, inside its card, on the screen; and the
// cards' texts do grow. The layout check of every element runs at each size too.
TEST(CardTextSize, EveryCardStaysWholeAtEachSize) {
  BabyWorld w;
  auto* baby = w.add<game::BabyInfoUiObject>();
  auto* parents = w.add<game::ParentObject>();
  ASSERT_TRUE(baby && parents);
  baby->position = {954, 250};
  baby->visible = true;
  parents->position = {230, 12};
  parents->visible = true;
  const std::vector<P> all = {P::EYE_COLOR, P::HAIR_COLOR, P::SKIN_COLOR, P::WEIGHT,
                              P::HEIGHT,    P::FRECKLES,   P::BLOOD_TYPE, P::BLOOD_RH};
  // Decoys that break the most rules, for the longest reasons under a name.
  eng::GlobalRandom::seed_for_tests(28);
  auto generator = game::BabyMatchDataGenerator::with_source_for_tests(std::make_shared<eng::Rng>(28));
  std::vector<std::pair<std::shared_ptr<game::BabyMatchData>, std::shared_ptr<game::BabyData>>> decoys;
  game::BabyRuleChecker checker;
  for (int k = 0; k < 200 && decoys.size() < 12; ++k) {
    auto m = generator.generate_baby_match(game::DayData::Difficulty::EXPERT);
    for (const auto& b : m->babies_data) {
      if (!b->is_correct && checker.broken_rules(*m, *b).size() >= 3) decoys.emplace_back(m, b);
    }
  }
  ASSERT_FALSE(decoys.empty());
  const auto& match = decoys.front().first;
  std::vector<std::pair<std::string, HumanParams::Gender>> names;
  for (auto n : HumanParams::NAMES_FEMALE) names.emplace_back(std::string(n), HumanParams::Gender::FEMALE);
  for (auto n : HumanParams::NAMES_MALE) names.emplace_back(std::string(n), HumanParams::Gender::MALE);
  for (auto n : HumanParams::NAMES_UNISEX) names.emplace_back(std::string(n), HumanParams::Gender::FEMALE);
  double last_name_font = 0;
  for (int size : game::ConfigStorage::TEXT_SIZES) {
    while (game::TextSize::percent() != size) game::TextSize::step();
    for (const char* locale : {"en", "ru"}) {
      w.translations->set_locale(locale);
      const std::string at = std::to_string(size) + " % " + locale;
      for (const auto& [name, gender] : names) {
        baby->set_info(newborn(name, gender), all);
        parents->render(parent(name, HumanParams::Gender::FEMALE), parent(name, HumanParams::Gender::MALE),
                        match->parent_hints, all);
        w.step(2);
        w.harness.frame();
        w.step(1);
        w.harness.frame();
        for (const std::string& fault : faults_of(*baby, at + " baby " + name)) ADD_FAILURE() << fault;
        for (const std::string& fault : faults_of(*parents, at + " parents " + name)) ADD_FAILURE() << fault;
      }
      for (const auto& [m, decoy] : decoys) {
        baby->set_info(decoy->data, m->match_params);
        baby->show_reasons(m, decoy);
        w.step(2);
        w.harness.frame();
        w.step(1);
        w.harness.frame();
        for (const std::string& fault : faults_of(*baby, at + " reasons")) ADD_FAILURE() << fault;
      }
      w.shot("card_text_" + std::to_string(size) + "_" + locale + ".png");
    }
    const double name_font = baby->find_deep<eng::Label>(game::HumanInfoUiObject::NAME_LABEL)->font_size;
    EXPECT_GT(name_font, last_name_font) << size;
    last_name_font = name_font;
    std::vector<std::string> layouts = eng::LayoutCheck::check_kinds(eng::Layout::factory());
    EXPECT_EQ(layouts, std::vector<std::string>{}) << size;
  }
  while (game::TextSize::percent() != 100) game::TextSize::step();
}

}  // namespace
}  // namespace baby_test

namespace baby_test {
namespace {

// The table of a day in each language at the largest text size, as the pause card sets it: the
// cards, the pause card with its text size button, and the table with a mistake's reasons.
TEST(CardTextSizeGallery, TheTableAtEachSize) {
  for (const char* locale : {"en", "ru"}) {
    test_support::use_test_assets();
    testing_support::TempDir settings;
    game::ConfigStorage::use_files(eng::UserFiles(settings.path()));
    eng::Headless harness;
    app::StartUp::run(harness.app());
    match_test::PlayerBot bot(harness);
    match_test::DeskView desk(bot);
    const std::string l = locale;
    ASSERT_TRUE(desk.reach_first_couple(locale)) << locale;
    for (int size : {125, 150, 100}) {
      bot.key(eng::InputEvent::KEY_ESCAPE);
      eng::Node* overlay = bot.find("SettingsOverlayObject");
      auto* button = overlay->find_deep<eng::BaseButton>(game::SettingsMenuObject::TEXT_SIZE_BUTTON);
      ASSERT_TRUE(bot.wait_until([&] { return match_test::PlayerBot::pressable(button); }, 10.0));
      bot.frames(30);
      bot.click(*button);
      bot.frames(5);
      EXPECT_EQ(game::ConfigStorage::load_text_size(), size);
      bot.shot("pause_text_" + std::to_string(size) + "_" + l + ".png");
      bot.key(eng::InputEvent::KEY_ESCAPE);
      ASSERT_TRUE(bot.wait_until([&] { return !bot.tree().paused(); }, 10.0));
      bot.frames(30);
      bot.shot("table_text_" + std::to_string(size) + "_" + l + ".png");
    }
  }
}

}  // namespace
}  // namespace baby_test
