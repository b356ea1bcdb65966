#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/IniFile.hpp"

namespace eng {

// The player's own files in one folder: settings, records and plain texts, addressed by a bare
// file name ("config.cfg"). Every write replaces its file atomically; every read checks size,
// kind and content before anything reaches the game.
class UserFiles {
 public:
  // How far a read got. Missing, Unreadable and Invalid tell "never written" from "there but not
  // readable now" from "there but not ours", which callers treat differently.
  enum class Status {
    Ok = 0,
    Missing = 1,     // no such file
    Unreadable = 2,  // a folder of that name, a device, no permission, an I/O error, a bad name
    Invalid = 3,     // too large, not text, does not parse
  };
  template <class T>
  struct Read {
    Status status = Status::Missing;
    T value{};
    bool ok() const { return status == Status::Ok; }
  };

  // Sizes beyond which a file is not one of ours.
  static constexpr std::size_t MAX_SETTINGS_BYTES = 1u << 20;
  static constexpr std::size_t MAX_RECORD_BYTES = 4u << 20;
  static constexpr std::size_t MAX_TEXT_BYTES = 1u << 20;

  // Files in folder (created on the first write when missing).
  explicit UserFiles(std::string folder);
  // The platform's per-user data folder of the game (SDL_GetPrefPath); a folder under the
  // system's temporary folder when the platform gives none, so that the game still runs.
  static UserFiles for_app(const std::string& organisation, const std::string& app);

  const std::string& folder() const { return _folder; }
  // The full path of a file name, or "" for a name that is not a bare file name.
  std::string path_of(std::string_view name) const;

  Read<IniFile> load_settings(std::string_view name) const;
  bool save_settings(std::string_view name, const IniFile& file) const;

  // A JSON record; Invalid unless the text parses as JSON.
  Read<nlohmann::json> load_record(std::string_view name) const;
  bool save_record(std::string_view name, const nlohmann::json& record) const;

  Read<std::string> load_text(std::string_view name) const;
  bool save_text(std::string_view name, std::string_view text) const;

  // True when something (file or not) is at the name.
  bool exists(std::string_view name) const;
  // True when the file is gone afterwards (also when it was never there).
  bool remove(std::string_view name) const;
  // Moves a file to another name in the same folder, replacing what was there.
  bool rename(std::string_view from, std::string_view to) const;

 private:
  Read<std::string> _load_bytes(std::string_view name, std::size_t max_bytes) const;
  bool _save_bytes(std::string_view name, std::string_view bytes) const;

  std::string _folder;
};

}  // namespace eng
