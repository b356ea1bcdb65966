#pragma once

#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class ColorRect;
class TextureButton;
class Tween;
}  // namespace eng

namespace game {

class SettingsMenuObject;

// The settings card over a screen that goes on running (the main menu): the screen beneath is
// dimmed and out of reach while it is open. A press beside the card, its close button or Esc
// closes it.
class SettingsPopupObject : public eng::Control {
 public:
  enum class State : int { CLOSED = 0, OPENING = 1, OPEN = 2, CLOSING = 3 };

  static constexpr const char* KIND = "SettingsPopupObject";
  static constexpr const char* LAYOUT = "common/widgets/settings_menu/popup/SettingsPopupObject.json";
  static constexpr const char* DIM = "Dim";
  static constexpr const char* BACKDROP = "Backdrop";
  static constexpr const char* SETTINGS_MENU = "SettingsMenuObject";
  static constexpr const char* CLOSE_BUTTON = "CloseButton";
  static constexpr const char* CLICK_SOUND = "common/assets/sounds/snd_click.mp3";
  static constexpr double OPEN_TIME = 0.25;
  static constexpr double CLOSE_TIME = 0.15;
  // The card grows to its size from this much of it as it opens.
  static constexpr double START_SCALE = 0.9;

  // Raised once the popup has closed and the screen beneath takes presses again.
  eng::Signal<> on_closed;

  SettingsPopupObject();

  // Shows the card; ignored unless closed.
  void open();
  // Hides it; ignored unless open or opening.
  void close();
  State state() const { return _state; }
  SettingsMenuObject* settings_menu() const { return _settings_menu; }

  // Centres the card (as tall as what it shows) and hangs the close button on its corner.
  void ready() override;
  // Esc.
  void input(const eng::InputEvent& event) override;

 private:
  eng::Task _open();
  eng::Task _close();
  void _on_close_pressed();
  eng::Task _press_close();

  eng::Part<eng::ColorRect> _dim{this, DIM};
  eng::Part<eng::TextureButton> _backdrop{this, BACKDROP};
  eng::Part<SettingsMenuObject> _settings_menu{this, SETTINGS_MENU};
  eng::Part<eng::TextureButton> _close_button{this, CLOSE_BUTTON};
  eng::Tween* _opening = nullptr;
  State _state = State::CLOSED;
};

}  // namespace game
