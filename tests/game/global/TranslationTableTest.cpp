/*
 * Checks the game's translation table against the locales TranslationSingleton lists, the plural
 * rules and the keys found in the source tree. Some checks read the CSV as plain rows, which keeps
 * repeated keys and blank cells visible, while others ask eng::Translator for a text by key and
 * locale. forms_needed and plural_base together tell a plural form that a language never picks
 * from a text that is simply absent. The table tests load the file afresh and share only
 * constants, so they can run in any order. The search for used keys rests on
 * scan_translation_keys, which the last test checks on short inline sources.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/i18n/CsvTable.hpp"
#include "engine/i18n/PluralRules.hpp"
#include "engine/i18n/Translator.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "TranslationKeyScan.hpp"

using game::TranslationSingleton;
using testing_support::scan_translation_keys;

namespace {

const std::string SOURCE_ROOT = std::string(TM_TEST_SOURCE_DIR) + "/src";
// Must stay below SOURCE_ROOT: globals in one file are initialised in the order they are defined,
// and this one reads the other.
const std::string TABLE_PATH = SOURCE_ROOT + "/game/" + TranslationSingleton::TABLE;

// Binary mode hands over the bytes unchanged. A path that cannot be opened gives an empty string,
// not an error.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Row {
  std::string key;
  std::map<std::string, std::string> texts;  // by locale
};

// The table as a translator sees it, rows in file order.
std::vector<Row> table_rows() {
  std::optional<std::vector<eng::CsvTable::Row>> rows = eng::CsvTable::parse(read_file(TABLE_PATH));
  // A failed parse looks like a table without rows, so a caller must check for emptiness or its
  // loops pass without testing anything.
  if (!rows || rows->empty()) return {};
  std::vector<Row> out;
  const eng::CsvTable::Row& header = rows->front();
  for (std::size_t r = 1; r < rows->size(); ++r) {
    Row row;
    row.key = (*rows)[r].empty() ? "" : (*rows)[r][0];
    for (std::size_t c = 1; c < header.size(); ++c) {
      // A short row is padded: with three header cells and a row of two, the last locale gets an
      // empty text. Cells beyond the header are dropped.
      row.texts[header[c]] = c < (*rows)[r].size() ? (*rows)[r][c] : "";
    }
    out.push_back(row);
  }
  return out;
}

const std::vector<std::string> PLURAL_SUFFIXES = {"_one", "_few", "_many", "_other"};

// The plural forms a language needs for whole numbers, by its rules.
std::set<std::string> forms_needed(const std::string& locale) {
  std::set<std::string> out;
  // Collects the suffixes picked for 0 to 999; a form used only outside that range would not be in
  // the set.
  for (long long n = 0; n < 1000; ++n) {
    out.insert(std::string(eng::plural_suffix(eng::plural_category(locale, n))));
  }
  return out;
}

// The base of a plural form ("str_x_few" -> "str_x") when the table has that family.
std::optional<std::string> plural_base(const std::string& key, const std::set<std::string>& keys) {
  for (const std::string& suffix : PLURAL_SUFFIXES) {
    // Strictly longer, so the base is never empty and the subtraction cannot wrap around.
    if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
      std::string base = key.substr(0, key.size() - suffix.size());
      // Keeps an ordinary key out of the plural rules: "str_how_many" has no base unless
      // "str_how_other" or "str_how_one" is listed too. A listed key that itself ends in "_one" or
      // "_other" meets this test on its own.
      if (keys.count(base + "_other") || keys.count(base + "_one")) return base;
    }
  }
  return std::nullopt;
}

bool has_cyrillic(const std::string& text) {
  // U+0400..U+04FF are two-byte sequences starting 0xD0..0xD3.
  for (unsigned char c : text) {
    // The loop variable is unsigned because a signed char would hold these bytes as negative
    // numbers and never match. UTF-8 continuation bytes are 0x80..0xBF, so they cannot be taken
    // for a lead byte.
    if (c >= 0xD0 && c <= 0xD3) return true;
  }
  return false;
}

std::vector<std::string> placeholders(const std::string& text) {
  std::vector<std::string> out;
  // An unclosed brace yields the rest of the text, so "{value} of {max" gives "{value}" and
  // "{max", and the second then fails the comparison with "{value}".
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    std::size_t close = text.find('}', open);
    out.push_back(close == std::string::npos ? text.substr(open) : text.substr(open, close - open + 1));
  }
  // Sorted because languages may order their placeholders differently; repeats stay, so their
  // number must agree too.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(TranslationTable, HasOneColumnPerLanguageOfTheGame) {
  std::optional<std::vector<eng::CsvTable::Row>> rows = eng::CsvTable::parse(read_file(TABLE_PATH));
  ASSERT_TRUE(rows.has_value()) << TABLE_PATH;
  ASSERT_FALSE(rows->empty());
  std::vector<std::string> expected = {"key"};
  for (const char* locale : TranslationSingleton::LOCALES) expected.emplace_back(locale);
  EXPECT_EQ(rows->front(), expected);

  eng::Translator translator;
  EXPECT_TRUE(translator.load_csv_file(TABLE_PATH));
  EXPECT_GT(translator.keys().size(), 100u);
}

TEST(TranslationTable, EveryRowIsAWellFormedKeyWithTextsATranslatorCanTrust) {
  const std::vector<Row> rows = table_rows();
  ASSERT_FALSE(rows.empty());
  std::set<std::string> keys;
  for (const Row& row : rows) {
    EXPECT_TRUE(testing_support::is_whole_key(row.key)) << "malformed key \"" << row.key << "\"";
    EXPECT_TRUE(keys.insert(row.key).second) << "key listed twice: " << row.key;
  }
  // Needs a second pass because plural_base looks for related keys anywhere in the table:
  // "str_x_few" may stand above "str_x_other".
  for (const Row& row : rows) {
    const std::optional<std::string> base = plural_base(row.key, keys);
    for (const auto& [locale, text] : row.texts) {
      const std::string where = row.key + " [" + locale + "]";
      if (text.empty()) {
        // Only a plural form that the language's rules never pick may stay empty.
        const bool unused_form = base && !forms_needed(locale).count(row.key.substr(base->size()));
        EXPECT_TRUE(unused_form) << where << " has no text";
        // The checks below call front() and back(), which are undefined on an empty string.
        continue;
      }
      EXPECT_TRUE(text.front() != ' ' && text.back() != ' ') << where << " has a stray space";
      // Each column in its own script: a text pasted into the wrong column shows here.
      EXPECT_EQ(has_cyrillic(text), locale == TranslationSingleton::LOCALE_RU) << where << ": " << text;
      for (const std::string& p : placeholders(text)) {
        EXPECT_EQ(p, "{value}") << where << " has an unknown placeholder";
      }
      // This holds for every form, the singular included: "One day" under a "_one" key would fail.
      EXPECT_TRUE(!base || text.find("{value}") != std::string::npos) << where << " does not show its number";
    }
    // Every language fills in the same blanks.
    std::optional<std::vector<std::string>> first;
    for (const auto& [locale, text] : row.texts) {
      if (text.empty()) continue;
      if (!first) first = placeholders(text);
      EXPECT_EQ(placeholders(text), *first) << row.key << " [" << locale << "]";
    }
  }
}

// Starts from the families and asks for each needed form, so it also notices a form whose row is
// absent, which a walk over the existing rows cannot see.
TEST(TranslationTable, PluralFamiliesHaveEveryFormEachLanguageNeeds) {
  const std::vector<Row> rows = table_rows();
  std::set<std::string> keys;
  for (const Row& row : rows) keys.insert(row.key);
  eng::Translator translator;
  ASSERT_TRUE(translator.load_csv_file(TABLE_PATH));
  std::set<std::string> bases;
  for (const std::string& key : keys) {
    if (std::optional<std::string> base = plural_base(key, keys)) bases.insert(*base);
  }
  EXPECT_FALSE(bases.empty()) << "counts are shown with plural forms";
  for (const std::string& base : bases) {
    for (const char* locale : TranslationSingleton::LOCALES) {
      for (const std::string& suffix : forms_needed(locale)) {
        EXPECT_TRUE(translator.has_text(base + suffix, locale)) << base + suffix << " [" << locale << "]";
      }
    }
  }
}

// Any literal "str_..." in the game's code or layouts must have a text in every language, so a
// key added anywhere later is caught here.
TEST(TranslationTable, EveryKeyTheGameUsesHasATextInEveryLanguage) {
  eng::Translator translator;
  ASSERT_TRUE(translator.load_csv_file(TABLE_PATH));
  auto translated = [&](const std::string& key, const char* locale) {
    if (translator.has_text(key, locale)) return true;
    // A count's key: its plural forms carry the texts.
    for (const std::string& suffix : forms_needed(locale)) {
      if (!translator.has_text(key + suffix, locale)) return false;
    }
    // Reached only after at least one form was looked up, since forms_needed never returns an
    // empty set.
    return true;
  };

  std::size_t files = 0;
  std::set<std::string> used;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SOURCE_ROOT)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h" && ext != ".json")) {
      continue;
    }
    ++files;
    const testing_support::KeyScan scan = scan_translation_keys(read_file(entry.path()));
    const std::string where = std::filesystem::relative(entry.path(), SOURCE_ROOT).string();
    for (const std::string& fragment : scan.fragments) {
      ADD_FAILURE() << where << ": \"" << fragment
                    << "\" looks like part of a key; write each key out whole so it can be checked";
    }
    for (const std::string& key : scan.keys) {
      used.insert(key);
      for (const char* locale : TranslationSingleton::LOCALES) {
        EXPECT_TRUE(translated(key, locale)) << where << ": " << key << " has no text in " << locale;
      }
    }
  }
  // Guards against a walk that found next to nothing, where the loop above would pass without
  // checking much.
  EXPECT_GT(files, 20u);
  // The scan must see the keys it is known to find, or it proves nothing.
  for (const char* known : {"str_name_female_sophia", "str_letter_tutorial_title"}) {
    EXPECT_TRUE(used.count(known)) << known;
  }
}

TEST(TranslationKeyScan, FindsWholeKeysAndFlagsGluedOnes) {
  struct Case {
    const char* source;
    std::vector<std::string> keys;
    std::vector<std::string> fragments;
  };
  // Each source lists the whole keys and the fragments expected from it, in order. Only literals
  // that begin with the prefix count, the bare "str_" belongs to neither list, and a literal left
  // open still gives its text up to the line break.
  const std::vector<Case> cases = {
      {R"(label->set_text(tr("str_ui_result_day"));)", {"str_ui_result_day"}, {}},
      {R"({"text": "str_ui_menu_story", "name": "StoryModeButton"})", {"str_ui_menu_story"}, {}},
      {R"(a("str_a1"), b("str_b_2"))", {"str_a1", "str_b_2"}, {}},
      {R"(std::string key = "str_letter_" + std::to_string(day) + "_title";)", {}, {"str_letter_"}},
      {R"(snprintf(buf, n, "str_letter_%d_title", day);)", {}, {"str_letter_%d_title"}},
      {R"(tr("str_UI_Title"))", {}, {"str_UI_Title"}},
      {R"(if (key.rfind("str_", 0) == 0) {})", {}, {}},
      {R"(const char* s = "not a str_key"; // str_ui_in_comment)", {}, {}},
      {R"(x = "say \"str_quoted\"";)", {}, {}},
      {"unterminated(\"str_ui_x\n", {"str_ui_x"}, {}},
  };
  for (const Case& c : cases) {
    const testing_support::KeyScan scan = scan_translation_keys(c.source);
    EXPECT_EQ(scan.keys, c.keys) << c.source;
    EXPECT_EQ(scan.fragments, c.fragments) << c.source;
  }
}

}  // namespace
