/*
 * Checks translation from the CSV text up: splitting it into rows, loading it as keys with a
 * column per locale, then looking up plain and plural texts. Lookups depend on the locale set
 * last, so the table-driven tests set it before each one. Most tests use their own translator,
 * while the free lookup function goes through a current one shared by the whole program, which
 * must be gone again when its test ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/i18n/CsvTable.hpp"
#include "engine/i18n/PluralRules.hpp"
#include "engine/i18n/Translator.hpp"

using eng::CsvTable;
using eng::PluralCategory;
using eng::Translator;

namespace {

// As a spreadsheet saves it: BOM, CRLF, quoted commas, quotes and line breaks.
const char* TABLE =
    "\xEF\xBB\xBFkey,en,ru\r\n"
    "str_ui_play,Play,Играть\r\n"
    "str_ui_quote,\"Say \"\"hi\"\", then go\",\"Скажи \"\"привет\"\"\"\r\n"
    "str_ui_two_lines,\"one\r\ntwo\",\"раз\nдва\"\r\n"
    "str_ui_only_en,Only English,\r\n"
    "str_ui_day,Day {value},День {value}\r\n"
    "str_ui_babies_one,{value} baby,{value} ребёнок\r\n"
    "str_ui_babies_few,,{value} ребёнка\r\n"
    "str_ui_babies_many,,{value} детей\r\n"
    "str_ui_babies_other,{value} babies,{value} детей\r\n"
    "str_ui_bare,Bare,Голый\r\n";

TEST(Translator, LooksUpTheCurrentLocaleAndFallsBackToTheKey) {
  Translator t;
  ASSERT_TRUE(t.load_csv(TABLE));
  EXPECT_EQ(t.locales(), (std::vector<std::string>{"en", "ru"}));
  // Holds without any set_locale call.
  EXPECT_EQ(t.locale(), "en");

  struct Case {
    const char* locale;
    const char* key;
    const char* text;
  };
  // Doubled quotes inside a quoted cell become one, and a line break there is kept as written,
  // CRLF included.
  const Case cases[] = {
      {"en", "str_ui_play", "Play"},
      {"ru", "str_ui_play", "Играть"},
      {"ru_RU", "str_ui_play", "Играть"},  // the language column serves its regions
      {"en", "str_ui_quote", "Say \"hi\", then go"},
      {"ru", "str_ui_quote", "Скажи \"привет\""},
      {"en", "str_ui_two_lines", "one\r\ntwo"},
      {"ru", "str_ui_only_en", "str_ui_only_en"},  // empty cell: the key shows
      {"en", "str_missing", "str_missing"},
      {"de", "str_ui_play", "str_ui_play"},  // no such column
      {"en", "", ""},
  };
  for (const Case& c : cases) {
    t.set_locale(c.locale);
    EXPECT_EQ(t.tr(c.key), c.text) << c.locale << " " << c.key;
  }
  // Tells an empty cell from a filled one, which tr() cannot, since it hands back the key for a
  // missing text.
  EXPECT_TRUE(t.has_text("str_ui_only_en", "en"));
  EXPECT_FALSE(t.has_text("str_ui_only_en", "ru"));
}

TEST(Translator, FreeLookupUsesTheCurrentTranslator) {
  EXPECT_EQ(eng::tr("str_ui_play"), "str_ui_play");
  {
    // The inner scope destroys the translator while it is current; that must reset the current
    // pointer to null, or the lookup after it would use a dead object.
    Translator t;
    ASSERT_TRUE(t.load_csv(TABLE));
    t.make_current();
    // Set after make_current(), and still seen by the free lookup: the current translator is
    // referred to, not copied.
    t.set_locale("ru");
    EXPECT_EQ(eng::tr("str_ui_play"), "Играть");
  }
  EXPECT_EQ(Translator::current(), nullptr);
  EXPECT_EQ(eng::tr("str_ui_play"), "str_ui_play");
}

TEST(Translator, PluralFormsFollowTheLanguageRules) {
  Translator t;
  ASSERT_TRUE(t.load_csv(TABLE));
  struct Case {
    const char* locale;
    long long n;
    const char* text;
  };
  // The category picks the key's suffix: 24 in Russian reads str_ui_babies_few. The sign is
  // ignored, so -3 counts like 3. The placeholder stays in the result, as filling it in is left to
  // format().
  const Case cases[] = {
      {"en", 1, "{value} baby"},      {"en", 0, "{value} babies"},   {"en", 2, "{value} babies"},
      {"en", 11, "{value} babies"},   {"ru", 1, "{value} ребёнок"},  {"ru", 21, "{value} ребёнок"},
      {"ru", 11, "{value} детей"},    {"ru", 2, "{value} ребёнка"},  {"ru", 24, "{value} ребёнка"},
      {"ru", 12, "{value} детей"},    {"ru", 5, "{value} детей"},    {"ru", 0, "{value} детей"},
      {"ru", 111, "{value} детей"},   {"ru", 101, "{value} ребёнок"}, {"ru", -3, "{value} ребёнка"},
  };
  for (const Case& c : cases) {
    t.set_locale(c.locale);
    EXPECT_EQ(t.tr_plural("str_ui_babies", c.n), c.text) << c.locale << " " << c.n;
  }
  // Missing forms: "_other", then the bare key's text, then the key itself.
  t.set_locale("en");
  EXPECT_EQ(t.tr_plural("str_ui_bare", 3), "Bare");
  EXPECT_EQ(t.tr_plural("str_nothing", 3), "str_nothing");
}

TEST(PluralRules, CategoriesOfWholeNumbers) {
  // Russian goes by the last digit, except that 11 to 14 are Many by the last two: 121 is One, but
  // 111 is Many. LLONG_MIN cannot be negated within long long, so taking its absolute value
  // directly would overflow; it ends in 08, hence Many.
  const std::pair<long long, PluralCategory> ru[] = {
      {0, PluralCategory::Many},  {1, PluralCategory::One},    {2, PluralCategory::Few},
      {4, PluralCategory::Few},   {5, PluralCategory::Many},   {10, PluralCategory::Many},
      {11, PluralCategory::Many}, {12, PluralCategory::Many},  {14, PluralCategory::Many},
      {19, PluralCategory::Many}, {20, PluralCategory::Many},  {21, PluralCategory::One},
      {22, PluralCategory::Few},  {25, PluralCategory::Many},  {111, PluralCategory::Many},
      {112, PluralCategory::Many}, {121, PluralCategory::One}, {1001, PluralCategory::One},
      {LLONG_MIN, PluralCategory::Many},
  };
  for (const auto& [n, cat] : ru) EXPECT_EQ(eng::plural_category("ru", n), cat) << n;
  EXPECT_EQ(eng::plural_category("en_US", 1), PluralCategory::One);
  EXPECT_EQ(eng::plural_category("en", -1), PluralCategory::One);
  EXPECT_EQ(eng::plural_category("en", 21), PluralCategory::Other);
  // Japanese has no separate singular, so even 1 is Other.
  EXPECT_EQ(eng::plural_category("ja", 1), PluralCategory::Other);
}

TEST(Translator, FormatReplacesEveryPlaceholder) {
  EXPECT_EQ(Translator::format("Day {value} of {value}", "value", "3"), "Day 3 of 3");
  // Inserted text is not searched again; otherwise a value containing its own placeholder would
  // never finish.
  EXPECT_EQ(Translator::format("{value}", "value", "{value}"), "{value}");
  EXPECT_EQ(Translator::format("no placeholder", "value", "3"), "no placeholder");
  // Only the full name with its closing brace matches; near misses stay as they are.
  EXPECT_EQ(Translator::format("{valu} {value", "value", "3"), "{valu} {value");
}

TEST(Translator, RefusesTablesWithoutKeyColumnOrWithBrokenQuotes) {
  Translator t;
  EXPECT_FALSE(t.load_csv(""));
  EXPECT_FALSE(t.load_csv("id,en\nx,y\n"));
  EXPECT_FALSE(t.load_csv("key,en\nx,\"open\n"));
  EXPECT_FALSE(t.load_csv_file("/nonexistent/translations.csv"));
  // A few kilobytes of commas as columns, then of keys, would take gigabytes as texts.
  std::string wide = "key" + std::string(3000, ',') + "\n";
  // 3001 columns by 3000 keys make about nine million cells from a small input.
  for (int i = 0; i < 3000; ++i) wide += "k" + std::to_string(i) + "\n";
  EXPECT_FALSE(t.load_csv(wide));
  // None of the refused loads left a key behind.
  EXPECT_TRUE(t.keys().empty());
}

TEST(Translator, LaterTableAddsColumnsAndOverridesKeys) {
  Translator t;
  ASSERT_TRUE(t.load_csv("key,en\na,A\nb,B\n"));
  // Columns are matched by their header, not their position: ru now comes before en, yet A2 lands
  // in en. Key b is absent here, so it keeps its English text and has none in Russian.
  ASSERT_TRUE(t.load_csv("key,ru,en\na,А,A2\n"));
  EXPECT_EQ(t.tr("a"), "A2");
  EXPECT_EQ(t.tr("b"), "B");
  t.set_locale("ru");
  EXPECT_EQ(t.tr("a"), "А");
  EXPECT_EQ(t.tr("b"), "b");
}

TEST(CsvTable, ParseCases) {
  using Rows = std::vector<CsvTable::Row>;
  // nullopt means the text is refused: a quote inside an unquoted cell, text after a closing
  // quote, or a quote left open. Blank lines give no row, but a line holding just a quoted empty
  // cell gives a row with one empty cell.
  const std::pair<const char*, std::optional<Rows>> cases[] = {
      {"a,b\n", Rows{{"a", "b"}}},
      {"a,b", Rows{{"a", "b"}}},
      {"a,,\n", Rows{{"a", "", ""}}},
      {"\n\r\n\na\n\n", Rows{{"a"}}},
      {"\"\"\n", Rows{{""}}},
      {"\"a\"\"b\",\"c,d\"\n", Rows{{"a\"b", "c,d"}}},
      {"\"x\ny\",z\r\nw\n", Rows{{"x\ny", "z"}, {"w"}}},
      {"a\"b\n", std::nullopt},
      {"\"a\"b\n", std::nullopt},
      {"\"open\n", std::nullopt},
  };
  for (const auto& [text, rows] : cases) EXPECT_EQ(CsvTable::parse(text), rows) << text;
}

TEST(CsvTable, FormatRowReadsBack) {
  // Each cell but the first tests something that could break the round trip: a separator, quotes,
  // a line break and an empty last cell.
  CsvTable::Row row = {"plain", "with,comma", "with \"quote\"", "two\nlines", ""};
  auto back = CsvTable::parse(CsvTable::format_row(row));
  ASSERT_TRUE(back);
  // The line break inside a cell must not split the row in two.
  ASSERT_EQ(back->size(), 1u);
  EXPECT_EQ(back->front(), row);
}

}  // namespace
