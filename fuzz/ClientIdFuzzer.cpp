// libFuzzer entry for the usage reports' client id file: whatever bytes the file holds, the id
// the game takes is printable text the file really held, or a new one written in its place; and
// the report built with it is plain form encoding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/platform/UserFiles.hpp"
#include "game/global/AnalyticsSingleton.hpp"

namespace {

using game::AnalyticsSingleton;

void broken(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// One folder for the whole run, in memory where the system has such a folder: every input is
// written to the file, and a new id after it. Kept in plain storage so that it outlives every
// destructor, the removal at exit included.
char g_folder[4096];

void remove_folder() {
  std::remove((std::string(g_folder) + "/" + AnalyticsSingleton::CLIENT_ID_FILE).c_str());
  ::rmdir(g_folder);
}

const char* folder() {
  if (g_folder[0] == '\0') {
    const char* base = std::getenv("TMPDIR");
    const std::string pattern =
        std::string(base && *base ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp")) + "/tm-client-id-XXXXXX";
    if (pattern.size() >= sizeof g_folder) broken("no folder to fuzz in");
    pattern.copy(g_folder, pattern.size());
    if (!::mkdtemp(g_folder)) broken("no folder to fuzz in");
    std::atexit(remove_folder);
  }
  return g_folder;
}

bool form_encoded(const std::string& body) {
  for (const char c : body) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '%' || c == '&' || c == '=';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = std::string(folder()) + "/" + AnalyticsSingleton::CLIENT_ID_FILE;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  const eng::UserFiles files(folder());
  const std::string id = AnalyticsSingleton::_get_or_create_client_id(files);
  if (!AnalyticsSingleton::is_usable_client_id(id)) broken("the id taken is not printable text");
  if (AnalyticsSingleton::is_usable_client_id(bytes) && id != bytes) broken("a usable id was replaced");
  if (id != bytes) {
    const eng::UserFiles::Read<std::string> now = files.load_text(AnalyticsSingleton::CLIENT_ID_FILE);
    if (!now.ok() || now.value != id) broken("a new id was not written in place of the file");
  }
  if (!form_encoded(AnalyticsSingleton::report_body(id, "en_us", 12, "linux"))) broken("a report is not form encoding");
  return 0;
}
