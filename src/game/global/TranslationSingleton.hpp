#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Node.hpp"
#include "engine/core/Service.hpp"
#include "engine/core/Signal.hpp"
#include "engine/i18n/Translator.hpp"

namespace game {

// The language service: lives for the whole run. Its set-up (when it enters the tree) makes sure
// the settings file exists and picks the language: the saved choice, else the system's language
// when the game has it, else English. Every text the player reads is looked up through it.
//
// The texts live in TABLE, one row per key and one column per language. A key is written out
// whole wherever the code or a layout uses it ("str_ui_result_day", never glued from pieces), so
// the tests can find every key and fail when one lacks a text. A text that shows a count has
// plural rows beside its plain one (key_one, key_few, key_many, key_other; English needs only
// _one and _other) and is shown with tr_count.
class TranslationSingleton : public eng::Node, public eng::Service<TranslationSingleton> {
 public:
  static constexpr const char* LOCALE_EN = "en";
  static constexpr const char* LOCALE_RU = "ru";
  // The order is part of the settings file: "locale_index" is a position in this list.
  static constexpr std::array<const char*, 2> LOCALES = {LOCALE_EN, LOCALE_RU};
  static constexpr const char* LOCALE_DEFAULT = LOCALE_EN;
  // The table of every text, under the asset folder: a "key,en,ru" sheet.
  static constexpr const char* TABLE = "global/translations.csv";
  // The caption of an address the browser would not open as a tab.
  static constexpr const char* STR_OPEN_LINK = "str_ui_open_link";

  // table_path: the file of TABLE. A table that cannot be read leaves every key showing as
  // itself; the game still runs.
  explicit TranslationSingleton(const std::string& table_path);
  ~TranslationSingleton() override;

  // Switches to a language of LOCALES (any letter case) and saves the choice; anything else is
  // ignored. Listeners of on_language_changed already get texts in the new language.
  void set_locale(std::string_view locale);
  // The language in use; "en" before set-up. During on_language_changed it is still the old one.
  const std::string& chosen_locale() const { return _chosen_locale; }
  // Raised on every real change of language, with the new one, before chosen_locale changes.
  eng::Signal<const std::string&> on_language_changed;

  // Position of the language in LOCALES, or NO_INDEX of CommonUtils.
  static int index_of_locale(std::string_view locale);
  // The language part of a locale text, lower-cased: the leading letters up to the first
  // "_", "-", "." or "@" ("ru_RU.UTF-8" -> "ru", "pt-BR" -> "pt", "C" -> "c", "" -> "").
  static std::string language_of(std::string_view locale);
  // The language that set-up settles on for a saved index and the platform's locale text.
  static std::string choose_locale(int saved_index, std::string_view platform_locale);

  // The key's text in the language in use; the key itself when it has none.
  static std::string tr(std::string_view key);
  // The same with every "{value}" replaced by value.
  static std::string tr_value(std::string_view key, std::string_view value);
  // For a count: the plural form of the key that fits n in the language in use (key + "_one",
  // "_few", "_many", "_other"; the plain key when it has no forms), with "{value}" replaced by n.
  static std::string tr_count(std::string_view key, long long n);

 protected:
  void ready() override;

 private:
  // Stores the language, raising on_language_changed first when it differs.
  void _assign_chosen_locale(const std::string& locale);
  // On gaining focus: takes up a language saved meanwhile by another instance of the game.
  void _on_focus_changed(bool focused);

  eng::Translator _translator;
  std::string _chosen_locale = LOCALE_DEFAULT;
};

}  // namespace game
