#pragma once

#include <cstdint>

namespace eng {

namespace detail {
// Shared by a Lifetime and the watches on it; freed when both sides are gone.
struct LifeBlock {
  bool alive = true;
  std::uint32_t watchers = 0;
};
}  // namespace detail

class LifetimeWatch;

// A token that ends with its holder. Others keep a LifetimeWatch on it to learn, without owning
// anything, whether the holder still exists: signal connections, tasks and weak pointers do.
// Single-threaded by design, so no atomics. A copy is a new holder with its own, fresh token.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  ~Lifetime() { end(); }

  // A watch that turns dead when this token ends.
  LifetimeWatch watch() const;
  // Ends every watch taken so far, as if the holder had died; later watches are fresh.
  void reset() { end(); }

 private:
  void end();
  mutable detail::LifeBlock* _block = nullptr;
};

// A weak view on a Lifetime. An empty watch (default-constructed) is never alive.
class LifetimeWatch {
 public:
  LifetimeWatch() = default;
  explicit LifetimeWatch(detail::LifeBlock* block) : _block(block) {
    if (_block) ++_block->watchers;
  }
  LifetimeWatch(const LifetimeWatch& o) : LifetimeWatch(o._block) {}
  LifetimeWatch(LifetimeWatch&& o) noexcept : _block(o._block) { o._block = nullptr; }
  LifetimeWatch& operator=(LifetimeWatch o) noexcept {
    detail::LifeBlock* tmp = _block;
    _block = o._block;
    o._block = tmp;
    return *this;
  }
  ~LifetimeWatch() { release(); }

  bool alive() const { return _block && _block->alive; }
  bool empty() const { return _block == nullptr; }
  // Watches on the same token compare equal.
  bool same_as(const LifetimeWatch& o) const { return _block == o._block; }

 private:
  void release() {
    if (_block && --_block->watchers == 0 && !_block->alive) delete _block;
    _block = nullptr;
  }
  detail::LifeBlock* _block = nullptr;
};

inline LifetimeWatch Lifetime::watch() const {
  if (!_block) _block = new detail::LifeBlock{};
  return LifetimeWatch(_block);
}

inline void Lifetime::end() {
  if (!_block) return;
  _block->alive = false;
  if (_block->watchers == 0) delete _block;
  _block = nullptr;
}

}  // namespace eng
