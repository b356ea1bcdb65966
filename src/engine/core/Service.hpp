#pragma once

namespace eng {

// The one live object of a kind that the whole program reaches (a service that exists for the
// run): it is reachable through instance() while it lives, the latest one made winning. Null
// before the first is made and after it is gone, so callers that may run without it check.
template <class T>
class Service {
 public:
  static T* instance() { return s_instance; }

  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

 protected:
  Service() { s_instance = static_cast<T*>(this); }
  ~Service() {
    if (s_instance == static_cast<T*>(this)) s_instance = nullptr;
  }

 private:
  static inline T* s_instance = nullptr;
};

}  // namespace eng
