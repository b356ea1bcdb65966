#include "engine/core/Part.hpp"

#include "engine/core/Node.hpp"

namespace eng {

PartSlot::PartSlot(Node& owner, const char* name, const Kind& kind) : _name(name), _kind(&kind) {
  // Members are built in declaration order, so the list keeps that order: a check reports the
  // first missing part as the class lists it.
  PartSlot** end = &owner._parts;
  while (*end) end = &(*end)->_next;
  *end = this;
}

}  // namespace eng
