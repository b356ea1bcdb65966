#pragma once
#include <string>

#include "engine/core/Node.hpp"
#include "engine/core/Task.hpp"

namespace eng {
class App;
class Button;
class ColorRect;
class Label;
class PointLight;
class Polygon;
class TextureButton;
class ToggleButton;
}  // namespace eng

namespace app {

// The engine's demonstration screen: letterboxed layout, English and Russian text, a picture
// button with hover and press, a row and a column, a polygon, a light, moving shapes, a click
// sound and music. Its arrangement lives in showcase/Showcase.json.
class ShowcaseScreen : public eng::Node {
 public:
  static constexpr const char* LAYOUT = "showcase/Showcase.json";
  static constexpr const char* CLICK_SOUND = "common/assets/sounds/snd_click.mp3";
  static constexpr const char* MUSIC = "global/sound/music_menu_main.mp3";

  // Gives the app what the showcase needs for the run (the mixer with its music) and makes the
  // showcase the first screen.
  static void open(eng::App& app);

  ShowcaseScreen();
  void ready() override;
  void process(double dt) override;

 private:
  void _on_bell_pressed();
  void _on_row_button(const std::string& text);
  void _on_music_toggled(bool on);
  static void _click_sound();
  // The moving shapes, each an endless chain of tweens.
  eng::Task _turn_forever(eng::Node* shape);
  eng::Task _hop_forever(eng::Node* shape);
  eng::Task _pulse_forever(eng::Node* shape);

  double _time = 0;
  double _ring = 0;
  int _rings = 0;
  eng::TextureButton* _bell = nullptr;
  eng::Label* _bell_label = nullptr;
  eng::Label* _status = nullptr;
  eng::Polygon* _star = nullptr;
  eng::PointLight* _lamp = nullptr;
  eng::ColorRect* _shapes[3] = {nullptr, nullptr, nullptr};
  eng::ToggleButton* _music = nullptr;
};

}  // namespace app
