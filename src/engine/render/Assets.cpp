/*
 * Turns relative asset names into file paths under one process-wide root, held with the searched
 * folders and the font fallback in function-local statics. The root is settled on first use unless
 * set_root or choose_root filled it before. Lookups go through path(), so changing the root
 * redirects later calls but not paths already handed out.
 */
#include "engine/render/Assets.hpp"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "engine/platform/Utf8Path.hpp"
namespace eng {
namespace {

std::string& root_slot() {
  static std::string root;
  return root;
}

std::vector<std::string>& candidates_slot() {
  static std::vector<std::string> folders;
  return folders;
}

std::string& font_fallback_slot() {
  static std::string folder;
  return folder;
}

// A path that names its place itself: "/..." and, on Windows, "C:\...", "C:/..." or "\\server\...".
bool is_absolute(const std::string& path) {
  if (!path.empty() && path.front() == '/') return true;
#ifdef _WIN32
  if (!path.empty() && path.front() == '\\') return true;
  // The separator is required: "C:/a.png" is absolute, while "C:a.png" is treated as relative and
  // gets the root put before it.
  if (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) return true;
#endif
  return false;
}

}  // namespace

const std::string& Assets::root() {
  std::string& root = root_slot();
  // Empty means not settled yet, so set_root("") brings the executable's folder back at the next
  // call.
  if (root.empty()) {
    char* base = SDL_GetBasePath();  // ends with a separator
    root = std::string(base ? base : "./") + "assets";
    SDL_free(base);
  }
  return root;
}

void Assets::set_root(const std::string& folder) {
  root_slot() = folder;
  // Without this, looked_in() would go on reporting the folders of an earlier choose_root.
  candidates_slot().clear();
}

void Assets::choose_root(const std::vector<std::string>& folders) {
  if (folders.empty()) return;
  std::string chosen = folders.front();
  for (const std::string& folder : folders) {
    // With an error code, a folder that can't be examined counts as absent instead of throwing,
    // and the search goes on.
    std::error_code error;
    if (std::filesystem::is_directory(utf8_path(folder), error)) {
      chosen = folder;
      break;
    }
  }
  root_slot() = chosen;
  candidates_slot() = folders;
}

std::vector<std::string> Assets::looked_in() {
  if (!candidates_slot().empty()) return candidates_slot();
  return {root()};
}

std::vector<std::string> Assets::missing(const std::vector<std::string>& relative_paths) {
  std::vector<std::string> out;
  for (const std::string& relative : relative_paths) {
    std::error_code error;
    const std::string file = path(relative);
    // The order matters: file_size runs only on a regular file, and on failure it returns a huge
    // value, not 0, so the last test of error catches that case.
    if (!std::filesystem::is_regular_file(utf8_path(file), error) || std::filesystem::file_size(utf8_path(file), error) == 0 || error) {
      out.push_back(relative);
    }
  }
  return out;
}

std::string Assets::path(const std::string& relative) {
  if (is_absolute(relative)) return relative;
  return root() + "/" + relative;
}

std::string Assets::font_path(const std::string& file_name) {
  std::string in_assets = path("fonts/" + file_name);
  const std::string& fallback = font_fallback_slot();
  if (fallback.empty() || exists(in_assets)) return in_assets;
  std::string other = fallback + "/" + file_name;
  // When neither copy exists the asset path is returned, so a failed load names the expected
  // place.
  return exists(other) ? other : in_assets;
}

void Assets::set_font_fallback_folder(const std::string& folder) { font_fallback_slot() = folder; }

bool Assets::exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(utf8_path(path), error);
}

}  // namespace eng
