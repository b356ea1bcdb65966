#pragma once
#include <string>
#include <vector>

namespace game {

class BabyMatchData;

// The pictures a day at the desk shows, in two kinds. The desk's own (the table's, its elements',
// the hint pages', the pause card's and results', the cover on the way there) are read ahead of a
// day, on the menu. The parents' portraits and the babies are made of layers picked by each
// couple's traits and looks; of those, only the ones a couple shows are read, while the couple
// before it is at the desk. Either way a new couple's arrival never decodes a dozen pictures in
// the frame it slides in.
class MatchPictures {
 public:
  // The desk's own, asset-relative, in a stable order.
  static std::vector<std::string> desk();
  // Every layer the couple's portraits and babies show in its looks, or, for a couple not dressed
  // yet, every one they may show.
  static std::vector<std::string> of_couple(const BabyMatchData& couple);
  // Whether the picture is one of the layers of portraits and babies.
  static bool is_layer(const std::string& picture);
};

}  // namespace game
