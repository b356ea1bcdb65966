#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.hpp"

namespace eng {

// Element templates by kind: each kind's maker builds a fresh sub-tree on every create(), so
// layouts can instantiate the same element any number of times.
class ElementFactory {
 public:
  using Maker = std::function<std::unique_ptr<Node>()>;

  // The registry layouts use unless given another.
  static ElementFactory& global();

  // Adds or replaces a kind.
  void register_kind(std::string_view kind, Maker make);
  bool has_kind(std::string_view kind) const;
  // A new element of the kind, null for an unknown kind (or a maker that gave nothing).
  std::unique_ptr<Node> create(std::string_view kind) const;
  std::vector<std::string> kinds() const;

 private:
  std::map<std::string, Maker, std::less<>> _makers;
};

}  // namespace eng
