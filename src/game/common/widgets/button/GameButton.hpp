#pragma once

#include "engine/core/Task.hpp"
#include "engine/ui/Button.hpp"

namespace game {

// The common text button of every menu and panel: black text, one of three backgrounds, and a
// press that clicks and squashes the button, which stays disabled until it has sprung back, so a
// second press within that time never reaches the screen's handlers.
class GameButton : public eng::Button {
 public:
  enum class Background : int { GREEN = 0, BIEGE = 1, GREEN_BRIGHT = 2 };

  static constexpr const char* KIND = "GameButton";
  static constexpr const char* LAYOUT = "common/widgets/button/GameButton.json";
  static constexpr const char* CLICK_SOUND = "common/assets/sounds/snd_click_2.mp3";
  static constexpr const char* CLICK_ID = "game_button_click";
  static constexpr double PRESSED_SCALE = 0.9;
  static constexpr double SQUASH_TIME = 0.15;
  static constexpr double HOLD_TIME = 0.1;
  static constexpr int FONT_SIZE_PHONE = 36;
  static constexpr int FONT_SIZE_DEFAULT = 22;

  // Set per button in the layout ("background": "GREEN" | "BIEGE" | "GREEN_BRIGHT").
  Background background = Background::GREEN;

  GameButton();
  // The text size of every game button (and of the settings toggles) on this platform.
  static int get_font_size();

  void ready() override;
  void apply_layout(const nlohmann::json& entry) override;
  // The game is played with the pointer alone. Focus would draw the pressed picture over a button
  // that has already sprung back, so a game button never takes it.
  bool takes_focus() const override { return false; }

 private:
  // Applies the background's styles for every state.
  void _apply_background();
  void _on_click();
  eng::Task _press();
};

}  // namespace game
