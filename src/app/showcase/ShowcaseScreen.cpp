/*
 * Runs a demonstration screen whose nodes come from a layout and are looked up by name. Opening it
 * hands the app a mixer, starts the music and makes the screen current; the constructor then wires
 * up the buttons, and ready() starts one endless tween loop per shape. Each frame, process() moves
 * the star, lamp and bell from the summed time. A press on the bell only sets the swing going, and
 * process() lets it die away.
 */
#include "app/showcase/ShowcaseScreen.hpp"

#include <cmath>
#include <memory>

#include "app/showcase/ShowcaseArt.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"
#include "engine/app/App.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/PointLight.hpp"
#include "engine/ui/Polygon.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/ToggleButton.hpp"

namespace app {
void ShowcaseScreen::open(eng::App& app) {
  auto& mixer = app.keep(std::make_unique<eng::AudioMixer>(eng::Assets::root()));
  mixer.play_music(MUSIC, true);
  // The hook holds a reference, so the mixer must outlive it: the app owns the mixer and clears
  // its hooks before it frees what it keeps.
  app.add_frame_hook([&mixer] { mixer.pump(); });
  app.tree().change_screen([] { return std::make_unique<ShowcaseScreen>(); });
}

ShowcaseScreen::ShowcaseScreen() {
  eng::Layout::build_into(*this, LAYOUT);
  // A name the layout lacks is tolerated: these pointers are tested before use, so that part of
  // the screen just stays idle.
  _bell = find<eng::TextureButton>("BellButton");
  _bell_label = find<eng::Label>("BellLabel");
  _status = find<eng::Label>("Status");
  _star = find<eng::Polygon>("Star");
  _lamp = find<eng::PointLight>("Lamp");
  _music = find<eng::ToggleButton>("MusicToggle");
  const char* shapes[3] = {"ShapeA", "ShapeB", "ShapeC"};
  for (int i = 0; i < 3; ++i) _shapes[i] = find<eng::ColorRect>(shapes[i]);

  if (_bell) {
    using Face = eng::ButtonState;
    _bell->set_image(Face::Normal, ShowcaseArt::bell(200, eng::Color::rgb(0xffe08a), eng::Color::rgb(0xb07a1e)));
    _bell->set_image(Face::Hover, ShowcaseArt::bell(200, eng::Color::rgb(0xfff2c4), eng::Color::rgb(0xd09a32)));
    _bell->set_image(Face::Pressed, ShowcaseArt::bell(200, eng::Color::rgb(0xd8b060), eng::Color::rgb(0x80541a)));
    _bell->pressed.connect(this, [this] { _on_bell_pressed(); });
  }
  if (_star) _star->points = ShowcaseArt::star(5, 70, 30);
  for (const char* name : {"One", "Two"}) {
    if (auto* button = find<eng::Button>(name)) {
      // The text is read when the button is pressed, not when it is connected.
      button->pressed.connect(this, [this, button] { _on_row_button(button->text); });
    }
  }
  if (_music) _music->toggled.connect(this, [this](bool on) { _on_music_toggled(on); });
}

void ShowcaseScreen::process(double dt) {
  _time += dt;
  const double t = _time;
  if (_star) {
    // 30 degrees a second, a full turn every 12 seconds; the remainder keeps the angle below 360.
    _star->rotation = std::fmod(t * 30.0, 360.0);
    _star->scale = eng::Vec2{1, 1} * (1.0 + 0.08 * std::sin(t * 2.0));
  }
  if (_lamp) {
    _lamp->position.x = 880 + 90 * std::sin(t * 0.8);
    // Two sines of unlike rates make an uneven flicker, between 0.75 and 0.95.
    _lamp->energy = 0.85 + 0.1 * std::sin(t * 5.3) * std::sin(t * 1.7);
  }
  if (_bell) {
    // A struck bell swings and settles.
    _ring = std::max(0.0, _ring - dt);
    // _ring falls from 1 to 0 in a second and scales the swing, so at 0.5 it reaches at most 7
    // degrees. The sine's argument starts at 0, so the swing begins upright, and at _ring = 0 the
    // bell rests at exactly 0.
    _bell->rotation = 14.0 * _ring * std::sin((1.0 - _ring) * 28.0);
  }
}

void ShowcaseScreen::ready() {
  if (_shapes[0]) start(_turn_forever(_shapes[0]));
  if (_shapes[1]) start(_hop_forever(_shapes[1]));
  if (_shapes[2]) start(_pulse_forever(_shapes[2]));
}

eng::Task ShowcaseScreen::_turn_forever(eng::Node* shape) {
  using eng::Prop, eng::Trans, eng::Ease;
  for (;;) {
    eng::Tween* turn = create_tween();
    // The target is taken from the rotation at the start of each pass, so the quarter turns add
    // up.
    turn->then().to(shape, Prop::Rotation, shape->rotation + 90.0, 0.8, Trans::Back, Ease::InOut);
    turn->then().delay(0.4);
    // Waiting here is what lets the endless loop give control back; the next tween is made once
    // this one is done.
    co_await *turn;
  }
}

eng::Task ShowcaseScreen::_hop_forever(eng::Node* shape) {
  using eng::Prop, eng::Trans, eng::Ease;
  // Read once, before the first hop, so that each landing returns to the same height.
  const double ground = shape->position.y;
  for (;;) {
    eng::Tween* hop = create_tween();
    hop->then().to(shape, Prop::PositionY, ground - 50.0, 0.45, Trans::Cubic, Ease::Out);
    hop->then().to(shape, Prop::PositionY, ground, 0.7, Trans::Bounce, Ease::Out);
    co_await *hop;
  }
}

eng::Task ShowcaseScreen::_pulse_forever(eng::Node* shape) {
  using eng::Prop, eng::Trans, eng::Ease;
  // Both halves aim at fixed values, so after the first pass the shape swings between 1.2 at full
  // alpha and 0.7 at 0.45.
  for (;;) {
    eng::Tween* pulse = create_tween();
    pulse->then()
        .to(shape, Prop::Scale, eng::Vec2{1.2, 1.2}, 0.6, Trans::Sine, Ease::InOut)
        .to(shape, Prop::ModulateAlpha, 1.0, 0.6, Trans::Sine, Ease::InOut);
    pulse->then()
        .to(shape, Prop::Scale, eng::Vec2{0.7, 0.7}, 0.6, Trans::Sine, Ease::InOut)
        .to(shape, Prop::ModulateAlpha, 0.45, 0.6, Trans::Sine, Ease::InOut);
    co_await *pulse;
  }
}

void ShowcaseScreen::_click_sound() {
  if (auto* mixer = eng::AudioMixer::current()) mixer->play_sound(CLICK_SOUND);
}

void ShowcaseScreen::_on_bell_pressed() {
  _click_sound();
  // Pressing again in mid-swing restarts it at full strength, while the count goes on.
  _ring = 1.0;
  ++_rings;
  if (_bell_label) {
    _bell_label->text = "Rings: " + std::to_string(_rings) + " · Звонков: " + std::to_string(_rings);
  }
}

void ShowcaseScreen::_on_row_button(const std::string& text) {
  _click_sound();
  if (_status) _status->text = "Pressed: " + text;
}

void ShowcaseScreen::_on_music_toggled(bool on) {
  _click_sound();
  // Only the music bus is muted, not the track stopped, so switching back on needs no new
  // play_music().
  if (auto* mixer = eng::AudioMixer::current()) mixer->set_bus_muted(eng::AudioMixer::MUSIC_BUS, !on);
}

}  // namespace app
