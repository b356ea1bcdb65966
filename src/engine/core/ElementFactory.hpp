#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Node.hpp"

namespace eng {

// Element templates by kind: each kind's maker builds a fresh sub-tree on every create(), so
// layouts can instantiate the same element any number of times.
class ElementFactory {
 public:
  using Maker = std::function<std::unique_ptr<Node>()>;
  using KindTest = bool (*)(const Node&);

  // The registry layouts use unless given another.
  static ElementFactory& global();

  // Registers T under T::KIND, with T::LAYOUT when it has one. The one way an
  // element kind joins the registry.
  template <class T>
  void add() {
    add<T>(T::KIND);
  }
  // The same under a name of the caller's: the engine's own kinds, which carry no KIND so that a
  // class deriving from one cannot register under its base's name by mistake.
  template <class T>
  void add(std::string_view kind) {
    Entry entry;
    entry.make = [] { return std::unique_ptr<Node>(std::make_unique<T>()); };
    entry.is_kind = [](const Node& n) {
      if constexpr (std::is_base_of_v<T, Node>) {
        return true;
      } else {
        return dynamic_cast<const T*>(&n) != nullptr;
      }
    };
    if constexpr (requires { T::LAYOUT; }) entry.layout = T::LAYOUT;
    _kinds[std::string(kind)] = std::move(entry);
    _names.emplace(std::type_index(typeid(T)), std::string(kind));
  }
  // Adds or replaces a kind made by a function of the caller's (stand-ins in tests, screens that
  // need arguments).
  void register_kind(std::string_view kind, Maker make);
  bool has_kind(std::string_view kind) const;
  // A new element of the kind, null for an unknown kind (or a maker that gave nothing).
  std::unique_ptr<Node> create(std::string_view kind) const;
  std::vector<std::string> kinds() const;

  // Whether `node` is of the registered kind (or derives from it); false for a kind registered
  // without add<T>() or unknown.
  bool is_kind(const Node& node, std::string_view kind) const;
  // Whether the kind was registered through add<T>(): a class that may declare a layout and parts.
  bool is_class(std::string_view kind) const;
  // The layout file a kind declared through add<T>(); empty otherwise.
  std::string layout_of(std::string_view kind) const;
  // The name the class was first registered under with add<T>(), for messages; the compiler's
  // name of the type when it was never registered.
  std::string kind_name(const std::type_info& type) const;

 private:
  struct Entry {
    Maker make;
    KindTest is_kind = nullptr;
    std::string layout;
  };
  std::map<std::string, Entry, std::less<>> _kinds;
  std::map<std::type_index, std::string> _names;
};

}  // namespace eng
