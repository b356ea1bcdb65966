/*
 * Hands the game's own widget and screen classes to the engine's element factory, so that engine
 * code need not name them. It is one flat list in which each class is passed to add() as a
 * template argument, with no name or setting beside it, so what the factory learns about a kind
 * has to come from the type itself. No state is kept here; the registrations go to the factory
 * passed in.
 */
#include "game/GameElements.hpp"

#include "engine/core/ElementFactory.hpp"
#include "game/common/widgets/button/GameButton.hpp"
#include "game/common/widgets/feedback_request/FeedbackRequestObject.hpp"
#include "game/screens/baby_match/results/ResultsUiObject.hpp"
#include "game/screens/baby_match/results/review/MatchReviewUiObject.hpp"
#include "game/common/widgets/settings_button/SettingsButtonObject.hpp"
#include "game/common/widgets/steam_button/SteamButtonObject.hpp"
#include "game/common/widgets/settings_menu/SettingsMenuObject.hpp"
#include "game/common/widgets/settings_menu/overlay/SettingsOverlayObject.hpp"
#include "game/common/widgets/settings_menu/popup/SettingsPopupObject.hpp"
#include "game/screens/baby_match/bell/BellObject.hpp"
#include "game/screens/baby_match/correct_indicator/CorrectIndicatorObject.hpp"
#include "game/screens/baby_match/letter/LetterUiObject.hpp"
#include "game/screens/baby_match/parent/ParentObject.hpp"
#include "game/screens/baby_match/parent/parent_hint/ParentHintUiObject.hpp"
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"
#include "game/screens/baby_match/hint_reader/HintReaderObject.hpp"
#include "game/screens/baby_match/match_hints/MatchHintsObject.hpp"
#include "game/screens/ending_slide/EndingSlideScreen.hpp"
#include "game/screens/menu/MenuScreen.hpp"
#include "game/screens/menu/debug_panel/MenuDebugPanelObject.hpp"
#include "game/screens/baby_match/baby_tag/BabyTagObject.hpp"
#include "game/screens/baby_match/day_board/DayBoardObject.hpp"
#include "game/screens/baby_match/day_timer/DayTimerObject.hpp"
#include "game/screens/splash/SplashScreen.hpp"
#include "game/screens/baby_match/BabyMatchScreen.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/baby_info/BabyInfoUiObject.hpp"
#include "game/screens/baby_match/baby_lamp/BabyLampObject.hpp"
#include "game/screens/baby_match/human_info_ui/HumanInfoUiObject.hpp"

namespace game {

// The factory is borrowed for the call and not stored. Each class is named directly as a template
// argument, so its header has to be included above, while this function's own header needs no more
// than a forward declaration of the factory. A new element class therefore takes two edits here:
// its include and its add() line.
void GameElements::register_kinds(eng::ElementFactory& factory) {
  factory.add<GameButton>();
  factory.add<SettingsButtonObject>();
  factory.add<SteamButtonObject>();
  factory.add<FeedbackRequestObject>();
  // Whole screens go through the same call as small widgets; there is no separate list for them.
  factory.add<SplashScreen>();
  factory.add<SettingsMenuObject>();
  factory.add<SettingsOverlayObject>();
  factory.add<SettingsPopupObject>();
  factory.add<ParentPortraitObject>();
  factory.add<ParentHintUiObject>();
  factory.add<HumanInfoUiObject>();
  factory.add<MatchHintsObject>();
  factory.add<HintReaderObject>();
  factory.add<ParentObject>();
  factory.add<MenuScreen>();
  factory.add<MenuDebugPanelObject>();
  factory.add<LetterUiObject>();
  factory.add<MatchReviewUiObject>();
  factory.add<ResultsUiObject>();
  factory.add<CorrectIndicatorObject>();
  factory.add<BellObject>();
  factory.add<BabyObject>();
  factory.add<BabyLampObject>();
  factory.add<BabyInfoUiObject>();
  factory.add<BabyTagObject>();
  // No include above carries this class's name; the closest is DayTimerObject.hpp, so searching
  // for the class by file name misses it.
  factory.add<DayTimeObject>();
  factory.add<DayBoardObject>();
  factory.add<BabyMatchScreen>();
  factory.add<EndingSlideScreen>();
}

}  // namespace game
