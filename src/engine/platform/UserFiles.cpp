#include "engine/platform/UserFiles.hpp"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/FolderOps.hpp"

namespace eng {

namespace {

bool is_bare_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

using folder_ops::make_folders;

UserFiles::Status status_of(AtomicFile::ReadStatus s) {
  switch (s) {
    case AtomicFile::ReadStatus::Ok: return UserFiles::Status::Ok;
    case AtomicFile::ReadStatus::Missing: return UserFiles::Status::Missing;
    case AtomicFile::ReadStatus::Unreadable: return UserFiles::Status::Unreadable;
    case AtomicFile::ReadStatus::TooLarge: return UserFiles::Status::Invalid;
  }
  return UserFiles::Status::Unreadable;
}

}  // namespace

UserFiles::UserFiles(std::string folder) : _folder(std::move(folder)) {
  while (_folder.size() > 1 && _folder.back() == '/') _folder.pop_back();
}

std::optional<std::string> UserFiles::data_home(
    const std::function<const char*(const char*)>& getenv) {
  auto absolute = [](const char* v) { return v && v[0] == '/'; };
  if (const char* xdg = getenv("XDG_DATA_HOME"); absolute(xdg)) return std::string(xdg);
  if (const char* home = getenv("HOME"); absolute(home)) {
    std::string base = home;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return (base == "/" ? "" : base) + "/.local/share";
  }
  return std::nullopt;
}

UserFiles UserFiles::for_app(const std::string& organisation, const std::string& app) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Not SDL_GetPrefPath: it takes an empty HOME or XDG_DATA_HOME for a folder and so writes
  // under the root of the file system.
  std::optional<std::string> home = data_home([](const char* v) { return std::getenv(v); });
  if (!home) return none();
  // The game makes its own folders under the player's, never the player's own: a home (or a
  // named data home) that is not there counts as none, as an unset one does.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string anchor = (xdg && xdg[0] == '/') ? std::string(xdg) : std::string(std::getenv("HOME"));
  struct stat st {};
  if (::stat(anchor.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return none();
  std::string folder = *home + "/" + organisation + "/" + app;
  if (!make_folders(folder) || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
      st.st_uid != ::geteuid() || (st.st_mode & S_IWOTH) != 0) {
    return none();
  }
  return UserFiles(folder);
#else
  // The browser's folder lives in the page's own storage, which no one else can reach; on
  // Windows it is SDL's folder under %APPDATA% (made on the way), named with backslashes, and
  // the game joins names with '/', which Windows takes as well.
  char* pref = SDL_GetPrefPath(organisation.c_str(), app.c_str());
  if (!pref) return none();
  std::string folder = pref;
  SDL_free(pref);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return UserFiles(folder);
#endif
}

std::string UserFiles::path_of(std::string_view name) const {
  if (_folder.empty() || !is_bare_name(name)) return {};
  return _folder + "/" + std::string(name);
}

UserFiles::Read<std::string> UserFiles::_load_bytes(std::string_view name,
                                                    std::size_t max_bytes) const {
  Read<std::string> out;
  if (!has_folder()) return out;  // Missing: nothing was ever written
  std::string path = path_of(name);
  if (path.empty()) {
    out.status = Status::Unreadable;
    return out;
  }
  AtomicFile::ReadResult r = AtomicFile::read(path, max_bytes);
  out.status = status_of(r.status);
  if (out.ok()) out.value = std::move(r.bytes);
  return out;
}

bool UserFiles::_save_bytes(std::string_view name, std::string_view bytes) const {
  std::string path = path_of(name);
  if (path.empty() || !make_folders(_folder)) return false;
  // A file the player made read-only is theirs to keep as it is.
  if (folder_ops::is_read_only_file(path)) return false;
  return AtomicFile::write(path, bytes);
}

UserFiles::Read<IniFile> UserFiles::load_settings(std::string_view name) const {
  Read<IniFile> out;
  Read<std::string> bytes = _load_bytes(name, MAX_SETTINGS_BYTES);
  out.status = bytes.status;
  if (!bytes.ok()) return out;
  std::optional<IniFile> parsed = IniFile::parse(bytes.value);
  if (!parsed) {
    out.status = Status::Invalid;
    return out;
  }
  out.value = std::move(*parsed);
  return out;
}

bool UserFiles::save_settings(std::string_view name, const IniFile& file) const {
  return _save_bytes(name, file.serialize());
}

bool UserFiles::update_settings(std::string_view name, const std::function<bool(IniFile&)>& change) const {
  if (!has_folder()) return false;
  folder_ops::FolderLock lock(_folder);
  if (!lock.held()) return false;
  Read<IniFile> file = load_settings(name);
  if (!file.ok() || !change(file.value)) return false;
  return save_settings(name, file.value);
}

UserFiles::Read<nlohmann::json> UserFiles::load_record(std::string_view name) const {
  Read<nlohmann::json> out;
  Read<std::string> bytes = _load_bytes(name, MAX_RECORD_BYTES);
  out.status = bytes.status;
  if (!bytes.ok()) return out;
  nlohmann::json parsed = nlohmann::json::parse(bytes.value, nullptr, false);
  if (parsed.is_discarded()) {
    out.status = Status::Invalid;
    return out;
  }
  out.value = std::move(parsed);
  return out;
}

bool UserFiles::save_record(std::string_view name, const nlohmann::json& record) const {
  // Invalid UTF-8 in a string would make dump() throw; replace it instead of losing the write.
  std::string text = record.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  return _save_bytes(name, text);
}

UserFiles::Read<std::string> UserFiles::load_text(std::string_view name) const {
  return _load_bytes(name, MAX_TEXT_BYTES);
}

UserFiles::Read<std::string> UserFiles::load_text(std::string_view name, std::size_t max_bytes) const {
  return _load_bytes(name, std::min(max_bytes, MAX_TEXT_BYTES));
}

bool UserFiles::save_text(std::string_view name, std::string_view text) const {
  return _save_bytes(name, text);
}

bool UserFiles::exists(std::string_view name) const {
  std::string path = path_of(name);
  return !path.empty() && folder_ops::kind_of(path) != folder_ops::Kind::Missing;
}

bool UserFiles::remove(std::string_view name) const {
  if (!has_folder()) return is_bare_name(name);
  std::string path = path_of(name);
  if (path.empty()) return false;
  const folder_ops::Kind kind = folder_ops::kind_of(path);
  if (kind == folder_ops::Kind::Missing) return true;
  if (kind == folder_ops::Kind::Folder || kind == folder_ops::Kind::Unknown) return false;  // never a folder of the player's
  if (!folder_ops::remove_file(path)) return false;
  AtomicFile::sync_folder(_folder);
  return true;
}

bool UserFiles::rename(std::string_view from, std::string_view to) const {
  std::string a = path_of(from);
  std::string b = path_of(to);
  // A rename that replaces or moves a file needs no write permission on it, so the player's
  // read-only files are checked on both ends.
  if (a.empty() || b.empty() || folder_ops::is_read_only_file(a) || folder_ops::is_read_only_file(b)) {
    return false;
  }
  if (!folder_ops::replace_file(a, b)) return false;
  AtomicFile::sync_folder(_folder);
  return true;
}

int UserFiles::remove_stale_temps(const std::vector<std::string>& own_files) const {
  return has_folder() ? AtomicFile::remove_stale_temps(_folder, own_files) : 0;
}

}  // namespace eng
