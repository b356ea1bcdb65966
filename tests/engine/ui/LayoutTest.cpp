/*
 * Checks how JSON layouts become trees of elements, and what happens when the JSON is damaged. The
 * fixture's tests read small layout files below an asset root: SplashScreen builds one of them
 * into itself, and the tests look parts up by name and type and compare their properties. The
 * element factory, asset root, layout cache and text lookup are reached through static calls and
 * shared between tests, so the fixture sets or clears them around each of its tests. The last
 * tests need no files: they hand parsed JSON straight to the value readers and expect the caller's
 * default for values of the wrong shape.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/Node.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "engine/ui/LayoutValues.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/PointLight.hpp"
#include "engine/ui/Polygon.hpp"
#include "engine/ui/TextKeys.hpp"
#include "engine/ui/TextureRect.hpp"
#include "engine/ui/VBox.hpp"

namespace {

// A kind of the game's own, reading its own property from the layout.
class Badge : public eng::Control {
 public:
  int stars = 0;
  void apply_layout(const nlohmann::json& entry) override {
    // The override replaces Control's own reading of the entry, so what Control reads is applied
    // only because it is called here.
    Control::apply_layout(entry);
    // The current value doubles as the default, so an unusable "stars" leaves the count unchanged.
    stars = eng::LayoutValues::integer(entry, "stars", stars);
  }
};

// A screen that loads its layout into itself.
class SplashScreen : public eng::Node {
 public:
  SplashScreen() {
    // The build has to come before the lookup, since the parts do not exist until then. A failed
    // build is kept in the flag rather than thrown, so a test can assert it before touching the
    // title.
    loaded = eng::Layout::build_into(*this, "screens/splash/SplashScreen.json");
    title = find<eng::Label>("TitleLabel");
  }
  bool loaded = false;
  eng::Label* title = nullptr;
};

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factory must know the kind before a layout naming it is built. The lambda spells out its
    // return type because the kind is handed over as a pointer to the base Node, not to Badge.
    eng::Layout::factory().register_kind("Badge", [] { return std::unique_ptr<eng::Node>(std::make_unique<Badge>()); });
    eng::Assets::set_root(std::string(TM_TEST_SOURCE_DIR) + "/tests/engine/ui/fixtures/good");
    // One test points the root at another folder, so cached layouts are dropped along with
    // resetting it.
    eng::Layout::clear_cache();
  }
  // The lookup set by the language test captures a local string by reference. It must not stay
  // installed once that test is over, or a later label would call into a dead variable.
  void TearDown() override { eng::TextKeys::set_lookup(nullptr); }
};

TEST_F(LayoutTest, ScreenBuildsItsLayoutIntoItselfAndFindsItsParts) {
  SplashScreen screen;
  ASSERT_TRUE(screen.loaded);
  EXPECT_EQ(screen.name, "SplashScreen");
  ASSERT_NE(screen.title, nullptr);
  EXPECT_EQ(screen.title->position, (eng::Vec2{240, 100}));
  EXPECT_EQ(screen.title->size, (eng::Vec2{800, 80}));
  EXPECT_EQ(screen.title->pivot, (eng::Vec2{400, 40}));
  EXPECT_EQ(screen.title->z_index, 2);
  EXPECT_EQ(screen.title->font_size, 48);
  EXPECT_TRUE(screen.title->bold);
  EXPECT_EQ(screen.title->align, eng::TextImage::Align::Center);
  EXPECT_EQ(screen.title->valign, eng::Canvas::VAlign::Center);
  // Colours are stored as floats from 0 to 1, so a hex byte is compared after dividing by 255:
  // 0xe0 is 224, giving about 0.878.
  EXPECT_FLOAT_EQ(screen.title->color.g, 0xe0 / 255.f);
  EXPECT_EQ(screen.title->background.kind, eng::StyleBox::Kind::Flat);
  EXPECT_FLOAT_EQ(screen.title->background.color.a, 0x80 / 255.f);

  // The wrong kind is not found under a right name.
  EXPECT_EQ(screen.find<eng::Button>("TitleLabel"), nullptr);
  // The type asked for may be a base class: the Label is also a Control, so this lookup succeeds
  // where the one for Button fails.
  EXPECT_NE(screen.find<eng::Control>("TitleLabel"), nullptr);

  auto* logo = screen.find<eng::TextureRect>("Logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_FALSE(logo->visible);
  EXPECT_TRUE(logo->in_group("art"));
  // The texture keeps the path it was given even though the path names a missing picture.
  EXPECT_EQ(logo->texture().path(), "missing/logo.png");

  auto* background = screen.find<eng::ColorRect>("Background");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->mouse_filter, eng::MouseFilter::Ignore);

  auto* shape = screen.find<eng::Polygon>("Shape");
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->points.size(), 3u);
  EXPECT_EQ(shape->local_rect(), (eng::Rect{{0, 0}, {100, 80}}));

  auto* lamp = screen.find<eng::PointLight>("Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_DOUBLE_EQ(lamp->energy, 1.5);
  EXPECT_EQ(lamp->light_size(), (eng::Vec2{128, 128}));

  auto* badge = screen.find<Badge>("Badge");
  ASSERT_NE(badge, nullptr);
  // The count differs from the member's initial 0, so it can only have come through Badge's own
  // apply_layout.
  EXPECT_EQ(badge->stars, 3);
  EXPECT_EQ(badge->scale, (eng::Vec2{2, 2}));
  EXPECT_DOUBLE_EQ(badge->rotation, 15);
  EXPECT_NE(screen.find<eng::Marker>("TagTarget"), nullptr);
}

TEST_F(LayoutTest, TemplatesAreBuiltAnewPerUseWithOverrides) {
  SplashScreen screen;
  auto* play = screen.find<eng::Button>("Play");
  auto* settings = screen.find<eng::Button>("Settings");
  auto* quit = screen.find<eng::Button>("Quit");
  // All three pointers are read below, so a missing button has to end the test here.
  ASSERT_TRUE(play && settings && quit);
  EXPECT_EQ(play->text, "Play");
  EXPECT_EQ(settings->text_key, "str_settings");
  EXPECT_EQ(quit->text, "OK");  // the template's own
  EXPECT_TRUE(quit->disabled);
  EXPECT_FALSE(play->disabled);
  EXPECT_EQ(play->font_size, 22);
  // Each instance has its own children.
  auto* spot_play = play->find<eng::Marker>("SoundSpot");
  auto* spot_quit = quit->find<eng::Marker>("SoundSpot");
  ASSERT_TRUE(spot_play && spot_quit);
  // Both spots carry the same name, so comparing addresses is what shows that the two buttons do
  // not share one child.
  EXPECT_NE(spot_play, spot_quit);
  EXPECT_EQ(spot_play->parent(), play);
}

TEST_F(LayoutTest, RowSharesItsWidthAndColumnStacks) {
  SplashScreen screen;
  const char* names[3] = {"Play", "Settings", "Quit"};
  for (int i = 0; i < 3; ++i) {
    auto* b = screen.find<eng::Button>(names[i]);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(b->size.x, 200) << names[i];  // (620 - 2 * 10) / 3
    EXPECT_DOUBLE_EQ(b->size.y, 60);
    EXPECT_DOUBLE_EQ(b->position.x, i * 210.0);
  }
  auto* row = screen.find<eng::HBox>("Row");
  screen.find<eng::Button>("Settings")->visible = false;
  // No scene tree is stepping here, so the row is arranged by hand after the button is hidden. A
  // hidden child takes neither width nor a gap: (620 - 10) / 2 = 305 for each of the two left, and
  // Quit starts at 305 + 10 = 315.
  row->arrange();
  EXPECT_DOUBLE_EQ(screen.find<eng::Button>("Quit")->size.x, 305);
  EXPECT_DOUBLE_EQ(screen.find<eng::Button>("Quit")->position.x, 315);

  auto* first = screen.find<eng::Control>("First");
  auto* second = screen.find<eng::Control>("Second");
  EXPECT_EQ(first->position, (eng::Vec2{0, 0}));
  EXPECT_EQ(second->position, (eng::Vec2{0, 35}));
  EXPECT_DOUBLE_EQ(second->size.x, 200);
}

TEST_F(LayoutTest, TextKeysAreLookedUpAndFollowLanguageChanges) {
  SplashScreen screen;
  EXPECT_EQ(screen.title->shown_text(), "str_splash_title");  // no table: the key itself
  std::string language = "en";
  // The language is captured by reference, so assigning the variable later changes what the lookup
  // answers without installing it again.
  eng::TextKeys::set_lookup([&language](const std::string& key) { return language + ":" + key; });
  EXPECT_EQ(screen.title->shown_text(), "en:str_splash_title");
  language = "ru";
  EXPECT_EQ(screen.title->shown_text(), "en:str_splash_title");  // until told
  // The shown text is remembered between calls, so a new language appears only after this notice.
  // It reaches labels and buttons alike, as the next two checks show.
  eng::TextKeys::changed();
  EXPECT_EQ(screen.title->shown_text(), "ru:str_splash_title");
  EXPECT_EQ(screen.find<eng::Button>("Settings")->shown_text(), "ru:str_settings");
}

TEST_F(LayoutTest, CheckFindsNamesOfTheRightKind) {
  using eng::LayoutCheck;
  const std::string splash = "screens/splash/SplashScreen.json";
  // The whole vector is compared, so the order of the files counts as well as their paths relative
  // to the root.
  EXPECT_EQ(LayoutCheck::layout_files(""), (std::vector<std::string>{splash, "widgets/GameButton.json"}));
  // SoundSpot sits inside the buttons rather than directly on the screen, and the check is still
  // expected to find it.
  const auto ok = LayoutCheck::check_folder("", {
                                                    LayoutCheck::expect<eng::Label>(splash, "TitleLabel", "Label"),
                                                    LayoutCheck::expect<eng::Button>(splash, "Quit", "Button"),
                                                    LayoutCheck::expect<eng::Marker>(splash, "SoundSpot", "Marker"),
                                                    LayoutCheck::expect<Badge>(splash, "Badge", "Badge"),
                                                    LayoutCheck::expect<eng::Control>("widgets/GameButton.json", "GameButton", "Control"),
                                                });
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(ok.empty()) << ok.front();

  const auto bad = LayoutCheck::check_folder("", {
                                                     LayoutCheck::expect<eng::Button>(splash, "TitleLabel", "Button"),
                                                     LayoutCheck::expect<eng::Label>(splash, "Subtitle", "Label"),
                                                     LayoutCheck::expect<eng::Label>("screens/menu/Menu.json", "X", "Label"),
                                                 });
  // The indexing below needs exactly three problems, hence the assertion. They are expected in the
  // order of the expectations above: wrong kind, missing name, missing file.
  ASSERT_EQ(bad.size(), 3u);
  EXPECT_NE(bad[0].find("TitleLabel is not a Button"), std::string::npos) << bad[0];
  EXPECT_NE(bad[1].find("no element named Subtitle"), std::string::npos) << bad[1];
  EXPECT_NE(bad[2].find("no such layout"), std::string::npos) << bad[2];
}

TEST_F(LayoutTest, BrokenLayoutsAreReportedNotThrown) {
  eng::Assets::set_root(std::string(TM_TEST_SOURCE_DIR) + "/tests/engine/ui/fixtures/bad");
  // With no expectations passed, the problems come from building the files themselves.
  const auto problems = eng::LayoutCheck::check_folder("", {});
  const auto mentions = [&problems](const std::string& file, const std::string& what) {
    for (const auto& p : problems) {
      // A search with rfind from position 0 can match only at the start, so the file name must
      // open the message while the other text may stand anywhere in it.
      if (p.rfind(file, 0) == 0 && p.find(what) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(mentions("NotJson.json", "not valid JSON"));
  EXPECT_TRUE(mentions("UnknownKind.json", "unknown element kind \"Sprocket\""));
  EXPECT_TRUE(mentions("MissingTemplate.json", "nowhere/Thing.json"));
  EXPECT_TRUE(mentions("MissingTemplate.json", "not an object"));
  EXPECT_TRUE(mentions("SelfInclude.json", "nest too deeply"));

  // An unknown kind still keeps its name and children, so the rest of the screen works.
  auto tree = eng::Layout::instantiate("UnknownKind.json");
  ASSERT_NE(tree, nullptr);
  EXPECT_NE(tree->find<eng::Node>("Gear"), nullptr);
  EXPECT_NE(tree->find<eng::Label>("Inside"), nullptr);

  eng::Node target;
  // Building into an existing node answers false for unreadable or absent files, while instantiate
  // has no node to give and returns null.
  EXPECT_FALSE(eng::Layout::build_into(target, "NotJson.json"));
  EXPECT_FALSE(eng::Layout::build_into(target, "Absent.json"));
  EXPECT_EQ(eng::Layout::instantiate("Absent.json"), nullptr);
}

TEST(LayoutValuesTest, WrongShapesFallBackToDefaults) {
  const auto entry = nlohmann::json::parse(R"({"a": "x", "b": [1], "c": [1, "2"], "d": "#12345", "e": "#zz0000",
                                               "f": [0.5, 0.25, 1], "g": "#ff000080", "h": 7})");
  EXPECT_EQ(eng::LayoutValues::number(entry, "a", 3), 3);
  EXPECT_EQ(eng::LayoutValues::vec2(entry, "b", {1, 2}), (eng::Vec2{1, 2}));
  // One bad component rejects the whole vector: the valid 1 is not combined with the default's y.
  EXPECT_EQ(eng::LayoutValues::vec2(entry, "c", {1, 2}), (eng::Vec2{1, 2}));
  // A single number fills both components, so 7 becomes (7, 7).
  EXPECT_EQ(eng::LayoutValues::vec2(entry, "h", {1, 2}), (eng::Vec2{7, 7}));
  const eng::Color fallback{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(eng::LayoutValues::color(entry, "d", fallback), fallback);
  EXPECT_EQ(eng::LayoutValues::color(entry, "e", fallback), fallback);
  // Three numbers leave alpha at 1 instead of taking the fallback's 0.4.
  EXPECT_EQ(eng::LayoutValues::color(entry, "f", fallback), (eng::Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(eng::LayoutValues::color(entry, "g", fallback), (eng::Color{1, 0, 0, 128 / 255.f}));
  EXPECT_EQ(eng::LayoutValues::string(entry, "h", "s"), "s");
  EXPECT_TRUE(eng::LayoutValues::points(entry, "b").empty());
  // An array has no keys, so asking it for one must give the default too.
  EXPECT_EQ(eng::LayoutValues::number(nlohmann::json::array(), "a", 5), 5);
}

// Whole numbers an int cannot hold (a "z" of 4e16 in a damaged file) fall back instead of being
// cast out of range.
TEST(LayoutValuesTest, IntegersOutOfRangeFallBack) {
  const auto entry = nlohmann::json::parse(R"({"big": 4.44444e16, "small": -3e12, "max": 2147483647, "neg": -7.9,
                                               "huge": 1e308})");
  EXPECT_EQ(eng::LayoutValues::integer(entry, "big", 1), 1);
  EXPECT_EQ(eng::LayoutValues::integer(entry, "small", 1), 1);
  // The largest 32-bit int is still accepted, which pins the upper limit of the range check.
  EXPECT_EQ(eng::LayoutValues::integer(entry, "max", 1), 2147483647);
  // Fractions are cut toward zero, so -7.9 gives -7 and not -8.
  EXPECT_EQ(eng::LayoutValues::integer(entry, "neg", 1), -7);
  // The range limit belongs to integer() alone; 1e308 still fits in a double.
  EXPECT_EQ(eng::LayoutValues::number(entry, "huge", 2), 1e308);
}

}  // namespace
