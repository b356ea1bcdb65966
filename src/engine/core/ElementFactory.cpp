#include "engine/core/ElementFactory.hpp"

namespace eng {

ElementFactory& ElementFactory::global() {
  static ElementFactory factory;
  return factory;
}

void ElementFactory::register_kind(std::string_view kind, Maker make) {
  if (make) _makers[std::string(kind)] = std::move(make);
}

bool ElementFactory::has_kind(std::string_view kind) const { return _makers.find(kind) != _makers.end(); }

std::unique_ptr<Node> ElementFactory::create(std::string_view kind) const {
  auto it = _makers.find(kind);
  return it == _makers.end() ? nullptr : it->second();
}

std::vector<std::string> ElementFactory::kinds() const {
  std::vector<std::string> out;
  out.reserve(_makers.size());
  for (const auto& [kind, make] : _makers) out.push_back(kind);
  return out;
}

}  // namespace eng
