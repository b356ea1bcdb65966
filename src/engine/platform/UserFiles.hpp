#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/IniFile.hpp"

namespace eng {

// The player's own files in one folder: settings, records and plain texts, addressed by a bare
// file name ("config.cfg"). Every write replaces its file atomically, except that a file the
// player made read-only is not written, moved or replaced at all (the change fails); every read checks size, kind and
// content before anything reaches the game.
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

  // Files in folder (created on the first write when missing); an empty folder is none().
  explicit UserFiles(std::string folder);
  // No folder at all: every read finds nothing and every write fails, so the game runs on its
  // defaults and leaves no trace.
  static UserFiles none() { return UserFiles(std::string()); }
  // The game's folder in the player's own data folder (on Linux "<data home>/<organisation>/
  // <app>", made private on first use), or none() when the player has no data folder, or only
  // one that another user owns or everybody may write to: settings planted there by someone
  // else are never read. A home that does not exist counts as none: it is not made.
  static UserFiles for_app(const std::string& organisation, const std::string& app);
  // The player's data home after the XDG rules: $XDG_DATA_HOME when it is an absolute path,
  // else $HOME/.local/share when HOME is one; nothing otherwise (an empty HOME is unset).
  static std::optional<std::string> data_home(const std::function<const char*(const char*)>& getenv);

  bool has_folder() const { return !_folder.empty(); }
  const std::string& folder() const { return _folder; }
  // The full path of a file name, or "" for a name that is not a bare file name.
  std::string path_of(std::string_view name) const;

  Read<IniFile> load_settings(std::string_view name) const;
  bool save_settings(std::string_view name, const IniFile& file) const;
  // Reads the file, lets `change` edit it and writes it back, all under an advisory lock on the
  // folder, so that another instance of the game changing the same file at the same moment
  // cannot undo this change (or this one undo its). Nothing is written when the file does not
  // load, when `change` returns false (nothing to change), or when the lock is not had within
  // five seconds (an instance hung in the middle of its change). True when the file was written.
  bool update_settings(std::string_view name, const std::function<bool(IniFile&)>& change) const;

  // A JSON record; Invalid unless the text parses as JSON.
  Read<nlohmann::json> load_record(std::string_view name) const;
  bool save_record(std::string_view name, const nlohmann::json& record) const;

  Read<std::string> load_text(std::string_view name) const;
  // The same for a kind of text that is never longer than max_bytes: a longer file is Invalid,
  // and no more than that is read.
  Read<std::string> load_text(std::string_view name, std::size_t max_bytes) const;
  bool save_text(std::string_view name, std::string_view text) const;

  // True when something (file or not) is at the name.
  bool exists(std::string_view name) const;
  // True when the file is gone afterwards (also when it was never there).
  bool remove(std::string_view name) const;
  // Moves a file to another name in the same folder, replacing what was there; fails when either
  // is a file the player made read-only.
  bool rename(std::string_view from, std::string_view to) const;
  // Removes what writes of the named files (the game's own, bare names) cut short by a kill or a
  // crash left in the folder (see AtomicFile); called once at start-up. Whatever else is in the
  // folder is the player's and stays. Returns how many files went.
  int remove_stale_temps(const std::vector<std::string>& own_files) const;

 private:
  Read<std::string> _load_bytes(std::string_view name, std::size_t max_bytes) const;
  bool _save_bytes(std::string_view name, std::string_view bytes) const;

  std::string _folder;
};

}  // namespace eng
