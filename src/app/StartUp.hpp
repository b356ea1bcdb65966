#pragma once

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

  // True when the asset tree holds what the game cannot be shown without (its fonts, texts and
  // layouts); otherwise tells the player what is missing and where the game looked, and is
  // false. A single missing picture or sound is not checked: it falls back quietly.
  static bool assets_ready();
  static void run(eng::App& app);
};

}  // namespace app
