#pragma once

#include "engine/core/Node.hpp"
#include "engine/core/Part.hpp"
#include "game/global/game_modes/story/StoryModeController.hpp"

namespace eng {
class Control;
struct InputEvent;
class Label;
class TextureRect;
}  // namespace eng

namespace game {

class GameButton;
class SteamButtonObject;

// The page that closes the story: a picture of how the ward's story ended, its account, and the
// way back to the menu. Back is taken once: after that the screen only waits for its fade.
class EndingSlideScreen : public eng::Node {
 public:
  static constexpr const char* KIND = "EndingSlideScreen";
  static constexpr const char* LAYOUT = "screens/ending_slide/EndingSlideScreen.json";

  static constexpr const char* PICTURE = "EndingPicture";
  static constexpr const char* TITLE_LABEL = "TitleLabel";
  static constexpr const char* TEXT_LABEL = "TextLabel";
  // The seal of the power that won, pressed on the page; none when neither did.
  static constexpr const char* SEAL_TEXTURE = "SealTexture";
  static constexpr const char* BACK_BUTTON = "BackButton";
  // Where the store-page button stands.
  static constexpr const char* STEAM_BUTTON_SLOT = "SteamButtonSlot";
  // The store-page button in it.
  static constexpr const char* STEAM_BUTTON = "SteamButtonObject";
  // Above everything else on the page: where the feedback request is offered.
  static constexpr const char* FEEDBACK_REQUEST_SLOT = "FeedbackRequestSlot";

  // The ending the next ending screen shows, one for the whole program; written by the story just
  // before it changes to this screen.
  static StoryModeController::Endings ending;

  // What shows for one ending: its picture, the translation keys of its heading and account, and
  // the seal on the page (empty for none).
  struct Page {
    const char* picture;
    const char* title;
    const char* text;
    const char* seal;
  };
  static Page page_of(StoryModeController::Endings ending);

  // Builds itself from its layout.
  EndingSlideScreen();
  void ready() override;
  // In the browser, the first press on the page opens the feedback form it is waiting to open.
  void input(const eng::InputEvent& event) override;

  // Whether Back has been taken on this screen.
  bool is_leaving() const { return _leaving; }

 private:
  void _on_back_pressed();
  // The player who has not yet been asked for feedback gets the form here: at once, or in the
  // browser (which blocks a tab that no press opened) with the page's first press.
  void _offer_feedback();

  eng::Part<eng::TextureRect> _picture{this, PICTURE};
  eng::Part<eng::Label> _title_label{this, TITLE_LABEL};
  eng::Part<eng::Label> _text_label{this, TEXT_LABEL};
  eng::Part<eng::TextureRect> _seal{this, SEAL_TEXTURE};
  eng::Part<GameButton> _back_button{this, BACK_BUTTON};
  eng::Part<eng::Control> _feedback_request_slot{this, FEEDBACK_REQUEST_SLOT};
  eng::Part<eng::Control> _steam_button_slot{this, STEAM_BUTTON_SLOT};
  eng::Part<SteamButtonObject> _steam_button{this, STEAM_BUTTON};
  bool _leaving = false;
  // The form waits for the first press on the page.
  bool _feedback_waits_for_press = false;
};

}  // namespace game
