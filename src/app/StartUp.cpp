#include "app/StartUp.hpp"

#include "app/AssetCheck.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/app/App.hpp"
#include "engine/platform/Utf8Path.hpp"
#include "engine/render/Assets.hpp"
#include "engine/render/DefaultFonts.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/platform/BrowserPage.hpp"
#include "engine/platform/System.hpp"
#include "engine/ui/Layout.hpp"
#include "game/GameElements.hpp"
#include "game/common/data/storage/ConfigStorage.hpp"
#include "game/global/AnalyticsSingleton.hpp"
#include "game/global/TranslationSingleton.hpp"
#include "game/global/game_modes/GameModeSingleton.hpp"
#include "game/global/game_modes/story/save_game/SaveGameStorage.hpp"
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"
#include "game/global/sound/SoundSingleton.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/MatchPictures.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "game/screens/splash/SplashScreen.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string_view>

#include "engine/ui/BaseButton.hpp"
#include "engine/ui/Label.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"

namespace {

eng::SceneTree* g_probed_tree = nullptr;
std::string g_probe_answer;

void append_rect(std::string& out, const eng::Node& node) {
  const eng::Rect r = node.global_rect();
  char text[96];
  std::snprintf(text, sizeof text, "[%.1f,%.1f,%.1f,%.1f]", r.pos.x, r.pos.y, r.size.x, r.size.y);
  out += text;
}

void append_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// "A/B/C": C somewhere under B somewhere under A, A searched from the root, then the top layer.
// Several elements have parts of the same name (every card has its CloseButton), so a path
// says whose part is meant.
eng::Node* find_by_path(std::string_view path) {
  if (!g_probed_tree) return nullptr;
  eng::Node* node = nullptr;
  bool first = true;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (first) {
      node = g_probed_tree->root().find_node_deep(name);
      if (!node) node = g_probed_tree->top_layer().find_node_deep(name);
      first = false;
    } else {
      node = node->find_node_deep(name);
    }
    if (!node) return nullptr;
  }
  return node;
}

}  // namespace

// The browser test has no scene tree to walk, as the desktop tests do: it asks the page where
// a node is (design coordinates), whether it shows, whether it would take a press (a disabled
// button, a locked name tag do not) and what it reads, and the names and places of its shown
// children, as JSON; "null" when there is none. The node is named by a path, see find_by_path.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tm_probe_node(const char* path) {
  eng::Node* node = find_by_path(path);
  if (!node) return "null";
  g_probe_answer = "{\"rect\":";
  append_rect(g_probe_answer, *node);
  g_probe_answer += node->is_visible_in_tree() ? ",\"shown\":true" : ",\"shown\":false";
  if (const auto* button = dynamic_cast<const eng::BaseButton*>(node)) {
    g_probe_answer += button->disabled ? ",\"disabled\":true" : ",\"disabled\":false";
  }
  if (const auto* tag = dynamic_cast<const game::BabyTagObject*>(node)) {
    g_probe_answer += tag->is_locked || tag->is_dropped() ? ",\"locked\":true" : ",\"locked\":false";
  }
  if (const auto* label = dynamic_cast<const eng::Label*>(node)) {
    g_probe_answer += ",\"text\":";
    append_string(g_probe_answer, label->shown_text());
  }
  g_probe_answer += ",\"children\":[";
  bool first = true;
  for (const auto& child : node->children()) {
    if (!child->is_visible_in_tree() || child->is_queued_for_free()) continue;
    if (!first) g_probe_answer += ",";
    first = false;
    g_probe_answer += "{\"name\":";
    append_string(g_probe_answer, child->name);
    g_probe_answer += ",\"rect\":";
    append_rect(g_probe_answer, *child);
    g_probe_answer += "}";
  }
  g_probe_answer += "]}";
  return g_probe_answer.c_str();
}
#endif

namespace app {

namespace {

// Every file the game writes into the player's folder.
const std::vector<std::string> OWN_FILES = {game::ConfigStorage::FILE_NAME, game::SaveGameStorage::FILE_NAME,
                                            game::AnalyticsSingleton::CLIENT_ID_FILE};

// Every picture a layout names, those of the elements it places included.
void collect_pictures(const nlohmann::json& entry, std::vector<std::string>& pictures, int depth = 0) {
  if (depth > 16) return;
  if (entry.is_string()) {
    const std::string& text = entry.get_ref<const std::string&>();
    if (text.size() > 4 && text.compare(text.size() - 4, 4, ".png") == 0) pictures.push_back(text);
  } else if (entry.is_object() || entry.is_array()) {
    for (const auto& value : entry) collect_pictures(value, pictures, depth + 1);
    // An element placed by kind brings the pictures of its own layout.
    if (entry.is_object() && entry.contains("kind") && entry["kind"].is_string()) {
      const std::string layout = eng::Layout::factory().layout_of(entry["kind"].get<std::string>());
      if (const nlohmann::json* inner = layout.empty() ? nullptr : eng::Layout::load(layout)) {
        collect_pictures(*inner, pictures, depth + 1);
      }
    }
  }
}

// Pictures are read between the frames that need them, for the screen that comes next, and let go
// once neither it nor the one shown needs them. The splash waits seconds doing nothing, then fades
// into the menu; decoding the menu's pictures in the frame that puts the menu up would stall that
// fade, so they are read while the splash waits, one a frame, from the frame after its first.
// Then, once every asset is in place (the browser brings the desk's only after the first frame,
// and a picture asked for before it arrives stays missing), the pictures of a day at the desk
// follow, a few a frame, while the player is still on the menu, and those only the chosen day
// shows while the cover slides over the menu. The desk lets the menu's go; they are read again,
// one a frame, while the cover slides over the desk on the way back to the menu.
void warm_pictures_between_frames(eng::App& app) {
  struct Ahead {
    std::vector<std::string> menu, desk;
    bool desk_listed = false;
    int frames = 0;
    std::map<std::string, std::shared_ptr<eng::Texture>> held;
    std::vector<std::string> letting_go;
  };
  auto ahead = std::make_shared<Ahead>();
  if (const nlohmann::json* layout = eng::Layout::load(game::MenuScreen::LAYOUT)) collect_pictures(*layout, ahead->menu);
  app.add_frame_hook([&app, ahead] {
    if (++ahead->frames < 2) return;
    if (!ahead->desk_listed && eng::BrowserPage::late_assets_progress() >= 1.0) {
      ahead->desk = game::MatchPictures::desk();
      ahead->desk_listed = true;
    }
    const auto* transitions = game::ScreenTransitionSingleton::instance();
    const bool at_desk = dynamic_cast<const game::BabyMatchScreen*>(app.tree().current_screen()) != nullptr;
    const bool menu_wanted =
        !at_desk || (transitions && transitions->heading_to() == game::ScreenTransitionSingleton::MENU_SCREEN);
    // The day the mode has chosen, once it is on its way to the desk.
    const bool day_chosen =
        at_desk || (transitions && transitions->heading_to() == game::ScreenTransitionSingleton::BABY_MATCH_SCREEN);
    const std::vector<std::string> of_day = day_chosen && game::BabyMatchScreen::day_data && ahead->desk_listed
                                                ? game::MatchPictures::of_day(*game::BabyMatchScreen::day_data)
                                                : std::vector<std::string>();
    const auto listed = [](const std::vector<std::string>& list, const std::string& picture) {
      return std::find(list.begin(), list.end(), picture) != list.end();
    };
    const auto wanted = [&](const std::string& picture) {
      return std::binary_search(ahead->desk.begin(), ahead->desk.end(), picture) || listed(of_day, picture) ||
             (menu_wanted && listed(ahead->menu, picture));
    };
    eng::TextureCache& textures = app.graphics().textures();
    for (auto it = ahead->held.begin(); it != ahead->held.end();) {
      if (wanted(it->first)) {
        ++it;
        continue;
      }
      ahead->letting_go.push_back(it->first);
      it = ahead->held.erase(it);
    }
    // One still shown, or still in the drawing shown last, goes in a later frame.
    ahead->letting_go.erase(std::remove_if(ahead->letting_go.begin(), ahead->letting_go.end(),
                                           [&](const std::string& picture) {
                                             return ahead->held.count(picture) != 0 || textures.forget(picture);
                                           }),
                            ahead->letting_go.end());
    const auto read = [&](const std::string& picture) {
      if (ahead->held.count(picture) != 0) return false;
      ahead->held.emplace(picture, textures.get(picture));
      return true;
    };
    if (menu_wanted) {
      for (const std::string& picture : ahead->menu) {
        if (read(picture)) return;
      }
    }
    // A small share of a frame, so that the menu keeps answering at once.
    constexpr auto BUDGET = std::chrono::milliseconds(3);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string>* lists[] = {&of_day, &ahead->desk};
    for (const std::vector<std::string>* list : lists) {
      for (const std::string& picture : *list) {
        if (std::chrono::steady_clock::now() - start >= BUDGET) return;
        read(picture);
      }
    }
  });
}

// The first five names, and how many more.
std::string listed(const std::vector<std::string>& items, const char* separator) {
  std::string names;
  for (std::size_t i = 0; i < items.size() && i < 5; ++i) names += (i ? separator : "") + items[i];
  if (items.size() > 5) names += " and " + std::to_string(items.size() - 5) + " more";
  return names;
}

// The layers of portraits and babies are many and each couple shows a few: only those of the
// couples the desk names are kept, and the next couple's are read while the one before it is at
// the desk, a few a frame, so that it finds them at hand when it is called. The others go as soon
// as nothing shows them any more.
void read_couples_between_frames(eng::App& app) {
  struct Layers {
    std::map<std::string, std::shared_ptr<eng::Texture>> held;
    std::vector<std::string> letting_go;
  };
  auto layers = std::make_shared<Layers>();
  app.add_frame_hook([&app, layers] {
    const auto* desk = dynamic_cast<const game::BabyMatchScreen*>(app.tree().current_screen());
    const std::vector<std::string> wanted = desk ? desk->pictures_wanted() : std::vector<std::string>();
    eng::TextureCache& textures = app.graphics().textures();
    for (auto it = layers->held.begin(); it != layers->held.end();) {
      if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
        ++it;
        continue;
      }
      layers->letting_go.push_back(it->first);
      it = layers->held.erase(it);
    }
    // One still shown, or still in the drawing shown last, goes in a later frame.
    layers->letting_go.erase(std::remove_if(layers->letting_go.begin(), layers->letting_go.end(),
                                            [&](const std::string& picture) {
                                              return layers->held.count(picture) != 0 || textures.forget(picture);
                                            }),
                             layers->letting_go.end());
    constexpr auto BUDGET = std::chrono::milliseconds(3);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& picture : wanted) {
      if (layers->held.count(picture) != 0) continue;
      if (std::chrono::steady_clock::now() - start >= BUDGET) break;
      layers->held.emplace(picture, textures.get(picture));
    }
  });
}

}  // namespace

bool StartUp::assets_present() {
  std::vector<std::string> required = {std::string("fonts/") + REGULAR_FONT, std::string("fonts/") + BOLD_FONT,
                                       game::TranslationSingleton::TABLE};
  // The global registry: a layout places other elements by kind, and these are built from it.
  eng::ElementFactory& kinds = eng::Layout::factory();
  game::GameElements::register_kinds(kinds);
  for (const std::string& kind : kinds.kinds()) {
    std::string layout = kinds.layout_of(kind);
    if (!layout.empty()) required.push_back(std::move(layout));
  }
  const std::vector<std::string> looked_in = eng::Assets::looked_in();
  std::string places;
  for (const std::string& folder : looked_in) places += (places.empty() ? "" : ", ") + folder;
  std::error_code error;
  if (!std::filesystem::is_directory(eng::utf8_path(eng::Assets::root()), error)) {
    eng::System::report_fatal("Tallowmere cannot start",
                              "Tallowmere cannot start: its assets folder is missing (looked in " + places + ").");
    return false;
  }
  const std::vector<std::string> missing = eng::Assets::missing(required);
  if (!missing.empty()) {
    eng::System::report_fatal("Tallowmere cannot start", "Tallowmere cannot start: files are missing from its assets folder " +
                                                             eng::Assets::root() + ": " + listed(missing, ", ") +
                                                             " (looked in " + places + ").");
    return false;
  }
  return true;
}

bool StartUp::assets_whole() {
  // A file that is there but damaged would show a black screen, a table without its bell or a
  // crash later on; it is told before play, as a missing one is.
  const std::vector<std::string> damaged = AssetCheck::first_of_each_file(AssetCheck::problems(eng::Layout::factory()));
  if (damaged.empty()) return true;
  eng::System::report_fatal("Tallowmere cannot start", "Tallowmere cannot start: files in its assets folder " +
                                                           eng::Assets::root() + " are damaged: " + listed(damaged, "; ") +
                                                           ". Reinstalling the game brings them back.");
  return false;
}

void StartUp::run(eng::App& app) {
  // A write cut short by a kill leaves its temporary file; this start is the first chance to
  // clear it, before anything writes again. Only the temporaries of the game's own files: the
  // rest of the folder is the player's.
  game::ConfigStorage::files().remove_stale_temps(OWN_FILES);

  // Body text in DejaVu, which covers Latin and Cyrillic alike; titles name their own face.
  eng::DefaultFonts::set(REGULAR_FONT, BOLD_FONT);
  app.window().set_icon(eng::Assets::path(ICON));
  eng::ElementFactory& kinds = eng::Layout::factory();
  game::GameElements::register_kinds(kinds);

  // The app keeps the mixer for the run, past the last screen and the services that play on it.
  eng::AudioMixer& mixer = app.keep(std::make_unique<eng::AudioMixer>(eng::Assets::root()));
  app.add_frame_hook([&mixer] { mixer.pump(); });

  // Each service is set up as it enters the tree, so the order here is the order of set-ups.
  eng::SceneTree& tree = app.tree();
#ifdef __EMSCRIPTEN__
  g_probed_tree = &tree;
#endif
  // First: it creates the settings file when it is missing and picks the language before any
  // screen shows a text.
  tree.root().add_child(std::make_unique<game::TranslationSingleton>(eng::Assets::path(game::TranslationSingleton::TABLE)));
  // After the language service, so that its saved music and sound states are written back even
  // on the very first start.
  tree.root().add_child(std::make_unique<game::SoundSingleton>(mixer));
  // No set-up work of its own; it has to exist before the usage reports listen to it.
  auto* transitions = tree.top_layer().add_child(std::make_unique<game::ScreenTransitionSingleton>());
  // Needs none of the services above; it makes its mode controllers as it is made.
  tree.root().add_child(std::make_unique<game::GameModeSingleton>());
  // After the transitions, to which it listens; it keeps running while the game is paused.
  tree.root().add_child(std::make_unique<game::AnalyticsSingleton>());

  transitions->show_first_screen(game::SplashScreen::KIND);
  warm_pictures_between_frames(app);
  read_couples_between_frames(app);
}

std::unique_ptr<eng::App> StartUp::launch() {
  if (!assets_present()) return nullptr;
  // The first screen's pictures are the longest part of its first frame: they decode while the
  // window opens and the services set up.
  std::vector<std::string> first_pictures;
  if (const nlohmann::json* layout = eng::Layout::load(game::SplashScreen::LAYOUT)) collect_pictures(*layout, first_pictures);
  for (const std::string& picture : first_pictures) eng::TextureCache::decode_early(picture);
  auto app = std::make_unique<eng::App>();
  if (!app->ok()) return app;
  run(*app);
  // Checking every layout, font and text takes a while, and the first frame needs none but the
  // splash's: it is done in the frame after the first one is shown, seconds before the menu.
  eng::App* started = app.get();
  app->add_frame_hook([started, checked = false]() mutable {
    if (checked || started->frames_presented() == 0) return;
    checked = true;
    if (!assets_whole()) started->request_quit(1);
  });
  return app;
}

}  // namespace app
