#pragma once

#include "engine/core/Node.hpp"
#include "engine/core/Part.hpp"

namespace eng {
class Label;
class TextureButton;
class Timer;
}  // namespace eng

namespace game {

// The first screen of the run: the game's title over the night ward. It fades to the main menu
// after DURATION, or at once when the picture is pressed.
class SplashScreen : public eng::Node {
 public:
  static constexpr const char* KIND = "SplashScreen";
  static constexpr const char* LAYOUT = "screens/splash/SplashScreen.json";
  // How long the splash waits by itself.
  static constexpr double DURATION = 4.0;
  // The game's name on desktop systems and in the browser, and its name in the phone stores. Not
  // translated: it is a name.
  static constexpr const char* TITLE = "Tallowmere";
  static constexpr const char* TITLE_NATIVE_MOBILE = "Brevantor";

  static constexpr const char* SKIP_TIMER = "SkipTimer";
  static constexpr const char* PICTURE_BUTTON = "PictureButton";
  static constexpr const char* TITLE_LABEL = "TitleLabel";

  // Builds itself from its layout.
  SplashScreen();
  void ready() override;

 private:
  void _forward();

  eng::Timer* _skip_timer = nullptr;
  eng::Part<eng::TextureButton> _picture_button{this, PICTURE_BUTTON};
  eng::Part<eng::Label> _title_label{this, TITLE_LABEL};
};

}  // namespace game
