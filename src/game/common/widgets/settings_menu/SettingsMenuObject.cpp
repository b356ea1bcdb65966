#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/PartBinding.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutValues.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "engine/ui/VBox.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/global/TextSize.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

namespace {

// Room under the last element of the column, as much as the card keeps at its sides.
constexpr double BOTTOM_PADDING = 40.0;

}  // namespace

SettingsMenuObject::SettingsMenuObject() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

bool SettingsMenuObject::is_fullscreen(eng::WindowMode mode) {
  return std::find(FULLSCREEN_MODES.begin(), FULLSCREEN_MODES.end(), mode) != FULLSCREEN_MODES.end();
}

void SettingsMenuObject::apply_layout(const nlohmann::json& entry) {
  eng::Control::apply_layout(entry);
  show_continue = eng::LayoutValues::boolean(entry, "show_continue", show_continue);
  show_back_to_menu = eng::LayoutValues::boolean(entry, "show_back_to_menu", show_back_to_menu);
  _title_key = eng::LayoutValues::string(entry, "title_key", _title_key);
}

void SettingsMenuObject::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_title_label && !_title_key.empty()) _title_label->text_key = _title_key;

  if (_continue_button) _continue_button->visible = show_continue;
  if (_back_to_menu_button) _back_to_menu_button->visible = show_back_to_menu;

  auto* translation = TranslationSingleton::instance();
  if (translation) translation->on_language_changed.connect(this, &SettingsMenuObject::_on_language_changed);
  _on_language_changed(translation ? translation->chosen_locale() : std::string(TranslationSingleton::LOCALE_DEFAULT));

  const double font_size = GameButton::get_font_size();
  if (_fullscreen_toggle) {
    _fullscreen_toggle->visible = !CommonUtils::is_on_native_mobile();
    const eng::Window* window = eng::Window::current();
    _fullscreen_toggle->set_checked(window && is_fullscreen(window->mode()));
    _fullscreen_toggle->font_size = font_size;
  }
  if (_music_toggle) _music_toggle->font_size = font_size;
  if (_effects_toggle) _effects_toggle->font_size = font_size;
  _show_sound_states();
  // States changed by a re-read of the file (another instance of the game) show at once.
  if (auto* sound = SoundSingleton::instance()) sound->states_changed.connect(this, &SettingsMenuObject::_show_sound_states);

  // Only now: the states set above must not count as the player's choices.
  if (_fullscreen_toggle) _fullscreen_toggle->toggled.connect(this, &SettingsMenuObject::_on_fullscreen_toggled);
  if (_music_toggle) _music_toggle->toggled.connect(this, &SettingsMenuObject::_on_music_toggled);
  if (_effects_toggle) _effects_toggle->toggled.connect(this, &SettingsMenuObject::_on_effects_toggled);
  if (_language_button) _language_button->pressed.connect(this, &SettingsMenuObject::_on_language_click);
  if (_text_size_button) _text_size_button->pressed.connect(this, &SettingsMenuObject::_on_text_size_click);
  TextSize::changed().connect(this, [this](double) { _show_text_size(); });
  // Keys walk the card top to bottom, starting on the way back to the game.
  auto* focus = add<eng::KeyFocus>();
  focus->set_buttons({_fullscreen_toggle, _music_toggle, _effects_toggle, _language_button, _text_size_button,
                      _continue_button, _back_to_menu_button},
                     5);

  _fit_height();
}

void SettingsMenuObject::_show_sound_states() {
  // Shown, not chosen: no toggled signal, so nothing clicks or switches.
  auto* sound = SoundSingleton::instance();
  if (_music_toggle) _music_toggle->set_checked(sound && sound->is_music_on());
  if (_effects_toggle) _effects_toggle->set_checked(sound && sound->is_sound_on());
}

void SettingsMenuObject::_fit_height() {
  if (!_column) return;
  _column->arrange();
  double bottom = 0.0;
  for (const auto& child : _column->children()) {
    auto* control = dynamic_cast<eng::Control*>(child.get());
    if (control && control->visible) bottom = std::max(bottom, control->position.y + control->size.y);
  }
  size.y = _column->position.y + bottom + BOTTOM_PADDING;
  _column->size.y = bottom;
  if (_background) _background->size.y = size.y;
}

void SettingsMenuObject::_on_language_changed(const std::string&) {
  // Inside the change the lookup already answers in the new language.
  if (_fullscreen_toggle) _fullscreen_toggle->text = TranslationSingleton::tr(KEY_FULLSCREEN);
  if (_music_toggle) _music_toggle->text = TranslationSingleton::tr(KEY_MUSIC);
  if (_effects_toggle) _effects_toggle->text = TranslationSingleton::tr(KEY_EFFECTS);
  if (_language_button) _language_button->disabled = false;
  _show_text_size();
}

void SettingsMenuObject::_show_text_size() {
  if (_text_size_button) {
    _text_size_button->text = TranslationSingleton::tr_value(KEY_TEXT_SIZE, std::to_string(TextSize::percent()));
  }
}

void SettingsMenuObject::_on_text_size_click() {
  _click_at(_text_size_button);
  TextSize::step();
  // As the language button: the press's squash stands still while the pause is up, and the
  // player may want the next size at once.
  _text_size_button->disabled = false;
}

void SettingsMenuObject::_click_at(eng::Control* control) {
  if (auto* sound = SoundSingleton::instance()) sound->play(control, control->global_position(), CLICK_SOUND);
}

void SettingsMenuObject::_on_fullscreen_toggled(bool on) {
  _click_at(_fullscreen_toggle);
  // Not saved: the next start opens as the game always does. The desktop's own size, as a
  // borderless window: a switch of the display's mode would be slow, could leave the display at
  // the window's size, and draws nothing better.
  if (eng::Window* window = eng::Window::current()) {
    window->set_mode(on ? eng::WindowMode::Fullscreen : eng::WindowMode::Windowed);
  }
}

void SettingsMenuObject::_on_music_toggled(bool on) {
  _click_at(_music_toggle);
  if (auto* sound = SoundSingleton::instance()) sound->switch_music(on);
}

void SettingsMenuObject::_on_effects_toggled(bool on) {
  _click_at(_effects_toggle);
  if (auto* sound = SoundSingleton::instance()) sound->switch_sound(on);
}

void SettingsMenuObject::_on_language_click() {
  _click_at(_language_button);
  auto* translation = TranslationSingleton::instance();
  if (!translation) return;
  const auto& locales = TranslationSingleton::LOCALES;
  const auto here = std::find(locales.begin(), locales.end(), translation->chosen_locale());
  // The last language, or one the list does not know, leads back to the first.
  const auto next = (here == locales.end() || here + 1 == locales.end()) ? locales.begin() : here + 1;
  translation->set_locale(*next);
}

}  // namespace game
