/*
 * Keeps the story record as text in a single file: StorySaveGame does the converting, UserFiles
 * the disk work, and _folder() picks the place.
 */
#include "game/global/game_modes/story/save_game/SaveGameStorage.hpp"

#include "game/common/data/storage/ConfigStorage.hpp"

namespace game {

const eng::UserFiles& SaveGameStorage::_folder() const { return _files ? *_files : ConfigStorage::files(); }

void SaveGameStorage::save_game(const StorySaveGame& record) const {
  const std::optional<StorySaveGame> current = load_game();
  // No file, or one that does not parse, gives no record here, so the write goes ahead.
  if (current && current->same_progress(record)) return;
  _folder().save_text(FILE_NAME, record.to_text());
}

std::optional<StorySaveGame> SaveGameStorage::load_game() const {
  const eng::UserFiles::Read<std::string> text = _folder().load_text(FILE_NAME, StorySaveGame::MAX_BYTES);
  if (!text.ok()) return std::nullopt;
  return StorySaveGame::from_text(text.value);
}

void SaveGameStorage::delete_game() const { _folder().remove(FILE_NAME); }

}  // namespace game
