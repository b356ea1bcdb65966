#include "engine/core/ElementFactory.hpp"

namespace eng {

ElementFactory& ElementFactory::global() {
  static ElementFactory factory;
  return factory;
}

void ElementFactory::register_kind(std::string_view kind, Maker make) {
  if (!make) return;
  Entry entry;
  entry.make = std::move(make);
  _kinds[std::string(kind)] = std::move(entry);
}

bool ElementFactory::has_kind(std::string_view kind) const { return _kinds.find(kind) != _kinds.end(); }

std::unique_ptr<Node> ElementFactory::create(std::string_view kind) const {
  auto it = _kinds.find(kind);
  return it == _kinds.end() ? nullptr : it->second.make();
}

std::vector<std::string> ElementFactory::kinds() const {
  std::vector<std::string> out;
  out.reserve(_kinds.size());
  for (const auto& [kind, entry] : _kinds) out.push_back(kind);
  return out;
}

bool ElementFactory::is_kind(const Node& node, std::string_view kind) const {
  auto it = _kinds.find(kind);
  return it != _kinds.end() && it->second.is_kind && it->second.is_kind(node);
}

std::string ElementFactory::layout_of(std::string_view kind) const {
  auto it = _kinds.find(kind);
  return it == _kinds.end() ? std::string() : it->second.layout;
}

std::vector<Part> ElementFactory::parts_of(std::string_view kind) const {
  auto it = _kinds.find(kind);
  return it == _kinds.end() ? std::vector<Part>() : it->second.parts;
}

bool ElementFactory::is_whole(const Node& node, std::string_view kind) const {
  auto it = _kinds.find(kind);
  if (it == _kinds.end()) return true;
  for (const Part& part : it->second.parts) {
    const Node* found = node.find_node(part.name);
    if (!found || !is_kind(*found, part.kind) || !is_whole(*found, part.kind)) return false;
  }
  return true;
}

}  // namespace eng
