#pragma once

#include <typeinfo>

namespace eng {

class Node;

// One named part of an element's own layout: a slot the element looks up once, by name, and that
// must be of one kind. The element declares the part once, as a member, and the part joins the
// element's list as it is built; the lookup (Node::take_parts) and the layout check read that list.
class PartSlot {
 public:
  PartSlot(const PartSlot&) = delete;
  PartSlot& operator=(const PartSlot&) = delete;

  const char* name() const { return _name; }
  // The kind the part must be (or derive from), and whether a node is of it.
  const std::type_info& kind() const { return _kind->type(); }
  bool fits(const Node& node) const { return _kind->fits(node); }
  // The element's next part, in the order the members are declared; null after the last.
  const PartSlot* next() const { return _next; }

  // What a part needs to know about its kind, made where the kind is a complete type.
  struct Kind {
    const std::type_info& (*type)();
    bool (*fits)(const Node&);
    void (*bind)(PartSlot&, Node*);
  };

 protected:
  PartSlot(Node& owner, const char* name, const Kind& kind);
  ~PartSlot() = default;

 private:
  friend class Node;

  const char* _name;
  const Kind* _kind;
  PartSlot* _next = nullptr;
};

// A part of kind T, declared in the element's class as
//   eng::Part<eng::TextureButton> _button{this, "BellButton"};
// and used as a T*: null until the element's ready() has taken its parts. The header may name T
// by a forward declaration; the constructor lives in engine/core/PartBinding.hpp, which the .cpp
// that builds the element includes.
template <class T>
class Part final : public PartSlot {
 public:
  Part(Node* owner, const char* name);

  T* get() const { return _node; }
  T* operator->() const { return _node; }
  T& operator*() const { return *_node; }
  operator T*() const { return _node; }

 private:
  template <class U>
  friend struct PartKind;
  T* _node = nullptr;
};

}  // namespace eng
