#pragma once

#include <optional>

#include "engine/platform/UserFiles.hpp"
#include "game/global/game_modes/story/save_game/StorySaveGame.hpp"

namespace game {

// The story's one save file, "savegame" in the player's folder beside the settings. Nothing is
// kept in memory: every load reads the file anew. Writes replace the file atomically, so a game
// killed mid-write leaves the old record or the new one, never a mix.
class SaveGameStorage {
 public:
  static constexpr const char* FILE_NAME = "savegame";

  // In the folder the settings live in, looked up at every call.
  SaveGameStorage() = default;
  // In a folder of its own.
  explicit SaveGameStorage(eng::UserFiles files) : _files(std::move(files)) {}

  // Replaces the file with the record; skipped when the file already holds the same progress,
  // so a record of another version is left as it is. A failed write goes unnoticed: the next
  // day change writes again.
  void save_game(const StorySaveGame& record) const;
  // The record in the file, or none when there is no file or it does not hold a story save
  // record (see StorySaveGame::from_text).
  std::optional<StorySaveGame> load_game() const;
  // Removes the file; nothing when there is none.
  void delete_game() const;

 private:
  const eng::UserFiles& _folder() const;

  std::optional<eng::UserFiles> _files;
};

}  // namespace game
