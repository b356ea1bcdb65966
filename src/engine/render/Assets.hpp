#pragma once
#include <string>
#include <vector>

namespace eng {

// Where the game's baked assets live. Every asset is named by a path relative to this root
// (screens/splash/SplashScreen.json, fonts/DejaVuSans.ttf).
class Assets {
 public:
  // The asset root: set_root's folder if one was set, else "<folder of the executable>/assets".
  static const std::string& root();
  // Replaces the root (tests point it at the build's asset folder).
  static void set_root(const std::string& folder);
  // Takes the first of the folders that exists as the root (the first when none does), and
  // remembers them all as the places looked in.
  static void choose_root(const std::vector<std::string>& folders);
  // Where the root was looked for: choose_root's folders, else the root alone.
  static std::vector<std::string> looked_in();
  // Those of the relative paths that are not a non-empty regular file under the root.
  static std::vector<std::string> missing(const std::vector<std::string>& relative_paths);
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
