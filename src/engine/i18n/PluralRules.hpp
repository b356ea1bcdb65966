#pragma once

#include <string_view>

namespace eng {

// CLDR plural categories of whole numbers, as the suffixes of translation keys.
enum class PluralCategory { One = 0, Few = 1, Many = 2, Other = 3 };

// The category of n in the locale's language ("ru_RU" counts as "ru"). English: one for 1,
// other else. Russian: one for 1, 21, 101...; few for 2-4, 22-24...; many for 0, 5-20, 25-30...
// Languages without rules here use other.
PluralCategory plural_category(std::string_view locale, long long n);
// "_one", "_few", "_many" or "_other".
std::string_view plural_suffix(PluralCategory category);

}  // namespace eng
