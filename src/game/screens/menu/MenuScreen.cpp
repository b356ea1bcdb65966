/*
 * Runs the main menu: ready() fills in what depends on the save, the platform and the language,
 * then wires the buttons. Each way into a day hands _start_day() a callable that asks
 * GameModeSingleton to begin. With the late assets in place the callable runs at once; otherwise a
 * coroutine shows their progress frame by frame and calls _start_day() again when they have
 * arrived. _day_started and _waiting_for_assets are shared by both paths and turn away further
 * starts.
 */
#include "game/screens/menu/MenuScreen.hpp"

#include <memory>
#include <string>

#include "engine/core/PartBinding.hpp"
#include "engine/i18n/Translator.hpp"
#include "engine/platform/BrowserPage.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/KeyFocus.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "engine/ui/VBox.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"
#include "game/common/widgets/settings_menu/popup/SettingsPopupObject.hpp"
#include "game/common/widgets/steam_button/SteamButtonObject.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/menu/debug_panel/MenuDebugPanelObject.hpp"
#include "game/screens/splash/SplashScreen.hpp"

namespace game {

MenuScreen::MenuScreen() : eng::Node(KIND) { eng::Layout::build_into(*this, LAYOUT); }

void MenuScreen::ready() {
  // A layout without every part this element looks up leaves it inert, never half set up.
  if (!take_parts()) return;
  if (_best_day_label) {
    // Run once now and again at each language change, because the label holds a finished string.
    // The connection keeps its own copy of the lambda, so it outlives ready(). A best day of 0
    // hides the label.
    const auto show_best_day = [this] {
      const int best = ConfigStorage::load_best_endless_day();
      _best_day_label->visible = best > 0;
      _best_day_label->text = TranslationSingleton::tr_value("str_ui_menu_best_day", std::to_string(best));
    };
    show_best_day();
    if (auto* translations = TranslationSingleton::instance()) {
      translations->on_language_changed.connect(this, [show_best_day](const std::string&) { show_best_day(); });
    }
  }

  if (auto* modes = GameModeSingleton::instance()) modes->clear_day_progress();

  // Testers' shortcuts exist only in a debug build; a release build never makes the panel.
  if (eng::System::has_feature("debug")) {
    _debug_panel = _debug_panel_slot->add<MenuDebugPanelObject>();
    _debug_panel->start_endless_requested.connect(this, &MenuScreen::_on_debug_endless_requested);
  }

  if (auto* sound = SoundSingleton::instance()) sound->play_menu_music();

  // A browser tab is closed, not quit.
  if (_quit_button) _quit_button->visible = !eng::System::has_feature("web");

  // Read from the file at every visit: a story ended, a save written by another run of the game or
  // a file that no longer reads all show here.
  if (_continue_button) {
    auto* modes = GameModeSingleton::instance();
    // Without the mode service there is nothing to continue with, so the button is disabled then
    // too.
    _continue_button->disabled = !(modes && modes->has_save_game());
  }
  // A build that names no feedback form for this platform has no button for one.
  if (_feedback_button) _feedback_button->visible = CommonUtils::has_feedback_form();

  if (_title_label) {
    _title_label->text = CommonUtils::is_on_native_mobile() ? SplashScreen::TITLE_NATIVE_MOBILE : SplashScreen::TITLE;
  }
  if (_continue_button) _continue_button->pressed.connect(this, &MenuScreen::_on_continue_pressed);
  if (_story_mode_button) _story_mode_button->pressed.connect(this, &MenuScreen::_on_story_pressed);
  if (_endless_mode_button) _endless_mode_button->pressed.connect(this, &MenuScreen::_on_endless_pressed);
  if (_quit_button) _quit_button->pressed.connect(this, &MenuScreen::_on_quit_pressed);
  if (_feedback_button) _feedback_button->pressed.connect(this, &MenuScreen::_on_feedback_pressed);
  if (_settings_button) _settings_button->on_click.connect(this, &MenuScreen::_on_settings_pressed);
  if (_retry_button) _retry_button->pressed.connect(this, &MenuScreen::_on_retry_pressed);
  // Keys and controllers walk the buttons from Endless; the settings card takes them while open.
  auto* focus = add<eng::KeyFocus>();
  // The store and gear widgets each hold a button of their own; the focus list needs that inner
  // button, or null when there is no widget.
  eng::BaseButton* store = _steam_button ? _steam_button->find_deep<eng::BaseButton>("PictureButton") : nullptr;
  eng::BaseButton* gear = _settings_button ? _settings_button->picture_button() : nullptr;
  // The 2 is a place in this list counted from 0: Continue 0, Story 1, Endless 2. Putting another
  // button ahead of Endless means changing it.
  focus->set_buttons({_continue_button, _story_mode_button, _endless_mode_button, _feedback_button, _quit_button, store, gear},
                     2);
  // Asked so that keys can't press menu buttons under the settings card or during a screen change.
  // Any popup state other than CLOSED counts as open.
  focus->active = [this] {
    if (_settings_popup && _settings_popup->state() != SettingsPopupObject::State::CLOSED) return false;
    const auto* transitions = ScreenTransitionSingleton::instance();
    return !(transitions && transitions->is_transition_running());
  };
}

void MenuScreen::_start_day(const std::function<bool()>& start) {
  // The first flag holds for the rest of the visit, the second only while a start waits for its
  // assets.
  if (_day_started || _waiting_for_assets) return;
  if (eng::BrowserPage::late_assets_progress() < 1.0) {
    // `this->` is needed because the parameter named start hides the node's own start(), which
    // runs the coroutine.
    this->start(_start_day_once_assets_arrive(start));
    return;
  }
  // A start that returns false leaves the flag down, so the next press is taken.
  _day_started = start();
}

// Takes the callable by value: the coroutine goes on over later frames, when the reference given
// to _start_day() may no longer be valid.
eng::Task MenuScreen::_start_day_once_assets_arrive(std::function<bool()> start) {
  // While this is set _start_day() drops new presses, so only one wait runs and the first button
  // pressed decides what starts.
  _waiting_for_assets = true;
  // The wait's words and its Try again take the store button's place on the clipboard meanwhile.
  if (_steam_button) _steam_button->visible = false;
  if (_loading_label) _loading_label->visible = true;
  // A failure does not end the loop. It keeps polling, so after a retry the same wait goes on and
  // the start asked for is not lost.
  for (double progress = eng::BrowserPage::late_assets_progress(); progress < 1.0;
       progress = eng::BrowserPage::late_assets_progress()) {
    const bool failed = eng::BrowserPage::late_assets_failed();
    if (_loading_label) {
      // The cast cuts the fraction off: a progress of 0.428 shows as 42 %.
      _loading_label->text = failed ? eng::tr("str_ui_menu_loading_failed")
                                    : eng::tr("str_ui_menu_loading") + " " +
                                          std::to_string(static_cast<int>(progress * 100.0)) + " %";
    }
    if (_retry_button) _retry_button->visible = failed;
    // Hands control back until the next frame; without it the loop would hold up the whole menu.
    co_await eng::next_frame();
  }
  if (_loading_label) _loading_label->visible = false;
  if (_retry_button) _retry_button->visible = false;
  if (_steam_button) _steam_button->visible = true;
  // Must be cleared before the call below, whose guard would otherwise drop the very start that
  // was waited for.
  _waiting_for_assets = false;
  _start_day(start);
}

void MenuScreen::_on_continue_pressed() {
  _start_day([] {
    auto* modes = GameModeSingleton::instance();
    return modes && modes->continue_story();
  });
}

void MenuScreen::_on_story_pressed() {
  _start_day([] {
    auto* modes = GameModeSingleton::instance();
    return modes && modes->start_story();
  });
}

void MenuScreen::_on_endless_pressed() {
  _start_day([] {
    auto* modes = GameModeSingleton::instance();
    return modes && modes->start_endless();
  });
}

void MenuScreen::_on_debug_endless_requested(int day) {
  // The day is captured by value, since the callable may run many frames after this handler has
  // returned.
  _start_day([day] {
    auto* modes = GameModeSingleton::instance();
    return modes && modes->endless().start_at_day(day);
  });
}

void MenuScreen::_on_quit_pressed() { eng::System::request_quit(); }

void MenuScreen::_on_feedback_pressed() { CommonUtils::open_feedback_form(); }

void MenuScreen::_on_retry_pressed() {
  eng::BrowserPage::retry_late_assets();
  // Hidden at once as an answer to the press. The waiting coroutine sets it again each frame, so
  // it comes back if the download is still reported as failed.
  if (_retry_button) _retry_button->visible = false;
}

void MenuScreen::_on_settings_pressed() {
  if (_settings_popup) _settings_popup->open();
}

}  // namespace game
