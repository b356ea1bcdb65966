#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class ElementFactory;
class Node;

// For tests: builds every layout file under a folder and checks that the names the code asks for
// exist there with the kind the code expects.
class LayoutCheck {
 public:
  struct Expectation {
    // The layout, relative to the checked folder (screens/splash/SplashScreen.json).
    std::string file;
    std::string name;
    // For messages ("Label").
    std::string kind;
    std::function<bool(const Node&)> is_kind;
  };

  // `name` in `file` must be (or derive from) T.
  template <class T>
  static Expectation expect(std::string file, std::string name, std::string kind_name) {
    return {std::move(file), std::move(name), std::move(kind_name),
            [](const Node& node) { return dynamic_cast<const T*>(&node) != nullptr; }};
  }

  // Every problem found, one line each; empty when all is well. Checks that each .json under
  // `folder` (an asset-relative or absolute path) parses and builds with known kinds, and that
  // each expectation holds. Kinds the game registers must be registered before the call.
  static std::vector<std::string> check_folder(const std::string& folder, const std::vector<Expectation>& expectations);
  // Every problem with the element classes registered through add<T>(): the layout, when the
  // class has one, builds with known kinds, and each part a fresh element declares is found by
  // its own part lookup, of its kind.
  static std::vector<std::string> check_kinds(const ElementFactory& factory);
  // Every .json file under the folder, relative to it, sorted.
  static std::vector<std::string> layout_files(const std::string& folder);
};

}  // namespace eng
