#pragma once

#include <functional>

#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class ColorRect;
}

namespace game {

class SettingsMenuObject;

// The pause of a day: it stops the game clock, dims the table and lowers a settings card from
// above; Continue lifts it again, Back to menu leaves the day. Everything it does itself runs
// while the game is paused.
//
// Esc opens it during a day and works as Continue while it is open. When the window loses focus
// (the player switched away) it opens by itself, so the day timer never runs out unseen. Neither
// opens it while a screen transition runs or while the holder says its day is not under way.
class SettingsOverlayObject : public eng::Control {
 public:
  enum class State : int {
    HIDDEN = 0,
    // Blackout first, then the card: the game is paused from the first frame.
    OPENING = 1,
    OPEN = 2,
    // After Continue: the blackout clears, then the card leaves; still paused.
    CLOSING = 3,
    // After Back to menu: the game runs again and the overlay stays as it is until the screen goes.
    LEAVING = 4,
  };

  static constexpr const char* KIND = "SettingsOverlayObject";
  static constexpr const char* LAYOUT = "common/widgets/settings_menu/overlay/SettingsOverlayObject.json";
  static constexpr const char* BLACKOUT = "Blackout";
  static constexpr const char* SETTINGS_MENU = "SettingsMenuObject";
  // Each of the two steps of an opening or a closing.
  static constexpr double ANIM_DURATION = 0.5;
  // How far above its place the card waits out of sight.
  static constexpr double HIDDEN_OFFSET_Y = -720.0;

  // Raised when Continue has brought the day back: the pause is lifted and the overlay hidden.
  eng::Signal<> on_resumed;
  // Raised at Back to menu while the game is still paused, before anything of the day can move
  // again: the holder stops taking input and handling its timers here. The pause lifts right after
  // and the game-to-menu transition is asked for.
  eng::Signal<> on_back_to_menu;
  // Asked before a focus loss opens the overlay: whether the holder's day is under way (not over,
  // results not shown). Unset counts as yes. Esc opens it on the results too, so that a player
  // can leave after a day without starting the next one.
  std::function<bool()> day_running;
  // Asked before Esc opens the overlay: whether the holder has Esc in use for something of its
  // own just now (a view lifted over the table that Esc lays back). Unset counts as no.
  std::function<bool()> escape_taken;

  SettingsOverlayObject();

  // Opens the overlay: pauses the game and brings the card in. Ignored unless hidden.
  void appear();
  State state() const { return _state; }
  SettingsMenuObject* settings_menu() const { return _settings_menu; }

  void ready() override;
  // Esc.
  void input(const eng::InputEvent& event) override;

 private:
  eng::Task _appear();
  // One overlay animation: the blackout's own opacity to `opacity`, then the card to the screen
  // point `menu_position`.
  eng::Task _animate(double opacity, eng::Vec2 menu_position);
  void _on_continue_pressed();
  eng::Task _continue();
  void _on_back_to_menu_pressed();
  void _on_focus_changed(bool focused);
  // Esc: only while hidden, the game running and no transition under way.
  bool _may_open() const;
  // A focus loss: as Esc, and only while the holder's day goes on.
  bool _may_open_by_itself() const;
  void _place_menu(eng::Vec2 screen_point);

  eng::Part<eng::ColorRect> _blackout{this, BLACKOUT};
  eng::Part<SettingsMenuObject> _settings_menu{this, SETTINGS_MENU};
  eng::Vec2 _settings_original_pos;
  eng::Vec2 _settings_target_pos;
  State _state = State::HIDDEN;
};

}  // namespace game
