#pragma once

#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class TextureButton;
}

namespace game {

// The small gear on the match screen that opens the pause overlay. A press squashes the picture
// vertically; the click and on_click come once the squash is complete, and the button springs
// back and takes presses again 0.3 s after that on the pausable clock, so while the overlay holds
// the game paused it stays squashed and locked.
class SettingsButtonObject : public eng::Control {
 public:
  static constexpr const char* KIND = "SettingsButtonObject";
  static constexpr const char* LAYOUT = "common/widgets/settings_button/SettingsButtonObject.json";
  static constexpr const char* PICTURE_BUTTON = "PictureButton";
  static constexpr const char* CLICK_SOUND = "common/assets/sounds/snd_click.mp3";
  static constexpr const char* CLICK_ID = "button_settings_click";
  static constexpr double SQUASH_Y = 0.9;
  static constexpr double SQUASH_TIME = 0.15;
  static constexpr double HOLD_TIME = 0.15;

  // Raised when a press has squashed the button.
  eng::Signal<> on_click;

  SettingsButtonObject();
  // The part that is pressed, disabled and scaled.
  eng::TextureButton* picture_button() const { return _picture_button; }

  void ready() override;

 private:
  void _on_click();
  eng::Task _press();

  eng::Part<eng::TextureButton> _picture_button{this, PICTURE_BUTTON};
};

}  // namespace game
