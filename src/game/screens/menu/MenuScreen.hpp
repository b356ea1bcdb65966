#pragma once

#include <functional>

#include "engine/core/Node.hpp"
#include "engine/core/Part.hpp"
#include "engine/core/Task.hpp"

namespace eng {
class Control;
class Label;
}  // namespace eng

namespace game {

class GameButton;
class MenuDebugPanelObject;
class SettingsButtonObject;
class SettingsPopupObject;
class SteamButtonObject;

// The main menu: the title over the ward, the ways into the two modes, feedback, the store page,
// the settings gear and, outside the browser, Quit. Every visit steps both modes' day numbers back,
// so a day left unfinished is played again under its number. A visit starts at most one day.
class MenuScreen : public eng::Node {
 public:
  static constexpr const char* KIND = "MenuScreen";
  static constexpr const char* LAYOUT = "screens/menu/MenuScreen.json";

  static constexpr const char* TITLE_LABEL = "TitleLabel";
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
  static constexpr const char* STORY_MODE_BUTTON = "StoryModeButton";
  static constexpr const char* ENDLESS_MODE_BUTTON = "EndlessModeButton";
  static constexpr const char* FEEDBACK_BUTTON = "FeedbackButton";
  static constexpr const char* QUIT_BUTTON = "QuitButton";
  // Where the store button stands.
  static constexpr const char* STEAM_BUTTON = "SteamButtonObject";
  static constexpr const char* SETTINGS_BUTTON = "SettingsButtonObject";
  // Above everything else on the menu: where the settings menu opens.
  static constexpr const char* SETTINGS_MENU_SLOT = "SettingsMenuSlot";
  // The settings card the gear opens, in that slot.
  static constexpr const char* SETTINGS_POPUP = "SettingsPopupObject";
  // Where the debug panel goes in a build with the "debug" feature.
  static constexpr const char* DEBUG_PANEL_SLOT = "DebugPanelSlot";
  // Under the store button: how far the day's pictures and sounds have come, while a start waits
  // for them (the browser brings them after the first frame).
  static constexpr const char* LOADING_LABEL = "LoadingLabel";
  // Under that label, once their download has failed: asks for them again.
  static constexpr const char* RETRY_BUTTON = "RetryButton";
  // Under the buttons: the best endless day reached, once there is one.
  static constexpr const char* BEST_DAY_LABEL = "BestDayLabel";

  // Builds itself from its layout.
  MenuScreen();
  void ready() override;

  // Whether this visit has started a day; every later start is ignored.
  bool has_started_day() const { return _day_started; }
  // Null outside a debug build.
  MenuDebugPanelObject* debug_panel() const { return _debug_panel; }

 private:
  // Runs `start` unless this visit has already started a day; the visit counts as having started
  // one only when the start was carried out, so a dropped start can be tried again.
  void _start_day(const std::function<bool()>& start);
  // Shows the late assets' progress until they are all in place, then carries out the start;
  // the menu keeps running meanwhile. A failed download says so and offers to try again.
  eng::Task _start_day_once_assets_arrive(std::function<bool()> start);
  void _on_continue_pressed();
  void _on_story_pressed();
  void _on_endless_pressed();
  void _on_debug_endless_requested(int day);
  void _on_quit_pressed();
  void _on_feedback_pressed();
  void _on_retry_pressed();
  // The settings gear: the card opens over the menu, so language, sound and full screen can be
  // set before playing.
  void _on_settings_pressed();

  eng::Part<eng::Label> _title_label{this, TITLE_LABEL};
  eng::Part<eng::Label> _loading_label{this, LOADING_LABEL};
  eng::Part<GameButton> _continue_button{this, CONTINUE_BUTTON};
  eng::Part<GameButton> _story_mode_button{this, STORY_MODE_BUTTON};
  eng::Part<GameButton> _endless_mode_button{this, ENDLESS_MODE_BUTTON};
  eng::Part<GameButton> _feedback_button{this, FEEDBACK_BUTTON};
  eng::Part<GameButton> _quit_button{this, QUIT_BUTTON};
  eng::Part<SteamButtonObject> _steam_button{this, STEAM_BUTTON};
  eng::Part<GameButton> _retry_button{this, RETRY_BUTTON};
  eng::Part<eng::Label> _best_day_label{this, BEST_DAY_LABEL};
  eng::Part<SettingsButtonObject> _settings_button{this, SETTINGS_BUTTON};
  eng::Part<eng::Control> _settings_menu_slot{this, SETTINGS_MENU_SLOT};
  eng::Part<SettingsPopupObject> _settings_popup{this, SETTINGS_POPUP};
  eng::Part<eng::Control> _debug_panel_slot{this, DEBUG_PANEL_SLOT};
  MenuDebugPanelObject* _debug_panel = nullptr;
  bool _day_started = false;
  bool _waiting_for_assets = false;
};

}  // namespace game
