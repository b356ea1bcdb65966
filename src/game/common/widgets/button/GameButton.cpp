/*
 * Gives an engine button its pictures, black text and press animation. The constructor builds it
 * from the layout, apply_layout picks the background, and ready turns that choice into a style for
 * each button state and connects the press. A press goes through _on_click to the _press task,
 * which leaves the squash and the disabling to PressFeedback. The background has to be set before
 * ready, because the pictures are chosen only there.
 */
#include "game/common/widgets/button/GameButton.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutValues.hpp"
#include "engine/ui/StyleBox.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/widgets/button/PressFeedback.hpp"
#include "game/global/sound/SoundSingleton.hpp"

namespace game {

namespace {

constexpr const char* STYLE_FOLDER = "common/widgets/button/";
// The nine-slice pictures keep their corners and lip inside 16 px on every side.
constexpr double STYLE_MARGIN = 16.0;
// Room between the box's edge and the text.
constexpr double TEXT_MARGIN_X = 18.0;
constexpr double TEXT_MARGIN_Y = 6.0;
constexpr const char* THEME_DISABLED = "style_box_flat_button_disabled";

eng::StyleBox style(const std::string& name) {
  eng::StyleBox box = eng::StyleBox::textured(std::string(STYLE_FOLDER) + name + ".png",
                                              {STYLE_MARGIN, STYLE_MARGIN, STYLE_MARGIN, STYLE_MARGIN});
  box.content_margins = {TEXT_MARGIN_X, TEXT_MARGIN_Y, TEXT_MARGIN_X, TEXT_MARGIN_Y};
  return box;
}

// The file-name word of each background and whether it brings its own disabled look.
struct BackgroundStyles {
  const char* word;
  bool own_disabled;
};

BackgroundStyles styles_of(GameButton::Background background) {
  switch (background) {
    case GameButton::Background::GREEN: return {"green", false};
    case GameButton::Background::BIEGE: return {"biege", true};
    case GameButton::Background::GREEN_BRIGHT: return {"green_bright", false};
  }
  // Reached only by a value outside the enumerators, such as one cast from an int; it gets the
  // green pictures.
  return {"green", false};
}

}  // namespace

GameButton::GameButton() {
  name = KIND;
  eng::Layout::build_into(*this, LAYOUT);
}

int GameButton::get_font_size() { return CommonUtils::is_on_native_mobile() ? FONT_SIZE_PHONE : FONT_SIZE_DEFAULT; }

void GameButton::apply_layout(const nlohmann::json& entry) {
  eng::Button::apply_layout(entry);
  const std::string word = eng::LayoutValues::string(entry, "background", "");
  // A missing or unknown word matches none of these and leaves the background as it was, GREEN
  // unless something set it earlier. Case matters.
  if (word == "GREEN") background = Background::GREEN;
  if (word == "BIEGE") background = Background::BIEGE;
  if (word == "GREEN_BRIGHT") background = Background::GREEN_BRIGHT;
}

void GameButton::ready() {
  font_size = get_font_size();
  for (int look = 0; look < eng::BUTTON_STATE_COUNT; ++look) set_text_color(static_cast<eng::ButtonState>(look), {0, 0, 0, 1});
  _apply_background();
  pressed.connect(this, &GameButton::_on_click);
  pivot = size * 0.5;
}

void GameButton::_apply_background() {
  const BackgroundStyles s = styles_of(background);
  const std::string stem = std::string("style_box_flat_button_") + s.word;
  set_style(eng::ButtonState::Normal, style(stem + "_normal"));
  for (eng::ButtonState look : {eng::ButtonState::Focus, eng::ButtonState::Hover, eng::ButtonState::HoverPressed, eng::ButtonState::Pressed}) set_style(look, style(stem + "_pressed"));
  // BIEGE resolves to style_box_flat_button_biege_disabled, while GREEN and GREEN_BRIGHT share the
  // plain disabled picture.
  set_style(eng::ButtonState::Disabled, style(s.own_disabled ? stem + "_disabled" : THEME_DISABLED));
}

void GameButton::_on_click() {
  if (disabled) return;
  start(_press());
}

eng::Task GameButton::_press() {
  PressFeedback how;
  how.squashed = {PRESSED_SCALE, PRESSED_SCALE};
  how.squash_time = SQUASH_TIME;
  how.hold_time = HOLD_TIME;
  how.trans = eng::Trans::Cubic;
  how.down_ease = eng::Ease::Out;
  how.up_ease = eng::Ease::In;
  // The callback goes in as at_start, so the click sounds as the press begins, not at the bottom
  // of the squash. The run enables the button again after 0.15 + 0.1 + 0.15 = 0.4 s.
  co_await how.run(*this, *this, [this] {
    if (auto* sound = SoundSingleton::instance()) sound->play(this, global_position(), CLICK_SOUND, CLICK_ID);
  });
}

}  // namespace game
