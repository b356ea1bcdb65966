/*
 * Keeps kinds in one sorted map and class names in a second keyed by C++ type; unknown kinds give
 * null, false or empty.
 */
#include "engine/core/ElementFactory.hpp"

namespace eng {

ElementFactory& ElementFactory::global() {
  static ElementFactory factory;
  return factory;
}

// The new entry has no class test or layout, so replacing a kind that add<T>() registered turns
// is_class() false for it, while its name in _names stays.
void ElementFactory::register_kind(std::string_view kind, Maker make) {
  // An empty maker leaves any earlier entry in place; create() calls make without checking it.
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
  // The test is null for kinds from register_kind(), hence the check before the call.
  return it != _kinds.end() && it->second.is_kind && it->second.is_kind(node);
}

bool ElementFactory::is_class(std::string_view kind) const {
  auto it = _kinds.find(kind);
  return it != _kinds.end() && it->second.is_kind;
}

std::string ElementFactory::layout_of(std::string_view kind) const {
  auto it = _kinds.find(kind);
  return it == _kinds.end() ? std::string() : it->second.layout;
}

std::string ElementFactory::kind_name(const std::type_info& type) const {
  auto it = _names.find(std::type_index(type));
  return it == _names.end() ? std::string(type.name()) : it->second;
}

}  // namespace eng
