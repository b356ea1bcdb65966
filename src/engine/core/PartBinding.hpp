#pragma once

#include "engine/core/Node.hpp"
#include "engine/core/Part.hpp"

namespace eng {

// A part's kind where T is complete: only the .cpp that builds an element needs it, so that the
// element's header can declare parts of kinds it only forward-declares.
template <class T>
struct PartKind {
  static const std::type_info& type() { return typeid(T); }
  static bool fits(const Node& node) { return dynamic_cast<const T*>(&node) != nullptr; }
  static void bind(PartSlot& slot, Node* node) { static_cast<Part<T>&>(slot)._node = dynamic_cast<T*>(node); }
  static constexpr typename PartSlot::Kind KIND{&type, &fits, &bind};
};

template <class T>
Part<T>::Part(Node* owner, const char* name) : PartSlot(*owner, name, PartKind<T>::KIND) {}

}  // namespace eng
