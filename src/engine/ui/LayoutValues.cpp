/*
 * Checks the JSON type before each conversion, so a mismatch picks a default instead of raising
 * the library's type exception. The keyed readers look values up through field and return the
 * caller's fallback whole; points has no fallback and drops bad entries one by one. The enum
 * readers build on string, and color builds on parse_color, which takes a bare value without a
 * key.
 */
#include "engine/ui/LayoutValues.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace eng {
namespace {

// The pointer leads into entry, so it must not outlive it. Null covers both a missing key and an
// entry that is not an object; an explicit JSON null comes back as a real pointer and is turned
// down by the callers' type checks.
const nlohmann::json* field(const nlohmann::json& entry, const char* key) {
  if (!entry.is_object()) return nullptr;
  auto it = entry.find(key);
  return it == entry.end() ? nullptr : &*it;
}

// -1 marks a character that is not a hex digit. Both letter cases count, so 'f' and 'F' give 15.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

double LayoutValues::number(const nlohmann::json& entry, const char* key, double fallback) {
  const auto* v = field(entry, key);
  if (!v || !v->is_number()) return fallback;
  const double value = v->get<double>();
  // Infinity and NaN still pass is_number, so they are turned away here.
  return std::isfinite(value) ? value : fallback;
}

int LayoutValues::integer(const nlohmann::json& entry, const char* key, int fallback) {
  const auto* v = field(entry, key);
  if (!v || !v->is_number()) return fallback;
  // A number no int can hold (a z of 4e16) is not one the layout can mean.
  const double value = v->get<double>();
  // The range is tested while the value is still a double, because casting an out-of-range double
  // to int is undefined behaviour.
  if (!std::isfinite(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return fallback;
  }
  // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int>(value);
}

bool LayoutValues::boolean(const nlohmann::json& entry, const char* key, bool fallback) {
  const auto* v = field(entry, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string LayoutValues::string(const nlohmann::json& entry, const char* key, const std::string& fallback) {
  const auto* v = field(entry, key);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

Vec2 LayoutValues::vec2(const nlohmann::json& entry, const char* key, Vec2 fallback) {
  const auto* v = field(entry, key);
  if (!v) return fallback;
  if (v->is_number()) return {v->get<double>(), v->get<double>()};
  if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
    return {(*v)[0].get<double>(), (*v)[1].get<double>()};
  }
  return fallback;
}

// Writes out only on success, so a failed parse leaves the caller's colour as it was.
bool LayoutValues::parse_color(const nlohmann::json& value, Color& out) {
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    // The leading '#' is skipped by the + 1, and i takes 0, 2, 4, then 6 when alpha is given. For
    // "#ff8000", i = 2 reads '8' and '0', so bytes[1] becomes 8 * 16 + 0 = 128, and alpha keeps
    // its 255.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      const int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
      if (hi < 0 || lo < 0) return false;
      bytes[i / 2] = hi * 16 + lo;
    }
    out = {bytes[0] / 255.f, bytes[1] / 255.f, bytes[2] / 255.f, bytes[3] / 255.f};
    return true;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return false;
      // Array channels are taken as given, without clamping to 0..1; with three entries alpha
      // stays 1.
      c[i] = value[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

Color LayoutValues::color(const nlohmann::json& entry, const char* key, Color fallback) {
  const auto* v = field(entry, key);
  Color c = fallback;
  if (v && parse_color(*v, c)) return c;
  return fallback;
}

std::vector<Vec2> LayoutValues::points(const nlohmann::json& entry, const char* key) {
  std::vector<Vec2> out;
  const auto* v = field(entry, key);
  if (!v || !v->is_array()) return out;
  for (const auto& p : *v) {
    // A malformed point is skipped and the others stay, so the result can be shorter than the
    // array.
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
      out.push_back({p[0].get<double>(), p[1].get<double>()});
    }
  }
  return out;
}

Canvas::Margins LayoutValues::margins(const nlohmann::json& entry, const char* key, Canvas::Margins fallback) {
  const auto* v = field(entry, key);
  if (!v) return fallback;
  if (v->is_number()) {
    const double m = v->get<double>();
    return {m, m, m, m};
  }
  if (v->is_array() && v->size() == 4) {
    double m[4];
    for (size_t i = 0; i < 4; ++i) {
      // One entry that is not a number rejects all four, so read sides are never mixed with
      // fallback sides.
      if (!(*v)[i].is_number()) return fallback;
      m[i] = (*v)[i].get<double>();
    }
    return {m[0], m[1], m[2], m[3]};
  }
  return fallback;
}

TextImage::Align LayoutValues::align(const nlohmann::json& entry, const char* key, TextImage::Align fallback) {
  // A missing key, a value that is not a string and an unknown word all end at the fallback. The
  // comparison is case-sensitive, so "Left" is unknown.
  const std::string s = string(entry, key, "");
  if (s == "left") return TextImage::Align::Left;
  if (s == "center") return TextImage::Align::Center;
  if (s == "right") return TextImage::Align::Right;
  return fallback;
}

Canvas::VAlign LayoutValues::valign(const nlohmann::json& entry, const char* key, Canvas::VAlign fallback) {
  const std::string s = string(entry, key, "");
  if (s == "top") return Canvas::VAlign::Top;
  if (s == "center") return Canvas::VAlign::Center;
  if (s == "bottom") return Canvas::VAlign::Bottom;
  return fallback;
}

MouseFilter LayoutValues::mouse_filter(const nlohmann::json& entry, const char* key, MouseFilter fallback) {
  const std::string s = string(entry, key, "");
  if (s == "stop") return MouseFilter::Stop;
  if (s == "pass") return MouseFilter::Pass;
  if (s == "ignore") return MouseFilter::Ignore;
  return fallback;
}

}  // namespace eng
