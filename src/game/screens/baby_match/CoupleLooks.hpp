#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/data/models/BabyMatchData.hpp"
#include "game/common/data/models/CoupleLookData.hpp"

namespace game {

// What a couple wears at the desk: the parents' clothes, hairstyles and facial hair and the
// babies' clothes, mouths and hair. They are drawn once, before the couple is called, so that
// only the pictures it wears (a dozen or two) are read for it rather than every one it could
// wear. The draws come from a stream of the couple's own, seeded from who the couple are: the
// match generator and the process-wide source draw what they always did, and a couple dresses
// the same however often it is drawn.
class CoupleLooks {
 public:
  static CoupleLookData draw(const BabyMatchData& couple);
  // Gives the couple its looks unless it has them already.
  static void dress(BabyMatchData& couple);
  // Every picture the couple shows in `looks`, sorted, each once.
  static std::vector<std::string> worn_pictures(const BabyMatchData& couple, const CoupleLookData& looks);
  // The seed of the couple's stream.
  static std::uint64_t seed_of(const BabyMatchData& couple);
};

}  // namespace game
