#pragma once
#include <string>
#include <vector>

namespace game {

// Every picture a day at the desk may show: the table's and its elements' own, and the figures,
// portraits and hint pages it picks by the day's couples and babies. Read ahead of a day, they
// keep a new couple's arrival from decoding a dozen pictures in the frame it slides in.
class MatchPictures {
 public:
  // Asset-relative paths, in a stable order.
  static std::vector<std::string> list();
};

}  // namespace game
