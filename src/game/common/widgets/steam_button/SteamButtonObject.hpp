#pragma once

#include <string>

#include "engine/core/Part.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class Label;
class TextureButton;
}  // namespace eng

namespace game {

// The store button: opens the game's store page in the system browser, with a query that tells
// the store where the player came from. Every press opens the page; it has no sound, no animation
// and no lock. A build that names no store page shows no button.
class SteamButtonObject : public eng::Control {
 public:
  // Where the button stands, set per button in its layout ("source": "MAIN_MENU" | "ENDING").
  enum class Source : int { MAIN_MENU = 0, ENDING = 1 };

  static constexpr const char* KIND = "SteamButtonObject";
  static constexpr const char* LAYOUT = "common/widgets/steam_button/SteamButtonObject.json";
  static constexpr const char* PICTURE_BUTTON = "PictureButton";
  static constexpr const char* TEXT_LABEL = "TextLabel";

  Source source = Source::MAIN_MENU;

  SteamButtonObject();
  void ready() override;
  void apply_layout(const nlohmann::json& entry) override;

  // "utm_source=<store of this platform>&utm_medium=in_game&utm_term=<where the button stands>".
  std::string _get_utms() const;
  // The page's address with that query.
  std::string page_address() const;

 private:
  void _on_click();

  eng::Part<eng::TextureButton> _picture_button{this, PICTURE_BUTTON};
  eng::Part<eng::Label> _text_label{this, TEXT_LABEL};
};

}  // namespace game
