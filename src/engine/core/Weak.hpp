#pragma once

#include "engine/core/Lifetime.hpp"

namespace eng {

// A non-owning pointer that reads as null once its target is gone. T needs `lifetime()`, as Node
// and Tween have.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : _ptr(target) {  // NOLINT: converting from a raw pointer is the point
    if (target) _watch = target->lifetime().watch();
  }

  T* get() const { return _watch.alive() ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = Weak(); }

 private:
  T* _ptr = nullptr;
  LifetimeWatch _watch;
};

}  // namespace eng
