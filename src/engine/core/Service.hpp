#pragma once

namespace eng {

// The one live object of a kind that the whole program reaches (a service that exists for the
// run): it is reachable through instance() while it lives, the latest one made winning. Null
// before the first is made and after it is gone, so callers that may run without it check.
template <class T>
class Service {
 public:
  // The cast waits until someone asks: while the service is still being built its own part of it
  // does not exist yet, and treating it as a T then is undefined.
  static T* instance() { return static_cast<T*>(s_instance); }

  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

 protected:
  Service() { s_instance = this; }
  ~Service() {
    if (s_instance == this) s_instance = nullptr;
  }

 private:
  static inline Service* s_instance = nullptr;
};

}  // namespace eng
