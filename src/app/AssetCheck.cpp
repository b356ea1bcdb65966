/*
 * Gathers damage to layouts, fonts and the table of texts as plain lines of the form "file:
 * problem". That shape is a contract between the passes and the thinning step, which takes
 * everything before the first ": " as the file's name. The passes run one after another whatever
 * the earlier ones found, so one call reports damage of every sort. No state is kept between
 * calls, and files are found through eng::Assets.
 */
#include "app/AssetCheck.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/StartUp.hpp"
#include "app/TextKeysUsed.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/i18n/Translator.hpp"
#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/FontCache.hpp"
#include "engine/ui/Control.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

namespace app {

namespace {

void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::string> AssetCheck::problems(const eng::ElementFactory& kinds) {
  std::vector<std::string> out = layout_problems(kinds);
  append(out, font_problems());
  append(out, text_problems());
  return out;
}

// Keeps the order of the input, so layouts still come before fonts and texts in the message. From
// "a: x", "a: y", "b: z" it keeps the first and the last. A line without ": " counts whole as its
// own file name.
std::vector<std::string> AssetCheck::first_of_each_file(const std::vector<std::string>& problems) {
  std::vector<std::string> out;
  std::vector<std::string> files;
  for (const std::string& problem : problems) {
    const std::string file = problem.substr(0, problem.find(": "));
    if (std::find(files.begin(), files.end(), file) != files.end()) continue;
    files.push_back(file);
    out.push_back(problem);
  }
  return out;
}

std::vector<std::string> AssetCheck::layout_problems(const eng::ElementFactory& kinds) {
  std::vector<std::string> out;
  // "Kind (file): problem" becomes "file: problem", the file first as in every other line.
  for (std::string problem : eng::LayoutCheck::check_kinds(kinds)) {
    // "Bell (ui/bell.json): no rope" has open at 4 and close at 18, so the 12 characters from 6
    // are the file and the problem starts at 21. A line without both marks in this order passes
    // unchanged.
    const std::size_t open = problem.find(" (");
    const std::size_t close = problem.find("): ");
    if (open != std::string::npos && close != std::string::npos && open < close) {
      problem = problem.substr(open + 2, close - open - 2) + ": " + problem.substr(close + 3);
    }
    out.push_back(std::move(problem));
  }
  // The transition service is no registered kind (it takes its screens when made): its parts are
  // named here.
  using game::ScreenTransitionSingleton;
  const std::string layout = ScreenTransitionSingleton::LAYOUT;
  const std::size_t slash = layout.find_last_of('/');
  const std::string folder = layout.substr(0, slash);
  const std::string file = layout.substr(slash + 1);
  std::vector<eng::LayoutCheck::Expectation> parts;
  for (const char* name : {ScreenTransitionSingleton::FADE_RECT, ScreenTransitionSingleton::TRANSITION_COVER,
                           ScreenTransitionSingleton::INPUT_SHIELD}) {
    parts.push_back(eng::LayoutCheck::expect<eng::Control>(file, name, "Control"));
  }
  for (const std::string& problem : eng::LayoutCheck::check_folder(folder, parts)) out.push_back(folder + "/" + problem);
  return out;
}

std::vector<std::string> AssetCheck::font_problems() {
  std::vector<std::string> out;
  // Latin and Cyrillic capitals: the game's two languages.
  const std::vector<std::uint32_t> letters = {'A', 'z', 0x0416, 0x044F};
  std::error_code error;
  const std::filesystem::path fonts = eng::utf8_path(eng::Assets::path("fonts"));
  // With the error_code overloads a folder that cannot be read ends the loop instead of throwing,
  // and adds no line.
  for (std::filesystem::directory_iterator it(fonts, error), end; !error && it != end; it.increment(error)) {
    const std::string name = eng::utf8_string(it->path().filename());
    // The comparison is case-sensitive, so a file ending in ".TTF" is passed over.
    const std::string ext = it->path().extension().string();
    if (ext != ".ttf" && ext != ".otf") continue;
    if (!eng::FontCache::draws(name, letters)) out.push_back("fonts/" + name + ": not a font that draws Latin and Cyrillic letters");
  }
  return out;
}

std::vector<std::string> AssetCheck::text_problems() {
  using game::TranslationSingleton;
  const std::string table = TranslationSingleton::TABLE;
  eng::Translator texts;
  // Returns at once, since without a table every key would be listed as lacking.
  if (!texts.load_csv_file(eng::Assets::path(table))) return {table + ": not a table of texts (key,en,ru)"};
  std::vector<std::string> out;
  std::string lacking;
  int lacking_count = 0;
  for (const char* key : text_keys_used()) {
    for (const char* locale : TranslationSingleton::LOCALES) {
      // A counted text has no entry under its bare key, so "days" also passes when "days_other"
      // has a text in that language.
      if (texts.has_text(key, locale) || texts.has_text(std::string(key) + "_other", locale)) continue;
      // Counts pairs of key and language, so a key lacking in two languages counts twice. Only the
      // first three are named: five lacking pairs end in "and 2 more".
      if (++lacking_count <= 3) lacking += std::string(lacking.empty() ? "" : ", ") + key + " [" + locale + "]";
    }
  }
  if (lacking_count > 3) lacking += " and " + std::to_string(lacking_count - 3) + " more";
  if (lacking_count > 0) out.push_back(table + ": no text for " + lacking);
  return out;
}

}  // namespace app
