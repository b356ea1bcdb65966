/*
 * Turns a press into opening the store page in the browser, with the platform and the button's
 * place in the query. apply_layout() picks the place, ready() hides the button when no address is
 * set, and each press builds the address anew.
 */
#include "game/common/widgets/steam_button/SteamButtonObject.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/PartBinding.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutValues.hpp"
#include "engine/ui/TextureButton.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/LinkAddresses.hpp"

namespace game {

namespace {

// Where the player got the game, as far as the platform tells.
std::string store_of(const std::string& platform_name) {
  if (platform_name == "Web") return "itch";
  if (platform_name == "Android") return "googleplay";
  if (platform_name == "iOS") return "appstore";
  return CommonUtils::UNKNOWN;
}

std::string term_of(SteamButtonObject::Source source) {
  switch (source) {
    case SteamButtonObject::Source::MAIN_MENU: return "main_menu";
    case SteamButtonObject::Source::ENDING: return "story_ending";
  }
  // Both named values return above; this serves a number cast to Source that matches neither.
  return CommonUtils::UNKNOWN;
}

}  // namespace

SteamButtonObject::SteamButtonObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

void SteamButtonObject::apply_layout(const nlohmann::json& entry) {
  eng::Control::apply_layout(entry);
  const std::string word = eng::LayoutValues::string(entry, "source", "");
  // A missing or unknown word leaves source as it was, MAIN_MENU unless set otherwise.
  if (word == "MAIN_MENU") source = Source::MAIN_MENU;
  if (word == "ENDING") source = Source::ENDING;
}

void SteamButtonObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (LinkAddresses::current().store.empty()) visible = false;
  if (_picture_button) _picture_button->pressed.connect(this, &SteamButtonObject::_on_click);
}

std::string SteamButtonObject::_get_utms() const {
  // Joined without escaping, so the words must hold no & or space. On Android at the ending:
  // utm_source=googleplay&utm_medium=in_game&utm_term=story_ending.
  return "utm_source=" + store_of(eng::System::platform_name()) + "&utm_medium=in_game&utm_term=" + term_of(source);
}

// The ? is added here, so the store address must not bring a query of its own.
std::string SteamButtonObject::page_address() const { return LinkAddresses::current().store + "?" + _get_utms(); }

void SteamButtonObject::_on_click() {
  if (LinkAddresses::current().store.empty()) return;
  eng::System::open_url(page_address());
}

}  // namespace game
