#pragma once

#include <memory>

namespace eng {
class App;
}

namespace app {

// Brings the game up in a new app: the global services, each set up after what its set-up needs,
// then the splash screen, which shows on the first frame.
class StartUp {
 public:
  // The text faces of the game, under the asset fonts folder.
  static constexpr const char* REGULAR_FONT = "DejaVuSans.ttf";
  static constexpr const char* BOLD_FONT = "DejaVuSans-Bold.ttf";
  // The window's icon (also the menu entry's, once installed).
  static constexpr const char* ICON = "global/img_icon.png";

  // True when the asset tree holds the files the game cannot be shown without (its fonts, texts
  // and layouts); otherwise tells the player what is missing and where the game looked, and is
  // false. A single missing picture or sound is not checked: it falls back quietly.
  static bool assets_present();
  // True when those files hold what the game needs (see AssetCheck); otherwise tells the player
  // which are damaged, and is false.
  static bool assets_whole();
  static void run(eng::App& app);
  // The game as its program starts it: the assets looked for, the window opened, run() done;
  // nullptr when the game cannot start (the player has been told why). What the assets hold is
  // checked once the first frame is on the screen, long before the splash gives way to the menu:
  // a damaged one ends the game then, with status 1.
  static std::unique_ptr<eng::App> launch();
};

}  // namespace app
