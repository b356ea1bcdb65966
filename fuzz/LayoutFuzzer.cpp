// libFuzzer entry for the layout reader: any bytes, read as a layout file is read, build an
// element tree with every kind of the game, which then joins a scene and lives a frame; nothing
// may crash, hang or leak, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SceneTree.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool kinds = [] {
    game::GameElements::register_kinds(eng::Layout::factory());
    return true;
  }();
  (void)kinds;
  const nlohmann::json entry =
      nlohmann::json::parse(reinterpret_cast<const char*>(data), reinterpret_cast<const char*>(data) + size, nullptr,
                            false);
  if (entry.is_discarded()) return 0;
  std::vector<std::string> problems;
  std::unique_ptr<eng::Node> built = eng::Layout::build(entry, &problems);
  if (!built) return 0;
  eng::SceneTree tree;
  tree.root().add_child(std::move(built));
  tree.step(1.0 / 60.0);
  return 0;
}
