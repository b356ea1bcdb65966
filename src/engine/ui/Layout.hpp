#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class ElementFactory;
class Node;

// Builds element trees from layout files (JSON). A layout is one element entry:
//   {"name": "TitleLabel", "kind": "Label", "position": [x, y], "size": [w, h], "pivot": [x, y],
//    "scale": [x, y], "rotation": deg, "z": 1, "visible": true, "modulate": "#ffffffff",
//    "self_modulate": ..., "groups": ["..."], "children": [ ...entries... ], ...kind's own keys}
// An entry with "layout" naming another layout file is an instance of that template (built anew for each
// use); its own keys then override the template's root. Kinds come from the factory, where the
// game registers its own beside the engine's. Problems are collected, never thrown: an unknown
// kind becomes a plain node, a broken file builds nothing.
class Layout {
 public:
  // The global element factory, with every engine element registered ("Node", "Control", "TextureRect",
  // "TextureButton", "Button", "ToggleButton", "Label", "Panel", "ColorRect", "HBox", "VBox",
  // "Polygon", "PointLight", "Marker", "FlatGroup").
  static ElementFactory& factory();

  // A new tree from a layout file (asset path); nullptr when the file is missing or broken.
  static std::unique_ptr<Node> instantiate(const std::string& asset_path, std::vector<std::string>* problems = nullptr);
  // Applies a layout file's root entry to an existing node (a screen loading itself) and builds its
  // children under it. False when the file is missing or broken.
  static bool build_into(Node& target, const std::string& asset_path, std::vector<std::string>* problems = nullptr);
  // The same from JSON already in memory.
  static std::unique_ptr<Node> build(const nlohmann::json& entry, std::vector<std::string>* problems = nullptr);
  static void apply(Node& target, const nlohmann::json& entry, std::vector<std::string>* problems = nullptr);

  // The parsed file (cached by path); nullptr when missing or not JSON.
  static const nlohmann::json* load(const std::string& asset_path, std::vector<std::string>* problems = nullptr);
  // Forgets parsed files (after editing layouts on disk).
  static void clear_cache();
};

}  // namespace eng
