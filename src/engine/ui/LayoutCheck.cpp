/*
 * Builds layouts for real and turns what goes wrong into lines of text. check_folder instantiates
 * each file that layout_files lists, keeps the trees, and then looks up the expected names in
 * them. check_kinds starts from the factory's classes instead, and tests the layout build and a
 * fresh element separately. Neither stops at the first problem, and nothing is kept between calls.
 */
#include "engine/ui/LayoutCheck.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/Node.hpp"
#include "engine/core/Part.hpp"
#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"
#include "engine/ui/Layout.hpp"

namespace eng {
namespace {

// Depth first, a node before its children, and the first match wins: when two elements share a
// name, only the earlier one in tree order has its kind checked. The root itself can match.
const Node* find_named(const Node& node, const std::string& name) {
  if (node.name == name) return &node;
  for (const auto& child : node.children()) {
    if (const Node* found = find_named(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> LayoutCheck::layout_files(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  const fs::path root = utf8_path(Assets::path(folder));
  std::error_code error;
  // The error_code overloads make a missing folder an empty list rather than an exception; an
  // error while stepping ends the walk with the files gathered so far.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error) && it->path().extension() == ".json") {
      files.push_back(utf8_string(it->path().lexically_relative(root)));
    }
  }
  // Directory order is unspecified, so sorting keeps the problem lines in a stable order.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> LayoutCheck::check_folder(const std::string& folder, const std::vector<Expectation>& expectations) {
  std::vector<std::string> problems;
  const std::string root = Assets::path(folder);
  std::map<std::string, std::unique_ptr<Node>> built;
  for (const std::string& file : layout_files(folder)) {
    std::vector<std::string> found;
    // A null result is stored too, so the expectation loop can tell a file that failed to build
    // from one that is not there.
    built[file] = Layout::instantiate(root + "/" + file, &found);
    for (const std::string& p : found) problems.push_back(file + ": " + p);
  }
  for (const Expectation& e : expectations) {
    auto it = built.find(e.file);
    if (it == built.end()) {
      problems.push_back(e.file + ": no such layout (wanted " + e.kind + " " + e.name + ")");
      continue;
    }
    if (!it->second) continue;  // already reported as broken
    const Node* node = find_named(*it->second, e.name);
    // An expectation with an empty is_kind asks only that the name exists.
    if (!node) {
      problems.push_back(e.file + ": no element named " + e.name + " (wanted " + e.kind + ")");
    } else if (e.is_kind && !e.is_kind(*node)) {
      problems.push_back(e.file + ": " + e.name + " is not a " + e.kind);
    }
  }
  return problems;
}

std::vector<std::string> LayoutCheck::check_kinds(const ElementFactory& factory) {
  std::vector<std::string> problems;
  for (const std::string& kind : factory.kinds()) {
    if (!factory.is_class(kind)) continue;
    const std::string layout = factory.layout_of(kind);
    // Each problem names the file to look at, when there is one.
    const std::string who = layout.empty() ? kind : kind + " (" + layout + ")";
    std::vector<std::string> found;
    if (!layout.empty() && !Layout::instantiate(layout, &found)) found.push_back("does not build");
    for (const std::string& p : found) problems.push_back(who + ": " + p);
    // Made even when the layout failed above, so one kind can report both layout and part
    // problems.
    const std::unique_ptr<Node> element = factory.create(kind);
    if (!element) {
      // Only a kind with a layout is reported for a null element; one without is passed over.
      if (!layout.empty()) problems.push_back(who + ": the factory made nothing");
      continue;
    }
    for (const PartSlot* part = element->parts(); part; part = part->next()) {
      const Node* node = element->find_node(part->name());
      const std::string part_kind = factory.kind_name(part->kind());
      if (!node) {
        problems.push_back(who + ": no part named " + part->name() + " (wanted " + part_kind + ")");
      } else if (!part->fits(*node)) {
        problems.push_back(who + ": " + std::string(part->name()) + " is not a " + part_kind);
      }
    }
  }
  return problems;
}

}  // namespace eng
