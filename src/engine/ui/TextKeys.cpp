/*
 * Routes text keys through one replaceable function held for the whole process, and counts changes
 * so that callers can tell when text they fetched earlier is stale.
 */
#include "engine/ui/TextKeys.hpp"

namespace eng {
namespace {

// Being a function-local static, the slot is built on first use, so it exists even for a call made
// during static initialisation.
std::function<std::string(const std::string&)>& lookup_slot() {
  static std::function<std::string(const std::string&)> lookup;
  return lookup;
}

unsigned generation_count = 1;

}  // namespace

void TextKeys::set_lookup(std::function<std::string(const std::string&)> lookup) {
  lookup_slot() = std::move(lookup);
  ++generation_count;
}

std::string TextKeys::lookup(const std::string& key) {
  const auto& lookup = lookup_slot();
  return lookup ? lookup(key) : key;
}

void TextKeys::changed() { ++generation_count; }

unsigned TextKeys::generation() { return generation_count; }

}  // namespace eng
