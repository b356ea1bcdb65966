#pragma once
#include <string>

namespace eng {

// The text an element shows: its key's text while it has a key, else its own text. The lookup
// runs again only when the key or the language changes, so an unchanged element costs nothing.
class KeyedText {
 public:
  const std::string& shown(const std::string& text, const std::string& key) const;

 private:
  mutable std::string _shown;
  mutable std::string _key;
  mutable unsigned _generation = 0;
};

}  // namespace eng
