/*
 * Turns layout entries into node trees. build_entry makes a node from its kind or template;
 * apply_entry sets its properties, builds its children by calling back into build_entry, and then
 * calls children_built. A template goes through the same apply step before the entry that names
 * it, so the entry's keys win. Files are parsed once into a shared cache. An unknown kind, a
 * malformed entry or an unreadable file adds a line to the optional problem list.
 */
#include "engine/ui/Layout.hpp"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/platform/Utf8Path.hpp"
#include "engine/ui/SoundPlayer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/Node.hpp"
#include "engine/render/Assets.hpp"
#include "engine/platform/DebugLog.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ColorRect.hpp"
#include "engine/ui/FlatGroup.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/HBox.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutValues.hpp"
#include "engine/ui/Marker.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PointLight.hpp"
#include "engine/ui/Polygon.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"
#include "engine/ui/ToggleButton.hpp"
#include "engine/ui/VBox.hpp"

namespace eng {
namespace {

using nlohmann::json;

// Templates that include templates may not nest deeper than this (a file that includes itself).
constexpr int MAX_DEPTH = 32;

// A null value records a file that could not be used. Documents are held by pointer, so they keep
// their address while a build in progress loads further files.
std::map<std::string, std::unique_ptr<json>>& cache() {
  static std::map<std::string, std::unique_ptr<json>> files;
  return files;
}

void problem(std::vector<std::string>* problems, const std::string& what) {
  if (problems) problems->push_back(what);
}

std::unique_ptr<Node> build_entry(const json& entry, std::vector<std::string>* problems, int depth);

void apply_entry(Node& target, const json& entry, std::vector<std::string>* problems, int depth, bool with_children) {
  if (!entry.is_object()) {
    problem(problems, "an element entry is not an object");
    return;
  }
  // Each property falls back to its present value, so an entry changes only the keys it names and
  // can be laid over a template's result.
  target.name = LayoutValues::string(entry, "name", target.name);
  target.position = LayoutValues::vec2(entry, "position", target.position);
  target.scale = LayoutValues::vec2(entry, "scale", target.scale);
  target.rotation = LayoutValues::number(entry, "rotation", target.rotation);
  target.pivot = LayoutValues::vec2(entry, "pivot", target.pivot);
  target.z_index = LayoutValues::integer(entry, "z", target.z_index);
  target.visible = LayoutValues::boolean(entry, "visible", target.visible);
  target.modulate = LayoutValues::color(entry, "modulate", target.modulate);
  target.self_modulate = LayoutValues::color(entry, "self_modulate", target.self_modulate);
  // Groups add up: an entry cannot take the node out of a group its template joined.
  if (entry.contains("groups") && entry["groups"].is_array()) {
    for (const auto& g : entry["groups"]) {
      if (g.is_string()) target.add_to_group(g.get<std::string>());
    }
  }
  // Runs before this entry's children are built, so a container has its size and separation by the
  // time children_built() places them.
  if (auto* element = dynamic_cast<LayoutElement*>(&target)) element->apply_layout(entry);
  if (with_children && entry.contains("children")) {
    const json& children = entry["children"];
    if (!children.is_array()) {
      problem(problems, "\"children\" of " + target.name + " is not a list");
    } else {
      for (const json& child : children) {
        // A null child (not an object, or nested too deep) is skipped and its siblings are still
        // built.
        if (auto node = build_entry(child, problems, depth + 1)) target.add_child(std::move(node));
      }
    }
  }
  // Runs once per applied entry, so a node with a template gets it twice and an override must
  // stand being repeated.
  if (with_children) target.children_built();
}

std::unique_ptr<Node> build_entry(const json& entry, std::vector<std::string>* problems, int depth) {
  if (!entry.is_object()) {
    problem(problems, "an element entry is not an object");
    return nullptr;
  }
  // Children and templates both add to the depth, so plain nesting counts too: levels 0 to 32 are
  // built and level 33 returns null.
  if (depth > MAX_DEPTH) {
    problem(problems, "layouts nest too deeply (a template includes itself?)");
    return nullptr;
  }
  const std::string kind = LayoutValues::string(entry, "kind", "");
  const std::string template_path = LayoutValues::string(entry, "layout", "");
  std::unique_ptr<Node> node;
  if (!kind.empty()) {
    node = Layout::factory().create(kind);
    if (!node) {
      problem(problems, "unknown element kind \"" + kind + "\" for " + LayoutValues::string(entry, "name", "?"));
      // A plain node stands in, so the entry's position, name and children still take effect.
      node = std::make_unique<Node>();
    }
  }
  if (!template_path.empty()) {
    const json* root = Layout::load(template_path, problems);
    if (root) {
      // Without a kind, the template's root decides the type. With one, the entry's kind wins and
      // the root only supplies properties and children.
      if (!node) {
        node = build_entry(*root, problems, depth + 1);
      } else {
        apply_entry(*node, *root, problems, depth + 1, true);
      }
    }
  }
  if (node && !template_path.empty()) node->mark_element();
  if (!node) {
    // A file's root may leave its kind out (a screen that loads itself); children may not.
    if (kind.empty() && template_path.empty() && depth > 0) {
      problem(problems, "element " + LayoutValues::string(entry, "name", "?") + " has neither \"kind\" nor \"layout\"");
    }
    // Also reached when the template could not be loaded: the entry's own keys and children then
    // go onto a plain node.
    node = std::make_unique<Node>();
  }
  if (node->name.empty()) node->name = kind;
  apply_entry(*node, entry, problems, depth, true);
  return node;
}

}  // namespace

ElementFactory& Layout::factory() {
  // The engine's kinds join the global registry once; the game adds its own there too.
  static ElementFactory* shared = [] {
    auto* f = &ElementFactory::global();
    f->add<Node>("Node");
    f->add<Control>("Control");
    f->add<FlatGroup>("FlatGroup");
    f->add<TextureRect>("TextureRect");
    f->add<TextureButton>("TextureButton");
    f->add<Button>("Button");
    f->add<ToggleButton>("ToggleButton");
    f->add<Label>("Label");
    f->add<Panel>("Panel");
    f->add<ColorRect>("ColorRect");
    f->add<HBox>("HBox");
    f->add<VBox>("VBox");
    f->add<Polygon>("Polygon");
    f->add<PointLight>("PointLight");
    f->add<Marker>("Marker");
    f->add<SoundPlayer>("SoundPlayer");
    return f;
  }();
  return *shared;
}

const json* Layout::load(const std::string& asset_path, std::vector<std::string>* problems) {
  auto& files = cache();
  auto it = files.find(asset_path);
  if (it == files.end()) {
    const std::string path = Assets::path(asset_path);
    std::ifstream in(utf8_path(path), std::ios::binary);
    std::unique_ptr<json> parsed;
    if (!in) {
      DebugLog::once(path, "layout: cannot read " + path);
    } else {
      std::stringstream text;
      text << in.rdbuf();
      // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
      json value = json::parse(text.str(), nullptr, false);
      if (value.is_discarded() || !value.is_object()) {
        DebugLog::once(path, "layout: not a JSON object: " + path);
      } else {
        parsed = std::make_unique<json>(std::move(value));
      }
    }
    // A failure is stored too, so a file that was missing is not tried again until clear_cache().
    it = files.emplace(asset_path, std::move(parsed)).first;
  }
  // Stands outside the lookup branch so that a caller served from the cache is told of the failure
  // as well.
  if (!it->second) problem(problems, "layout " + asset_path + " is missing or not valid JSON");
  return it->second.get();
}

// Frees every document load() has returned, so no pointer from it may be held across this call,
// nor may a build be under way.
void Layout::clear_cache() { cache().clear(); }

std::unique_ptr<Node> Layout::build(const json& entry, std::vector<std::string>* problems) {
  return build_entry(entry, problems, 0);
}

void Layout::apply(Node& target, const json& entry, std::vector<std::string>* problems) {
  // The target keeps its own kind; a template named by the root is applied first.
  const std::string template_path = LayoutValues::string(entry, "layout", "");
  if (!template_path.empty()) {
    // If the template sets position [10, 20] and the entry only "visible", the target ends up at
    // [10, 20] with the entry's visibility.
    if (const json* root = load(template_path, problems)) apply_entry(target, *root, problems, 1, true);
    target.mark_element();
  }
  apply_entry(target, entry, problems, 0, true);
}

std::unique_ptr<Node> Layout::instantiate(const std::string& asset_path, std::vector<std::string>* problems) {
  const json* root = load(asset_path, problems);
  return root ? build(*root, problems) : nullptr;
}

// Children the target already has are kept, so a second call on the same target adds a second set.
bool Layout::build_into(Node& target, const std::string& asset_path, std::vector<std::string>* problems) {
  const json* root = load(asset_path, problems);
  target.mark_element();
  if (!root) return false;
  apply(target, *root, problems);
  return true;
}

}  // namespace eng
