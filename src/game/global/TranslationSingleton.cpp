/*
 * Loads the text table into one translator, makes it the current one for the program and keeps the
 * chosen language in step with the settings. The constructor prepares the default locale, ready()
 * replaces it with the saved or system language, and a return of focus reads the saved index
 * again. Both later paths end in set_locale, which refreshes the translator and its dependents
 * before the signal goes out. The static lookups read the current translator, not this node.
 */
#include "game/global/TranslationSingleton.hpp"

#include <string>

#include "engine/core/SceneTree.hpp"
#include "engine/platform/BrowserPage.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/TextKeys.hpp"
#include "game/common/CommonUtils.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"

namespace game {

namespace {


// Handles ASCII letters alone, so the result does not depend on the C locale and other bytes pass
// through unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lower_case(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out += lower(c);
  return out;
}

}  // namespace

TranslationSingleton::TranslationSingleton(const std::string& table_path)
    : eng::Node("TranslationSingleton") {
  _translator.load_csv_file(table_path);
  _translator.set_locale(_chosen_locale);
  _translator.make_current();
  // Texts that layouts place on elements follow the language through this lookup.
  eng::TextKeys::set_lookup([](const std::string& key) { return eng::tr(key); });
}

TranslationSingleton::~TranslationSingleton() {
  // The lookup is shared by the whole program, so destroying an instance that is not the
  // registered one must leave it in place.
  if (instance() != this) return;
  eng::TextKeys::set_lookup(nullptr);
}

// The comparison is exact: "ru" gives 1, but "RU" gives NO_INDEX, so callers lower-case first.
int TranslationSingleton::index_of_locale(std::string_view locale) {
  for (std::size_t i = 0; i < LOCALES.size(); ++i) {
    if (locale == LOCALES[i]) return static_cast<int>(i);
  }
  return CommonUtils::NO_INDEX;
}

std::string TranslationSingleton::language_of(std::string_view locale) {
  std::size_t end = 0;
  while (end < locale.size() && is_letter(locale[end])) ++end;
  return lower_case(locale.substr(0, end));
}

std::string TranslationSingleton::choose_locale(int saved_index, std::string_view platform_locale) {
  // An index outside LOCALES counts as no saved choice. Index 1 gives "ru" whatever the platform
  // says; -1 with "ru_RU.UTF-8" also gives "ru", while -1 with "pt-BR" yields "pt", which is not
  // listed, and falls back to "en".
  if (saved_index >= 0 && static_cast<std::size_t>(saved_index) < LOCALES.size()) {
    return LOCALES[static_cast<std::size_t>(saved_index)];
  }
  std::string candidate = language_of(platform_locale);
  if (index_of_locale(candidate) == CommonUtils::NO_INDEX) return LOCALE_DEFAULT;
  return candidate;
}

void TranslationSingleton::ready() {
  ConfigStorage::init_config_file_if_need();
  // set_locale also saves, so a language taken from the system becomes the saved choice for later
  // runs.
  set_locale(choose_locale(ConfigStorage::load_locale_index(), eng::System::os_locale()));
  tree()->focus_changed.connect(this, &TranslationSingleton::_on_focus_changed);
}

void TranslationSingleton::_on_focus_changed(bool focused) {
  // Another instance of the game on the same settings may have switched the language meanwhile.
  if (!focused) return;
  const int saved = ConfigStorage::load_locale_index();
  if (saved < 0 || static_cast<std::size_t>(saved) >= LOCALES.size()) return;
  if (_chosen_locale != LOCALES[static_cast<std::size_t>(saved)]) set_locale(LOCALES[static_cast<std::size_t>(saved)]);
}

void TranslationSingleton::set_locale(std::string_view locale) {
  // The region is not cut off here: "RU" is accepted, but "ru_RU" becomes "ru_ru" and is ignored.
  const std::string wanted = lower_case(locale);
  const int index = index_of_locale(wanted);
  if (index == CommonUtils::NO_INDEX) return;
  // The translator must switch first, because the layout refresh and the link caption below both
  // look up their texts through it.
  _translator.set_locale(wanted);
  _translator.make_current();
  eng::TextKeys::changed();
  // The page offers a blocked link with words of its own; they follow the game's language.
  eng::BrowserPage::set_link_caption(tr(STR_OPEN_LINK));
  ConfigStorage::save_locale_index(index);
  _assign_chosen_locale(wanted);
}

void TranslationSingleton::_assign_chosen_locale(const std::string& locale) {
  if (locale == _chosen_locale) return;
  on_language_changed.emit(locale);
  _chosen_locale = locale;
}

std::string TranslationSingleton::tr(std::string_view key) { return eng::tr(key); }

std::string TranslationSingleton::tr_value(std::string_view key, std::string_view value) {
  return eng::Translator::format(tr(key), CommonUtils::TR_VALUE, value);
}

std::string TranslationSingleton::tr_count(std::string_view key, long long n) {
  const eng::Translator* translator = eng::Translator::current();
  // Without a current translator the bare key is used, and any "{value}" in it is still filled in.
  std::string text = translator ? translator->tr_plural(key, n) : std::string(key);
  return eng::Translator::format(text, CommonUtils::TR_VALUE, std::to_string(n));
}

}  // namespace game
