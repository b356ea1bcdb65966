/*
 * Changes screens by coroutines that work a black rectangle, a sliding cover and an input shield.
 * A public request first checks that no transition runs, then starts _fade() or _slide_cover();
 * these mark the service busy, hide the view, call _change_to() and end in _finish(). The tree
 * builds the new screen later through a callback, which notes it in _current and _current_kind.
 * The cover transitions read that note to tell whether they may start.
 */
#include "game/global/screen_transition/ScreenTransitionSingleton.hpp"

#include <memory>

#include "engine/core/ClipPlayer.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/ElementFactory.hpp"
#include "engine/core/SceneTree.hpp"
#include "engine/core/Tween.hpp"
#include "engine/ui/Layout.hpp"

namespace game {

ScreenTransitionSingleton::ScreenTransitionSingleton(eng::ElementFactory* screens)
    : eng::Node("ScreenTransitionSingleton"), _screens(screens ? screens : &eng::ElementFactory::global()) {
  eng::Layout::build_into(*this, LAYOUT);
  // The parts exist only once the layout is built. Each may be null, so every later use checks
  // first.
  _fade_rect = find_node(FADE_RECT);
  _transition_cover = find_node(TRANSITION_COVER);
  _input_shield = find_node(INPUT_SHIELD);
  for (eng::Node* part : {_fade_rect, _transition_cover, _input_shield}) {
    if (part) part->visible = false;
  }
  _animation_player = add<eng::ClipPlayer>(ANIMATION_PLAYER);
  _add_clips();
}

ScreenTransitionSingleton::~ScreenTransitionSingleton() {
}

void ScreenTransitionSingleton::_add_clips() {
  eng::Node* rect = _fade_rect;
  // Both clips name their start value, so a fade does not depend on the alpha the rectangle was
  // left with.
  _animation_player->add_clip(FADE_TO_BLACK, [rect](eng::Tween& tween) {
    if (!rect) return;
    tween.to(rect, eng::Prop::ModulateAlpha, 1.0, FADE_DURATION, eng::Trans::Sine, eng::Ease::InOut).from(0.0);
  });
  _animation_player->add_clip(FADE_FROM_BLACK, [rect](eng::Tween& tween) {
    if (!rect) return;
    tween.to(rect, eng::Prop::ModulateAlpha, 0.0, FADE_DURATION, eng::Trans::Sine, eng::Ease::InOut).from(1.0);
  });
}

bool ScreenTransitionSingleton::can_change_scene_fade_out_fade_in() const { return !_running && is_inside_tree(); }

bool ScreenTransitionSingleton::can_change_scene_menu_to_game() const {
  // The kind is empty outside the tree and while a change is pending, so the comparison rules out
  // both cases as well.
  return !_running && current_screen_kind() == MENU_SCREEN;
}

void ScreenTransitionSingleton::change_scene_fade_out_fade_in(const std::string& screen) {
  if (!can_change_scene_fade_out_fade_in()) return;
  start_detached(_fade(screen));
}

void ScreenTransitionSingleton::change_scene_menu_to_game() {
  if (!can_change_scene_menu_to_game()) return;
  start_detached(_slide_cover(COVER_Y_MENU, COVER_Y_GAME, BABY_MATCH_SCREEN));
}

void ScreenTransitionSingleton::change_scene_game_to_menu() {
  if (_running || current_screen_kind() != BABY_MATCH_SCREEN) return;
  start_detached(_slide_cover(COVER_Y_GAME, COVER_Y_BACK, MENU_SCREEN));
}

// Takes the name by value: the coroutine lives on past the call, and a reference to the caller's
// string could dangle after the first wait.
eng::Task ScreenTransitionSingleton::_fade(std::string screen) {
  _running = true;
  _heading_to = screen;
  if (_input_shield) _input_shield->visible = true;
  if (_fade_rect) _fade_rect->visible = true;
  co_await _animation_player->play_and_wait(FADE_TO_BLACK);
  // Asked for at full black, so the swap at the end of the frame is not seen.
  _change_to(screen);
  co_await _animation_player->play_and_wait(FADE_FROM_BLACK);
  _finish();
}

eng::Task ScreenTransitionSingleton::_slide_cover(double from_y, double to_y, std::string screen) {
  _running = true;
  _heading_to = screen;
  if (_input_shield) _input_shield->visible = true;
  eng::Clock& clock = tree()->game_clock();
  co_await eng::wait(clock, COVER_DELAY);
  if (_transition_cover) {
    // Placed before it is shown, because the last slide left it at another height.
    _transition_cover->set_global_position({0.0, from_y});
    _transition_cover->visible = true;
  }
  // The old screen stays the tree's current one during the slide and is only hidden; _change_to()
  // replaces it afterwards.
  if (eng::Node* old = tree()->current_screen()) old->visible = false;
  if (_transition_cover) {
    eng::Tween* slide = create_tween();
    slide->set_process_mode(eng::ProcessMode::Pausable);
    slide->to(_transition_cover, eng::Prop::PositionY, to_y, COVER_SLIDE, eng::Trans::Spring, eng::Ease::In);
    co_await *slide;
    // The service lives for the run: each slide's tween goes once it has ended.
    release_tween(slide);
  } else {
    // Without a cover the same time passes, so the transition keeps its length.
    co_await eng::wait(clock, COVER_SLIDE);
  }
  _change_to(screen);
  co_await eng::wait(clock, COVER_HOLD);
  _finish();
}

void ScreenTransitionSingleton::_finish() {
  for (eng::Node* part : {_fade_rect, _transition_cover, _input_shield}) {
    if (part) part->visible = false;
  }
  // Free before telling: a listener may ask for the next transition at once.
  _running = false;
  _heading_to.clear();
  on_transition_finished.emit();
}

void ScreenTransitionSingleton::show_first_screen(const std::string& screen) {
  if (is_inside_tree()) _change_to(screen);
}

std::string ScreenTransitionSingleton::current_screen_kind() const {
  // While a change is pending the current screen is about to go, so it counts as none and no cover
  // transition starts from it.
  if (!is_inside_tree() || tree()->screen_change_pending()) return {};
  eng::Node* current = tree()->current_screen();
  return current && current == _current.get() ? _current_kind : std::string();
}

void ScreenTransitionSingleton::_change_to(const std::string& screen) {
  // The callback runs at the end of the frame, when the service may already be gone; the weak
  // handle then gives null and no screen is built.
  eng::Weak<eng::Node> self(this);
  tree()->change_screen([self, screen]() -> std::unique_ptr<eng::Node> {
    auto* service = static_cast<ScreenTransitionSingleton*>(self.get());
    if (!service) return nullptr;
    std::unique_ptr<eng::Node> next = service->_screens->create(screen);
    service->_current_kind = screen;
    // Noted before ownership passes to the tree; being weak, the note does not keep the screen
    // alive.
    service->_current = next.get();
    return next;
  });
}

}  // namespace game
