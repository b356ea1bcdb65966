/*
 * Chooses between the addresses compiled into the build and an override held for the whole
 * process, and picks the feedback address by platform name.
 */
#include "game/common/LinkAddresses.hpp"

#include "game/BuildAddresses.hpp"

namespace game {

namespace {

std::optional<LinkAddresses>& overridden() {
  static std::optional<LinkAddresses> addresses;
  return addresses;
}

}  // namespace

const LinkAddresses& LinkAddresses::current() {
  static const LinkAddresses built{build_addresses::FEEDBACK_URL, build_addresses::FEEDBACK_URL_ANDROID,
                                   build_addresses::FEEDBACK_URL_IOS, build_addresses::STORE_URL};
  // The override is looked up on each call, so a returned reference must not be kept across
  // set_for_tests(), which can replace or destroy what it points to.
  return overridden() ? *overridden() : built;
}

std::string LinkAddresses::feedback_for(const std::string& platform_name) const {
  if (platform_name == "Android") return feedback_android;
  if (platform_name == "iOS") return feedback_ios;
  return feedback_default;
}

void LinkAddresses::set_for_tests(std::optional<LinkAddresses> addresses) { overridden() = std::move(addresses); }

}  // namespace game
