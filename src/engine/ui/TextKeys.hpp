#pragma once
#include <functional>
#include <string>

namespace eng {

// How elements turn a text key from a layout into the text shown. The translation service
// installs the lookup and calls changed() when the language switches; until then a key shows as
// itself.
class TextKeys {
 public:
  static void set_lookup(std::function<std::string(const std::string&)> lookup);
  static std::string lookup(const std::string& key);
  // Tells every element showing a key to look it up again.
  static void changed();
  // Rises with every changed() and set_lookup(); elements compare it to their last lookup.
  static unsigned generation();
};

}  // namespace eng
