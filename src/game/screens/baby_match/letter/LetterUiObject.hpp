#pragma once

#include <array>
#include <memory>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/Signal.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Control.hpp"
#include "game/common/data/models/LetterData.hpp"

namespace eng {
class KeyFocus;
class ColorRect;
class Label;
class VBox;
class Marker;
class TextureButton;
class TextureRect;
class Tween;
}  // namespace eng

namespace game {


// The day's letter on the match table. It lands as a closed envelope that wiggles now and then
// until the player opens it; the paper then grows out of it over a dimmed table, and can be
// closed back to a corner of the table and opened again at any time. Government letters are blue
// with the Ministry's crest, the Order's are red with its seal.
//
// While the paper is open its blackout takes every press, so nothing on the table beneath reacts.
// Drawing order is among siblings, so while the envelope rests the whole view steps back beneath
// the table's other elements; the table's backdrop must lie lower than REST_Z.
class LetterUiObject : public eng::Control {
 public:
  static constexpr const char* KIND = "LetterUiObject";
  // The sheet a letter of that sender is written on, shown only once the envelope is opened.
  static const char* paper_of(LetterData::Type type);
  static constexpr const char* LAYOUT = "screens/baby_match/letter/LetterUiObject.json";

  static constexpr const char* BLACKOUT = "Blackout";
  static constexpr const char* LETTER_CONTAINER = "LetterContainer";
  static constexpr const char* LOGO_TEXTURE = "LogoTexture";
  static constexpr const char* TITLE_LABEL = "TitleLabel";
  static constexpr const char* MESSAGE_LABEL = "MessageLabel";
  static constexpr const char* POSITIVE_LABEL = "PositiveLabel";
  static constexpr const char* NEGATIVE_LABEL = "NegativeLabel";
  static constexpr const char* SIGN_LABEL = "SignLabel";
  static constexpr const char* CLOSE_BUTTON = "CloseButton";
  static constexpr const char* TEXT_COLUMN = "TextColumn";
  static constexpr const char* ENVELOPE_BUTTON = "EnvelopeButton";
  static constexpr const char* OUT_MARKER = "OutClosedLetterMarker";
  static constexpr const char* CENTER_MARKER = "CenterClosedLetterMarker";
  static constexpr const char* HIDDEN_MARKER = "HiddenClosedLetterMarker";
  static constexpr eng::Part PARTS[] = {
      {BLACKOUT, "ColorRect"},       {LETTER_CONTAINER, "TextureRect"}, {LOGO_TEXTURE, "TextureRect"},
      {TITLE_LABEL, "Label"},        {MESSAGE_LABEL, "Label"},          {POSITIVE_LABEL, "Label"},
      {NEGATIVE_LABEL, "Label"},     {SIGN_LABEL, "Label"},             {CLOSE_BUTTON, "TextureButton"},
      {TEXT_COLUMN, "VBox"},         {ENVELOPE_BUTTON, "TextureButton"}, {OUT_MARKER, "Marker"},
      {CENTER_MARKER, "Marker"},     {HIDDEN_MARKER, "Marker"},
  };

  static constexpr double OPEN_LETTER_ANIM_DURATION = 0.5;
  static constexpr double CLOSED_LETTER_MOVE_ANIM_DURATION = 0.75;
  static constexpr eng::Vec2 LETTER_CONTAINER_ORIGINAL_SCALE{1.0, 1.0};
  static constexpr eng::Vec2 LETTER_CONTAINER_TARGET_SCALE = LETTER_CONTAINER_ORIGINAL_SCALE * 0.5;
  // The unopened envelope rests this long between wiggles.
  static constexpr double ATTENTION_REST = 2.0;
  static constexpr double WIGGLE_SWING = 0.3;
  static constexpr double WIGGLE_SETTLE = 0.1;
  static constexpr double WIGGLE_RISE = 10.0;
  static constexpr double WIGGLE_TURN = 10.0;
  // How the envelope comes in: turned the other way and a little larger, as if thrown.
  static constexpr double DROP_TURN_FACTOR = -2.0;
  static constexpr double DROP_SCALE_FACTOR = 1.25;
  // How it leaves for its resting place: turned a little further than it will lie.
  static constexpr double REST_TURN_FACTOR = 1.2;
  static constexpr int REST_Z = -5;
  // A letter too long for its paper in some language is set smaller, down to this share of the
  // laid-out sizes.
  static constexpr double SMALLEST_TEXT = 0.7;
  // Free room in the column, in pixels, that lets a shrunk letter grow a point again: more than
  // one point adds to the lines of a full page.
  static constexpr double REGROW_ROOM = 40.0;
  // The share of the free room of the page that goes above a short letter.
  static constexpr double SHORT_LETTER_DROP = 0.35;

  static constexpr const char* SND_DROP = "screens/baby_match/letter/snd_letter_drop.mp3";
  static constexpr const char* SND_OPEN = "screens/baby_match/letter/snd_letter_open.mp3";
  static constexpr const char* SND_CLOSE = "screens/baby_match/letter/snd_letter_close.mp3";

  // True once the letter has been opened for the first time and that opening has finished. The
  // screen sets it itself on a day without a letter.
  bool shown = false;
  // A closing of the paper has finished, with the envelope at its resting place.
  eng::Signal<> letter_closed;

  LetterUiObject();
  void ready() override;
  void process(double dt) override;

  // Shows this letter: its texts in the current language and its sender's pictures.
  void render(std::shared_ptr<LetterData> data);
  // The letter rendered last; null before render.
  const LetterData* data() const { return _data.get(); }
  // The envelope lands on the table (not pressable on the way); ends when it has landed. From
  // then on it wiggles now and then until first opened.
  eng::Task drop_closed_on_table();
  // Closes the paper to the table if it is open, after an opening in progress has finished;
  // ends at once when the paper is not out. Closing twice at once closes once.
  eng::Task disappear_to_table();
  // From now on a press on the envelope opens nothing (once the day's results are up).
  void lock_envelope();
  // The paper is out: opening, open or closing.
  bool is_paper_out() const;

 private:
  void _fill_texts();
  // The letter's lines at their laid-out sizes less `smaller` points.
  void _set_text_sizes(int smaller);
  void _on_envelope_pressed();
  void _on_close_pressed();
  // A press on the envelope: the first opening from the centre, later ones from where it lies.
  eng::Task _open();
  eng::Task _open_from_centre();
  eng::Task _close();
  eng::Task _attention_loop();
  // Stops a wiggle under way, the envelope back where the wiggle began.
  void _stop_wiggle();
  bool _busy(const eng::Task* task) const;
  // Puts a node's pivot on a point of this element.
  static void _centre_on(eng::Control& node, eng::Vec2 point);
  eng::Vec2 _marker(const char* name) const;

  std::shared_ptr<LetterData> _data;
  eng::ColorRect* _blackout = nullptr;
  eng::TextureRect* _paper = nullptr;
  eng::TextureRect* _logo = nullptr;
  eng::Label* _title = nullptr;
  eng::Label* _message = nullptr;
  eng::Label* _positive = nullptr;
  eng::Label* _negative = nullptr;
  eng::Label* _sign = nullptr;
  eng::VBox* _column = nullptr;
  std::array<eng::Label*, 5> _lines{};
  std::array<double, 5> _line_sizes{};
  int _smaller = 0;
  double _column_top = 0.0;
  eng::TextureButton* _close_button = nullptr;
  // The envelope while it is shut, the close button while the paper is out.
  eng::KeyFocus* _key_focus = nullptr;
  eng::TextureButton* _envelope = nullptr;

  eng::Vec2 _paper_home_position;
  double _envelope_home_rotation = 0.0;
  eng::Vec2 _envelope_home_scale{1.0, 1.0};
  int _home_z = 0;
  bool _locked = false;

  eng::Task* _opening = nullptr;
  eng::Task* _closing = nullptr;
  eng::Tween* _wiggle = nullptr;
  eng::Vec2 _wiggle_from_position;
  double _wiggle_from_rotation = 0.0;
};

}  // namespace game
