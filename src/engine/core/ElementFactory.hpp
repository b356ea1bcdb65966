#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Node.hpp"

namespace eng {

// One named part of an element's layout and the registered kind it must be (or derive from).
struct Part {
  const char* name;
  const char* kind;
};

// Element templates by kind: each kind's maker builds a fresh sub-tree on every create(), so
// layouts can instantiate the same element any number of times.
class ElementFactory {
 public:
  using Maker = std::function<std::unique_ptr<Node>()>;
  using KindTest = bool (*)(const Node&);

  // The registry layouts use unless given another.
  static ElementFactory& global();

  // Registers T under T::KIND, with T::LAYOUT and T::PARTS when it has them. The one way an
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
    if constexpr (requires { T::PARTS; }) entry.parts.assign(std::begin(T::PARTS), std::end(T::PARTS));
    _kinds[std::string(kind)] = std::move(entry);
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
  // The layout file and parts a kind declared through add<T>(); empty otherwise.
  std::string layout_of(std::string_view kind) const;
  std::vector<Part> parts_of(std::string_view kind) const;
  // Whether `node`, an element of the kind, holds every part the kind declares, each of its kind
  // and whole itself, all the way down. An element that is not whole stays inert (its set-up
  // returns at once) rather than reach for a part that is not there.
  bool is_whole(const Node& node, std::string_view kind) const;

 private:
  struct Entry {
    Maker make;
    KindTest is_kind = nullptr;
    std::string layout;
    std::vector<Part> parts;
  };
  std::map<std::string, Entry, std::less<>> _kinds;
};

}  // namespace eng
