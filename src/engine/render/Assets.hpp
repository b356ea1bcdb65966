#pragma once
#include <string>

namespace eng {

// Where the game's baked assets live. Every asset is named by a path relative to this root
// (screens/splash/SplashScreen.json, fonts/DejaVuSans.ttf).
class Assets {
 public:
  // The asset root: set_root's folder if one was set, else "<folder of the executable>/assets".
  static const std::string& root();
  // Replaces the root (tests point it at the build's asset folder).
  static void set_root(const std::string& folder);
  // root() + "/" + relative; an absolute path is returned unchanged.
  static std::string path(const std::string& relative);
  // The file of a font by file name ("DejaVuSans.ttf"): <root>/fonts/<name>, or the fallback
  // folder's copy when the asset one is missing and a fallback folder was set.
  static std::string font_path(const std::string& file_name);
  // A folder to read fonts from when the asset tree lacks them; only tests and benchmarks set it.
  static void set_font_fallback_folder(const std::string& folder);
  static bool exists(const std::string& path);
};

}  // namespace eng
