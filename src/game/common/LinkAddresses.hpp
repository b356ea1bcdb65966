#pragma once

#include <optional>
#include <string>

namespace game {

// The outside pages the game sends the player to, as the build names them: the feedback form
// (one address per kind of platform, all leading to the same form) and the game's store page.
// An address the build leaves empty has no button.
struct LinkAddresses {
  std::string feedback_default;
  std::string feedback_android;
  std::string feedback_ios;
  // Without a query: the store button adds its own.
  std::string store;

  // The build's addresses, or those a test set.
  static const LinkAddresses& current();
  // The form for this platform's name ("Android", "iOS", anything else): "" when there is none.
  std::string feedback_for(const std::string& platform_name) const;

  // Test seam; nothing (std::nullopt) restores the build's addresses.
  static void set_for_tests(std::optional<LinkAddresses> addresses);
};

}  // namespace game
