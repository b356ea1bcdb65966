/*
 * Picks the plural category of a whole number from the language part of a locale, and maps
 * categories to key suffixes. The rules look at the last digits of the magnitude, so -1 counts
 * like 1.
 */
#include "engine/i18n/PluralRules.hpp"

namespace eng {

PluralCategory plural_category(std::string_view locale, long long n) {
  // Without a separator the find gives npos, and the whole locale is the language.
  std::string_view lang = locale.substr(0, locale.find_first_of("_-"));
  // Magnitude only; the unsigned form keeps the lowest value well defined.
  unsigned long long v = n < 0 ? 0ull - static_cast<unsigned long long>(n)
                               : static_cast<unsigned long long>(n);
  if (lang == "en") return v == 1 ? PluralCategory::One : PluralCategory::Other;
  if (lang == "ru") {
    unsigned long long mod10 = v % 10;
    unsigned long long mod100 = v % 100;
    if (mod10 == 1 && mod100 != 11) return PluralCategory::One;
    // 22 and 104 are few, while 12 and 112 fall through to many.
    if (mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14)) return PluralCategory::Few;
    return PluralCategory::Many;
  }
  return PluralCategory::Other;
}

std::string_view plural_suffix(PluralCategory category) {
  switch (category) {
    case PluralCategory::One: return "_one";
    case PluralCategory::Few: return "_few";
    case PluralCategory::Many: return "_many";
    case PluralCategory::Other: return "_other";
  }
  return "_other";
}

}  // namespace eng
