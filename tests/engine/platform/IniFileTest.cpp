/*
 * Checks how IniFile reads, types, edits and writes settings text. A table of inputs feeds one
 * parameterised test, which parses each text, looks up the expected values and requires a
 * serialize and parse round trip to give an equal object. The tests after it build or parse small
 * files to pin down typed reads, layout, quoting, refused names and erasing. An empty optional
 * stands for a refused file as well as for an absent or wrongly typed value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/IniFile.hpp"

using eng::IniFile;

namespace {

// Keys that come before any section header are looked up under an empty section name.
struct Expect {
  std::string section, key, value;
};

// The text is a std::string because some cases hold NUL bytes; those are built with an explicit
// length, as a plain literal would end at the first NUL. The values are looked at only when parses
// is true.
struct ParseCase {
  const char* name;
  std::string text;
  bool parses;
  std::vector<Expect> values;
};

// What players and editors put in a settings file, and what must not pass for one.
const std::vector<ParseCase>& parse_cases() {
  // A comment mark after a value counts only with a blank before it: "false ; muted for now" reads
  // as false, while "3# no space: part of value" stays whole. A quote that is never closed is kept
  // as raw text, but a line without an equals sign refuses the whole file. The refused UTF-8 rows
  // cover a bad continuation byte, a slash encoded in two bytes (C0 AF) and the surrogate U+D800
  // (ED A0 80).
  static const std::vector<ParseCase> cases = {
      {"plain", "[general]\nversion=1\n", true, {{"general", "version", "1"}}},
      {"bom_crlf", "\xEF\xBB\xBF[general]\r\nversion=1\r\n[settings]\r\nsound=false\r\n", true,
       {{"general", "version", "1"}, {"settings", "sound", "false"}}},
      {"old_mac_cr", "[a]\rk=v\r", true, {{"a", "k", "v"}}},
      {"no_final_line_end", "[a]\nk=v", true, {{"a", "k", "v"}}},
      {"spaces_around", "  [ settings ]  \n\tmusic   =   true  \n", true,
       {{"settings", "music", "true"}}},
      {"comments_and_blanks", "; written by hand\n\n# another\n[a]\n\n  ; indented\nk=1\n", true,
       {{"a", "k", "1"}}},
      {"comment_after_value", "[a]\nk = false ; muted for now\nh = 3# no space: part of value\n",
       true, {{"a", "k", "false"}, {"a", "h", "3# no space: part of value"}}},
      {"comment_after_section", "[a] ; first\nk=1\n", true, {{"a", "k", "1"}}},
      {"keys_before_section", "top=1\n[a]\nk=2\n", true, {{"", "top", "1"}, {"a", "k", "2"}}},
      {"repeat_last_wins", "[a]\nk=1\nk=2\n[b]\n[a]\nk=3\n", true, {{"a", "k", "3"}}},
      {"equals_in_value", "[a]\nurl=x=y=z\n", true, {{"a", "url", "x=y=z"}}},
      {"empty_value", "[a]\nk=\n", true, {{"a", "k", ""}}},
      {"quoted", "[a]\nk=\"  two ; words \\\"q\\\" \\\\ \\n\"\n", true,
       {{"a", "k", "  two ; words \"q\" \\ \n"}}},
      {"broken_quote_kept_raw", "[a]\nk=\"open\n", true, {{"a", "k", "\"open"}}},
      {"cyrillic", "[язык]\nимя=Мария\n", true, {{"язык", "имя", "Мария"}}},
      {"empty_file", "", true, {}},
      {"only_bom", "\xEF\xBB\xBF", true, {}},
      {"line_without_equals", "[a]\njust words\n", false, {}},
      {"unclosed_section", "[general\nversion=1\n", false, {}},
      {"empty_section_name", "[]\nk=1\n", false, {}},
      {"text_after_section", "[a] b\nk=1\n", false, {}},
      {"empty_key", "[a]\n = 1\n", false, {}},
      {"nul_byte", std::string("[a]\nk=1\0\n", 9), false, {}},
      {"control_byte", "[a]\nk=\x01\n", false, {}},
      {"invalid_utf8", "[a]\nk=\xC3\x28\n", false, {}},
      {"overlong_utf8", "[a]\nk=\xC0\xAF\n", false, {}},
      {"surrogate_utf8", "[a]\nk=\xED\xA0\x80\n", false, {}},
      {"utf16_file", std::string("\xFF\xFE[\0a\0]\0", 8), false, {}},
  };
  return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; without it, failures would print a parameter's raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class IniParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(IniParse, ReadsWhatEditorsWriteAndRefusesTheRest) {
  const ParseCase& c = GetParam();
  std::optional<IniFile> file = IniFile::parse(c.text);
  ASSERT_EQ(file.has_value(), c.parses);
  // A refused text has passed its check by now, and reading an empty optional below would be
  // undefined.
  if (!file) return;
  for (const Expect& e : c.values) {
    EXPECT_EQ(file->get_string(e.section, e.key), e.value) << e.section << "/" << e.key;
  }
  // Whatever was read survives a write and a read back unchanged.
  EXPECT_EQ(IniFile::parse(file->serialize()), file);
}

// The case name becomes part of the test's name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IniParse, ::testing::ValuesIn(parse_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, RepeatedKeyKeepsItsFirstPlace) {
  auto file = IniFile::parse("[a]\nx=1\ny=2\nx=3\n");
  ASSERT_TRUE(file);
  // The later value wins but stays where the key first stood, so x=3 comes before y=2.
  EXPECT_EQ(file->serialize(), "[a]\nx=3\ny=2\n");
}

TEST(IniFile, TypedReadsGiveNothingForTheWrongType) {
  struct Case {
    const char* raw;
    std::optional<std::int64_t> as_int;
    std::optional<bool> as_bool;
  };
  // The two long numbers are the largest 64-bit value and one above it, which must give nothing
  // instead of wrapping. Leading zeros stay decimal (007 is 7), 1 is not a boolean, and true and
  // false match in any letter case.
  const Case cases[] = {
      {"1", 1, std::nullopt},
      {"-1", -1, std::nullopt},
      {"+3", 3, std::nullopt},
      {"007", 7, std::nullopt},
      {"9223372036854775807", INT64_MAX, std::nullopt},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"+-1", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"true", std::nullopt, true},
      {"FALSE", std::nullopt, false},
      {"True", std::nullopt, true},
      {"yes", std::nullopt, std::nullopt},
      {"truer", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    IniFile file;
    ASSERT_TRUE(file.set_string("s", "k", c.raw));
    EXPECT_EQ(file.get_int("s", "k"), c.as_int) << c.raw;
    EXPECT_EQ(file.get_bool("s", "k"), c.as_bool) << c.raw;
  }
  IniFile empty;
  EXPECT_EQ(empty.get_int("s", "k"), std::nullopt);
  EXPECT_EQ(empty.get_bool("s", "k"), std::nullopt);
}

TEST(IniFile, WrittenFormIsPlainSectionsAndKeyValueLines) {
  IniFile file;
  file.set_int("general", "version", 1);
  file.set_bool("settings", "sound", true);
  file.set_int("settings", "locale_index", -1);
  // Added last on purpose: it must join the existing general section after version, not open a
  // second one after settings.
  file.set_bool("general", "feedback_request_shown", false);
  EXPECT_EQ(file.serialize(),
            "[general]\nversion=1\nfeedback_request_shown=false\n\n"
            "[settings]\nsound=true\nlocale_index=-1\n");
}

TEST(IniFile, ValuesThatNeedQuotesSurviveARoundTrip) {
  const char* values[] = {" lead", "trail ", "a ; b", "a\t# b", "\"quoted\"", "back\\slash",
                          "two\nlines", "tab\tin", "semi;colon", ""};
  IniFile file;
  // This loop checks acceptance only: the non-empty values overwrite one another under "k". The
  // loop below gives each value a file of its own for the round trip.
  for (const char* v : values) ASSERT_TRUE(file.set_string("s", v[0] ? "k" : "empty", v));
  for (const char* v : values) {
    IniFile one;
    one.set_string("s", "k", v);
    auto back = IniFile::parse(one.serialize());
    ASSERT_TRUE(back) << v;
    EXPECT_EQ(back->get_string("s", "k"), std::string(v));
  }
}

TEST(IniFile, FirstKeyThatBeginsWithAByteOrderMarkKeepsIt) {
  // The leading newline makes the mark part of the key, not the start of the file. Serializing can
  // put that key first, where a reader would strip the mark and find "1" instead. The literal is
  // split so that the 1 is not taken into the hex escape.
  auto file = IniFile::parse("\n\xEF\xBB\xBF" "1=@\n[s]\nk=v\n");
  ASSERT_TRUE(file);
  auto back = IniFile::parse(file->serialize());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_string("", "\xEF\xBB\xBF" "1"), "@");
  EXPECT_EQ(back->get_string("", "1"), std::nullopt);
}

TEST(IniFile, RefusesNamesAndValuesTheFileCannotCarry) {
  IniFile file;
  EXPECT_FALSE(file.set_string("s", "a=b", "1"));
  EXPECT_FALSE(file.set_string("s", "", "1"));
  // Names like these would read back as something else: a leading blank would be trimmed, "["
  // would open a section and ";" would start a comment.
  EXPECT_FALSE(file.set_string("s", " k", "1"));
  EXPECT_FALSE(file.set_string("s", "[k", "1"));
  EXPECT_FALSE(file.set_string("s", ";k", "1"));
  EXPECT_FALSE(file.set_string("a]b", "k", "1"));
  EXPECT_FALSE(file.set_string("a\nb", "k", "1"));
  // The explicit length makes a one-byte value; a bare "\0" would convert to an empty string,
  // which is a valid value.
  EXPECT_FALSE(file.set_string("s", "k", std::string("\0", 1)));
  EXPECT_FALSE(file.set_string("s", "k", "\xFF"));
  // A refused call must not leave an empty section "s" behind.
  EXPECT_TRUE(file.sections().empty());
}

TEST(IniFile, EraseRemovesOnlyThatKey) {
  auto file = IniFile::parse("[a]\nx=1\ny=2\nz=3\n");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->erase("a", "x"));
  EXPECT_FALSE(file->erase("a", "x"));
  EXPECT_EQ(file->get_string("a", "z"), "3");
  // Erasing x moves the later keys up, so a position remembered for z from before would now be
  // wrong; the update must still reach z and leave y alone.
  file->set_string("a", "z", "4");
  EXPECT_EQ(file->serialize(), "[a]\ny=2\nz=4\n");
}

TEST(IniFile, ManyKeysAndSectionsInOneFile) {
  std::string text = "[s]\n";
  // A linear search for repeats on every line would cost about 60000 * 60000 / 2 = 1.8 billion
  // comparisons here. No time is asserted, but such a slowdown would show in the run.
  for (int i = 0; i < 60000; ++i) text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  for (int i = 0; i < 20000; ++i) text += "[sec" + std::to_string(i) + "]\n";
  auto file = IniFile::parse(text);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->get_int("s", "key59999"), 59999);
}

}  // namespace
