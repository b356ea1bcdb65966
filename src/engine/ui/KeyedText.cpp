/*
 * Picks an element's own text or its key's stored translation.
 */
#include "engine/ui/KeyedText.hpp"

#include "engine/ui/TextKeys.hpp"

namespace eng {

const std::string& KeyedText::shown(const std::string& text, const std::string& key) const {
  if (key.empty()) return text;
  // The stored key starts empty, so the first keyed call always looks the text up.
  if (_key != key || _generation != TextKeys::generation()) {
    _shown = TextKeys::lookup(key);
    _key = key;
    _generation = TextKeys::generation();
  }
  return _shown;
}

}  // namespace eng
