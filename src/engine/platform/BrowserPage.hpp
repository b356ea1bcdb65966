#pragma once

#include <optional>
#include <string>

struct SDL_Surface;

namespace eng {

// The web page the game runs in, in the browser build. Outside a browser there is no page:
// every query answers nothing and every action does nothing.
class BrowserPage {
 public:
  // True in the browser build.
  static bool available();
  // The value of a JavaScript expression, as text ("navigator.userAgent"); nothing outside a
  // browser, when the expression throws, or when its value is undefined or null.
  static std::optional<std::string> evaluate(const std::string& expression);
  // Opens the address in a new tab. A browser may block a tab that was not opened straight from
  // a click: the page then offers the address as a link to follow, and this returns false.
  static bool open_url(const std::string& url);
  // The words in front of such an offered link ("Open" in the player's language).
  static void set_link_caption(const std::string& caption);
  // Pushes the player's folder to the browser's storage (IndexedDB) in the background; what was
  // written before the call survives a reload once the push is done. Nothing outside a browser.
  static void flush_player_files();
  // The page brings part of the assets only after the first frame, so that the game starts
  // sooner. How much of that part is in place (0..1); 1 once all of it is, and outside a browser.
  static double late_assets_progress();
  // True when the download of that part failed and nothing is on the way; retry_late_assets()
  // asks for it again (nothing when it is not failed, and outside a browser).
  static bool late_assets_failed();
  static void retry_late_assets();
  // A picture of the first screen that the page decoded while the program was still loading, by
  // its file's path ("/assets/screens/splash/img_splash.png"), as a surface for the caller to free; null
  // when the page has none for it (and outside a browser). Each is handed over once.
  static SDL_Surface* take_decoded_picture(const std::string& path);
  // The canvas keeps what was drawn on it from one frame to the next (the page made its WebGL
  // context with a drawing buffer that is preserved), so a frame may draw only what changed.
  // False outside a browser.
  static bool canvas_keeps_drawing();
};

}  // namespace eng
