/*
 * The tests check which web addresses the ending screen opens, and when. EndingLinks replaces the
 * platform, the web feature, the address list and the system's opener, so that an opened address
 * lands in a vector instead of a browser. EndingWorld then shows an ending, and the tests click on
 * it and compare the whole vector. These replacements are global, so EndingLinks is created before
 * the world and takes them back after the world is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/System.hpp"
#include "engine/ui/TextureButton.hpp"
#include "support/EndingWorld.hpp"
#include "game/common/LinkAddresses.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/steam_button/SteamButtonObject.hpp"

namespace {

using ending_test::EndingWorld;
using ending_test::Endings;
using game::ConfigStorage;
using game::EndingSlideScreen;
using game::LinkAddresses;

// The four addresses all differ, so the one that was opened tells which field the game chose.
const LinkAddresses ADDRESSES{"https://forms.test/feedback", "https://forms.test/feedback-android",
                              "https://forms.test/feedback-ios", "https://store.test/app/1/"};

// The ending screen with the build's addresses replaced and the system browser by a list.
struct EndingLinks {
  EndingLinks(const char* platform, bool web, bool with_addresses = true) {
    eng::System::set_platform_name_for_tests(platform);
    eng::System::set_feature_for_tests("web", web);
    LinkAddresses::set_for_tests(with_addresses ? ADDRESSES : LinkAddresses{});
    // The opener keeps a pointer to this object, so it must not outlive it; the destructor removes
    // it. Returning true tells the caller that the address was opened.
    eng::System::set_url_opener_for_tests([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~EndingLinks() {
    eng::System::set_url_opener_for_tests(nullptr);
    eng::System::set_feature_for_tests("web", std::nullopt);
    eng::System::set_platform_name_for_tests(std::nullopt);
    LinkAddresses::set_for_tests(std::nullopt);
  }
  std::vector<std::string> opened;
};

// The ending opens the form for a player never asked before: at once where the system opens it,
// with the page's first press in the browser (which blocks a tab no press opened). Once asked,
// never again.
TEST(EndingLinks, TheFormForAPlayerNotAskedYet) {
  // Both lists hold everything opened so far, not what was added. On the desktop the form opens at
  // once and the presses add nothing, so both lists hold the same single address.
  const struct {
    const char* name;
    const char* platform;
    bool web;
    bool asked_before;
    bool addresses;
    std::vector<std::string> at_once;
    std::vector<std::string> after_presses;
  } cases[] = {
      {"desktop", "Linux", false, false, true, {ADDRESSES.feedback_default}, {ADDRESSES.feedback_default}},
      {"phone", "Android", false, false, true, {ADDRESSES.feedback_android}, {ADDRESSES.feedback_android}},
      {"asked before", "Linux", false, true, true, {}, {}},
      {"browser", "Web", true, false, true, {}, {ADDRESSES.feedback_default}},
      {"browser, asked before", "Web", true, true, true, {}, {}},
      {"no form named", "Windows", false, false, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EndingLinks links(c.platform, c.web, c.addresses);
    EndingWorld w;
    // The flag must be set before the screen is shown, because showing it may already open the
    // form.
    if (c.asked_before) ConfigStorage::set_feedback_request_shown();
    EndingSlideScreen* screen = w.show(Endings::ORDER);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(links.opened, c.at_once);
    // The flag follows the actual opening. In the browser it is still false here and turns true
    // with the first press; where no form is named it stays false even after the presses.
    EXPECT_EQ(ConfigStorage::is_feedback_request_shown(), c.asked_before || !c.at_once.empty());
    const eng::Vec2 on_the_page = EndingWorld::centre(*screen->find<eng::Control>(EndingSlideScreen::PICTURE));
    w.harness.click(on_the_page);
    w.harness.click(on_the_page);
    EXPECT_EQ(links.opened, c.after_presses) << "once, on the first press";
    EXPECT_EQ(ConfigStorage::is_feedback_request_shown(), c.asked_before || !c.after_presses.empty());
  }
}

TEST(EndingLinks, StoreButtonSaysItCameFromTheEnding) {
  EndingLinks links("Linux", false);
  EndingWorld w;
  // With the player marked as asked, the form stays shut and the store address is the only entry
  // expected in the list.
  ConfigStorage::set_feedback_request_shown();
  EndingSlideScreen* screen = w.show(Endings::GOVERNMENT);
  auto* store = screen->find<game::SteamButtonObject>(EndingSlideScreen::STEAM_BUTTON);
  ASSERT_TRUE(store && store->is_visible_in_tree());
  EXPECT_EQ(store->source, game::SteamButtonObject::Source::ENDING);
  w.harness.click(EndingWorld::centre(*store->find<eng::TextureButton>(game::SteamButtonObject::PICTURE_BUTTON)));
  EXPECT_EQ(links.opened,
            std::vector<std::string>{ADDRESSES.store + "?utm_source=unknown&utm_medium=in_game&utm_term=story_ending"});
}

}  // namespace
