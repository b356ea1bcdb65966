#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Part.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/FlatGroup.hpp"
#include "game/common/data/models/BabyMatchData.hpp"

namespace eng {
class Label;
class TextureButton;
class TextureRect;
}  // namespace eng

namespace game {

class DayData;

// The hint book on the match table: a stack of reference cards, one per group of traits the day
// shows, each with a bookmark sticking out above the stack. A bookmark's press turns to its card;
// pointing at one makes it twitch. The cards teach the rules the match generator plays by.
// The book is laid out large and shown shrunk; it is drawn as one picture at the size it is shown
// at, so its writing stays sharp and the stretching is paid only when a page turns or a bookmark
// moves.
//
// Every card and bookmark starts at drawing order 0, stacked by tree order with BLOOD on top and
// FRECKLES at the bottom, so the first shown card (the one set_match_params opens) lies on top
// whatever the day shows. A turn lifts only the open pair to order 1; distinct starting orders
// would outrank that lift after a few turns and bury the open card.
class MatchHintsObject : public eng::FlatGroup {
 public:
  enum class HintType : int { BLOOD = 0, RESUS = 1, FACE = 2, BODY = 3, FRECKLES = 4 };
  static constexpr std::array<HintType, 5> HINT_TYPES{HintType::BLOOD, HintType::RESUS, HintType::FACE,
                                                      HintType::BODY, HintType::FRECKLES};

  static constexpr const char* KIND = "MatchHintsObject";
  static constexpr const char* LAYOUT = "screens/baby_match/match_hints/MatchHintsObject.json";
  static constexpr const char* SND_HINT_PAGE_TURN = "screens/baby_match/match_hints/assets/snd_hint_page_turn.mp3";
  static constexpr const char* SND_HINT_PAGE_TURN_ID = "hint_page_turn";
  // The group a bookmark is in while its twitch runs.
  static constexpr const char* NODE_META_BUTTON_ANIM = "animating";

  static constexpr const char* BLOOD_PAGE = "BloodPage";
  static constexpr const char* RESUS_PAGE = "ResusPage";
  static constexpr const char* FACE_PAGE = "FacePage";
  static constexpr const char* BODY_PAGE = "BodyPage";
  static constexpr const char* FRECKLES_PAGE = "FrecklesPage";
  static constexpr const char* BLOOD_BOOKMARK = "BloodBookmark";
  static constexpr const char* RESUS_BOOKMARK = "ResusBookmark";
  static constexpr const char* FACE_BOOKMARK = "FaceBookmark";
  static constexpr const char* BODY_BOOKMARK = "BodyBookmark";
  static constexpr const char* FRECKLES_BOOKMARK = "FrecklesBookmark";
  // What is written on a card: drawn only while the card can be seen.
  static constexpr const char* PAGE_CONTENT = "Content";
  // On a bookmark whose page shows for the first time, until the player has opened it once.
  static constexpr const char* NEW_MARK = "NewMark";
  static constexpr const char* NEW_MARK_TEXTURE = "screens/baby_match/match_hints/img_hint_bookmark_new.png";
  // The worked example of the body card, filled from the generator's own length and weight rules.
  static constexpr const char* EXAMPLE_MOTHER = "ExampleMother";
  static constexpr const char* EXAMPLE_FATHER = "ExampleFather";
  static constexpr const char* EXAMPLE_GIRL = "ExampleGirl";
  static constexpr const char* EXAMPLE_BOY = "ExampleBoy";
  // Over the open card, under the bookmarks: a press on the card asks for the reading view.
  static constexpr const char* READ_BUTTON = "ReadButton";
  static constexpr const char* STACK = "Stack";

  // The parents of the body card's example: an average couple.
  static constexpr int EXAMPLE_MOTHER_HEIGHT = 165;
  static constexpr double EXAMPLE_MOTHER_WEIGHT = 60.0;
  static constexpr int EXAMPLE_FATHER_HEIGHT = 175;
  static constexpr double EXAMPLE_FATHER_WEIGHT = 70.0;

  // A page turn: the old card lifts by OUT_SHIFT, tilts by OUT_TILT, slides under the new one and
  // lies flat again, each step TURN_STEP_TIME long.
  static constexpr double TURN_STEP_TIME = 0.2;
  static constexpr eng::Vec2 OUT_SHIFT{40.0, -60.0};
  static constexpr double OUT_TILT = -9.0;
  // A twitch: four steps of TWITCH_STEP_TIME, up by TWITCH_RISE and grown by TWITCH_SCALE, then back.
  static constexpr double TWITCH_STEP_TIME = 0.1;
  static constexpr double TWITCH_RISE = 10.0;
  static constexpr double TWITCH_SCALE = 1.05;

  // The open card was pressed: to lift it for reading, or to lay it back.
  eng::Signal<> on_read_pressed;

  // Builds itself from its layout.
  MatchHintsObject();
  void ready() override;

  // Shows the cards of the traits a match shows, each with its bookmark, and opens the first shown
  // one in the order of HINT_TYPES. Nothing shown leaves the open card as it was. Places, tilts and
  // drawing orders stay as they are.
  void set_match_params(const std::vector<BabyMatchData::MatchParams>& match_params);
  // The match screen's set-up hook: the shown traits of the day's first match, which stays in the
  // day. A day without matches leaves the book as laid out.
  void set_day(const DayData& day);

  // The open card.
  HintType current_page() const { return _current_page; }
  // Turns to the page of this bookmark, as a press on it would; the n-th shown bookmark (from 0);
  // the shown page `step` places after the current one (before it when negative, round the end).
  void turn_to(HintType type);
  void turn_to_shown(int index);
  void turn_by(int step);
  // A page turn is running: every bookmark ignores presses and the pointer.
  bool is_turning_pages() const { return _is_turning_pages; }
  // The card and the bookmark of a page (null if the layout lacks them).
  eng::TextureRect* page(HintType type) const { return _pages[_index(type)]; }
  eng::TextureButton* bookmark(HintType type) const { return _bookmarks[_index(type)]; }
  eng::TextureButton* read_button() const { return _read_button; }
  // The middle of the open card in the book's own space.
  eng::Vec2 open_card_centre() const;
  // The stack of cards under the bookmarks, in the book's own space.
  eng::Rect card_rect() const;
  // Whether the traits a match shows call for the card.
  static bool is_shown_for(HintType type, const std::vector<BabyMatchData::MatchParams>& match_params);
  // A weight or height as the cards write it: at most two decimals, no trailing zeros ("3.2", "60").
  static std::string format_number(double value);

 private:
  static std::size_t _index(HintType type) { return static_cast<std::size_t>(type); }
  void _on_bookmark_pressed(HintType type);
  void _on_bookmark_entered(HintType type);
  eng::Task _turn_pages(HintType type);
  eng::Task _twitch(eng::TextureButton* bookmark);
  // The open card's writing shows; the cards under it are blank paper, so the stack costs one card
  // of text to draw, or two during a turn.
  void _show_writing_of_open_page();
  void _show_writing(HintType type, bool shown);
  // Writes the body card's example in the language in use.
  void _fill_example();
  // The page counts as opened from now on (kept in the settings file), and its bookmark loses
  // its mark.
  void _note_read(HintType type);
  static bool _was_read(HintType type);

  // In the order of HintType.
  std::array<eng::Part<eng::TextureRect>, 5> _pages{{{this, BLOOD_PAGE},
                                                     {this, RESUS_PAGE},
                                                     {this, FACE_PAGE},
                                                     {this, BODY_PAGE},
                                                     {this, FRECKLES_PAGE}}};
  std::array<eng::Part<eng::TextureButton>, 5> _bookmarks{{{this, BLOOD_BOOKMARK},
                                                           {this, RESUS_BOOKMARK},
                                                           {this, FACE_BOOKMARK},
                                                           {this, BODY_BOOKMARK},
                                                           {this, FRECKLES_BOOKMARK}}};
  eng::Part<eng::Label> _example_mother{this, EXAMPLE_MOTHER};
  eng::Part<eng::Label> _example_father{this, EXAMPLE_FATHER};
  eng::Part<eng::Label> _example_girl{this, EXAMPLE_GIRL};
  eng::Part<eng::Label> _example_boy{this, EXAMPLE_BOY};
  eng::Part<eng::TextureRect> _stack{this, STACK};
  eng::Part<eng::TextureButton> _read_button{this, READ_BUTTON};
  HintType _current_page = HintType::BLOOD;
  bool _is_turning_pages = false;
};

}  // namespace game
