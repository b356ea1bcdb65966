#pragma once

#include <string>
#include <vector>

namespace eng {
class ElementFactory;
}

namespace app {

// What the game cannot be shown without, checked for what it holds and not only for being there:
// every element's layout builds with the parts its code asks for, the fonts open and draw the
// letters of both languages, and the table of texts parses with a text in every language for
// every key the game uses. One line per problem, each naming its file (asset-relative); empty
// when all is well.
class AssetCheck {
 public:
  // `kinds`: the game's element kinds, registered.
  static std::vector<std::string> problems(const eng::ElementFactory& kinds);
  // The first problem of each file, for a message that names every damaged file.
  static std::vector<std::string> first_of_each_file(const std::vector<std::string>& problems);

  static std::vector<std::string> layout_problems(const eng::ElementFactory& kinds);
  static std::vector<std::string> font_problems();
  static std::vector<std::string> text_problems();
};

}  // namespace app
