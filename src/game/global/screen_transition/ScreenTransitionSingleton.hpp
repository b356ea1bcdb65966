#pragma once

#include <string>

#include "engine/core/Node.hpp"
#include "engine/core/Service.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Weak.hpp"

namespace eng {
class ClipPlayer;
class ElementFactory;
}  // namespace eng

namespace game {

// The one way the game changes its screen: a fade through black, or the ward's doors sliding up
// from the menu into a day and down again. Sits in the tree's top layer, above every screen.
//
// One transition runs at a time. A request that arrives while one is under way is dropped, so a
// screen is never set up twice and no transition is left half-done; from the request to the end
// a shield in front of everything takes the player's presses, so nothing (a second menu button,
// the settings button that would pause the game) can reach a screen in between.
class ScreenTransitionSingleton : public eng::Node, public eng::Service<ScreenTransitionSingleton> {
 public:
  // Screens are named by the element kind that builds them.
  static constexpr const char* MENU_SCREEN = "MenuScreen";
  static constexpr const char* BABY_MATCH_SCREEN = "BabyMatchScreen";

  static constexpr const char* FADE_TO_BLACK = "fade_to_black";
  static constexpr const char* FADE_FROM_BLACK = "fade_from_black";
  // Each half of the fade.
  static constexpr double FADE_DURATION = 0.4;

  // The cover transitions: a pause before the cover shows, its slide, and the hold on the new
  // screen behind it, all on the pausable clock.
  static constexpr double COVER_DELAY = 0.3;
  static constexpr double COVER_SLIDE = 1.0;
  static constexpr double COVER_HOLD = 0.75;
  // Where the cover's top-left corner rests with the menu behind it (0) and with the day behind
  // it (-358); it comes down to 2, not 0. The spring winds up by about 30 px against the way it
  // goes before it moves, so the cover's layout reaches well past both of its edges.
  static constexpr double COVER_Y_MENU = 0.0;
  static constexpr double COVER_Y_GAME = -358.0;
  static constexpr double COVER_Y_BACK = 2.0;

  static constexpr const char* LAYOUT = "global/screen_transition/ScreenTransitionSingleton.json";
  // Names of its parts: the clip player is made in code (its clips are code), the rest come from
  // its layout.
  static constexpr const char* FADE_RECT = "FadeRect";
  static constexpr const char* ANIMATION_PLAYER = "AnimationPlayer";
  static constexpr const char* TRANSITION_COVER = "TransitionCover";
  static constexpr const char* INPUT_SHIELD = "InputShield";

  // Builds itself from its layout. Screens come from `screens` (the global element registry unless
  // a test hands in its own).
  explicit ScreenTransitionSingleton(eng::ElementFactory* screens = nullptr);
  ~ScreenTransitionSingleton() override;

  // Fades to black, changes to `screen`, fades back, then raises on_transition_finished.
  void change_scene_fade_out_fade_in(const std::string& screen);
  // From the main menu to the match screen behind the sliding cover; ignored on any other screen.
  void change_scene_menu_to_game();
  // From the match screen back to the main menu behind the cover; ignored on any other screen.
  void change_scene_game_to_menu();
  // Raised once at the end of every transition that was carried out.
  eng::Signal<> on_transition_finished;
  // Whether the request of that name would be carried out now rather than dropped, so a caller
  // can leave its own state alone when it would not.
  bool can_change_scene_fade_out_fade_in() const;
  bool can_change_scene_menu_to_game() const;

  // Puts the first screen of the run up at the end of this frame, with no transition.
  void show_first_screen(const std::string& screen);
  // The kind of the current screen when this service put it up; empty otherwise.
  std::string current_screen_kind() const;
  bool is_transition_running() const { return _running; }
  // The kind of the screen a running transition puts up; empty when none runs.
  const std::string& heading_to() const { return _heading_to; }

 private:
  eng::Task _fade(std::string screen);
  eng::Task _slide_cover(double from_y, double to_y, std::string screen);
  // The transition steps that end each kind: hide what it showed, free the shield, tell.
  void _finish();
  // Replaces the current screen with a new `screen` at the end of the frame.
  void _change_to(const std::string& screen);
  void _add_clips();

  eng::ElementFactory* _screens;
  eng::Node* _fade_rect = nullptr;
  eng::ClipPlayer* _animation_player = nullptr;
  eng::Node* _transition_cover = nullptr;
  eng::Node* _input_shield = nullptr;
  bool _running = false;
  std::string _current_kind;
  std::string _heading_to;
  eng::Weak<eng::Node> _current;
};

}  // namespace game
