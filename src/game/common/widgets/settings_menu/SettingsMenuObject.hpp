#pragma once

#include <array>
#include <string>

#include "engine/core/Part.hpp"
#include "engine/render/WindowMode.hpp"
#include "engine/ui/Control.hpp"

namespace eng {
class Label;
class Panel;
class ToggleButton;
class VBox;
}  // namespace eng

namespace game {

class GameButton;

// The settings card: full screen, music and sound effects toggles, a button that steps through
// the languages, and two optional buttons (Continue, Back to menu) for the holder to answer. It
// talks to the sound and language services and to the window itself, so a holder only places it.
// The card is as tall as what it shows: hidden buttons take no room.
class SettingsMenuObject : public eng::Control {
 public:
  static constexpr const char* KIND = "SettingsMenuObject";
  static constexpr const char* LAYOUT = "common/widgets/settings_menu/SettingsMenuObject.json";

  static constexpr const char* BACKGROUND = "Background";
  static constexpr const char* TITLE_LABEL = "TitleLabel";
  static constexpr const char* COLUMN = "Column";
  static constexpr const char* FULLSCREEN_TOGGLE = "FullscreenToggle";
  static constexpr const char* MUSIC_TOGGLE = "MusicToggle";
  static constexpr const char* EFFECTS_TOGGLE = "EffectsToggle";
  static constexpr const char* LANGUAGE_BUTTON = "LanguageButton";
  // Steps the cards' text size: 100 %, 125 %, 150 %.
  static constexpr const char* TEXT_SIZE_BUTTON = "TextSizeButton";
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
  static constexpr const char* BACK_TO_MENU_BUTTON = "BackToMenuButton";

  static constexpr const char* KEY_FULLSCREEN = "str_ui_settings_fullscreen";
  static constexpr const char* KEY_MUSIC = "str_ui_settings_music";
  static constexpr const char* KEY_EFFECTS = "str_ui_settings_effects";
  static constexpr const char* KEY_TEXT_SIZE = "str_ui_settings_text_size";

  // The window modes that count as full screen.
  static constexpr std::array<eng::WindowMode, 2> FULLSCREEN_MODES = {eng::WindowMode::ExclusiveFullscreen,
                                                                      eng::WindowMode::Fullscreen};
  static constexpr const char* CLICK_SOUND = "common/assets/sounds/snd_click_2.mp3";

  // Layout settings ("show_continue", "show_back_to_menu"): whether the two optional buttons show.
  bool show_continue = false;
  bool show_back_to_menu = false;

  SettingsMenuObject();

  // The optional buttons, for the holder to subscribe to; null if the layout lacks them.
  GameButton* continue_button() const { return _continue_button; }
  GameButton* back_to_menu_button() const { return _back_to_menu_button; }

  // Whether a window mode counts as full screen.
  static bool is_fullscreen(eng::WindowMode mode);

  // Shows the chosen buttons, sets texts and toggle states, and only then listens to the
  // toggles, so its own set-up changes nothing.
  void ready() override;
  // "show_continue", "show_back_to_menu", and "title_key" for the card's heading.
  void apply_layout(const nlohmann::json& entry) override;

 private:
  void _on_language_changed(const std::string& locale);
  void _on_fullscreen_toggled(bool on);
  void _on_music_toggled(bool on);
  void _on_effects_toggled(bool on);
  void _on_language_click();
  void _on_text_size_click();
  void _show_text_size();
  void _click_at(eng::Control* control);
  // Fits the card's height to the column's visible elements.
  void _fit_height();
  // The music and effects toggles as the sound service has them.
  void _show_sound_states();

  std::string _title_key;
  eng::Part<eng::Panel> _background{this, BACKGROUND};
  eng::Part<eng::Label> _title_label{this, TITLE_LABEL};
  eng::Part<eng::VBox> _column{this, COLUMN};
  eng::Part<eng::ToggleButton> _fullscreen_toggle{this, FULLSCREEN_TOGGLE};
  eng::Part<eng::ToggleButton> _music_toggle{this, MUSIC_TOGGLE};
  eng::Part<eng::ToggleButton> _effects_toggle{this, EFFECTS_TOGGLE};
  eng::Part<GameButton> _language_button{this, LANGUAGE_BUTTON};
  eng::Part<GameButton> _text_size_button{this, TEXT_SIZE_BUTTON};
  eng::Part<GameButton> _continue_button{this, CONTINUE_BUTTON};
  eng::Part<GameButton> _back_to_menu_button{this, BACK_TO_MENU_BUTTON};
};

}  // namespace game
