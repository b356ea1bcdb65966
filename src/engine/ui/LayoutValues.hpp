#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.hpp"
#include "engine/render/Canvas.hpp"
#include "engine/ui/MouseFilter.hpp"

namespace eng {

// Typed reads from a layout entry. A missing key or a value of the wrong shape gives the default,
// so a broken layout never throws.
class LayoutValues {
 public:
  static double number(const nlohmann::json& entry, const char* key, double fallback);
  static int integer(const nlohmann::json& entry, const char* key, int fallback);
  static bool boolean(const nlohmann::json& entry, const char* key, bool fallback);
  static std::string string(const nlohmann::json& entry, const char* key, const std::string& fallback);
  // [x, y], or one number for both.
  static Vec2 vec2(const nlohmann::json& entry, const char* key, Vec2 fallback);
  // "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] in 0..1.
  static Color color(const nlohmann::json& entry, const char* key, Color fallback);
  static bool parse_color(const nlohmann::json& value, Color& out);
  // [[x, y], ...]
  static std::vector<Vec2> points(const nlohmann::json& entry, const char* key);
  // [left, top, right, bottom] or one number for all four.
  static Canvas::Margins margins(const nlohmann::json& entry, const char* key, Canvas::Margins fallback);
  // "left" / "center" / "right".
  static TextImage::Align align(const nlohmann::json& entry, const char* key, TextImage::Align fallback);
  // "top" / "center" / "bottom".
  static Canvas::VAlign valign(const nlohmann::json& entry, const char* key, Canvas::VAlign fallback);
  // "stop" / "pass" / "ignore".
  static MouseFilter mouse_filter(const nlohmann::json& entry, const char* key, MouseFilter fallback);
};

}  // namespace eng
