#pragma once

#include "Score.hpp"

#include <optional>
#include <string>

namespace synth {

// Reads a sound recipe (.sfx) or a piece of music (.music) into a Score.
//
// Both share one line-based language; a word starting with '#' begins a comment. A layer's properties follow its
// `layer` line; notes follow a `pattern` or `track` line on lines that begin with '|', where
// further '|' mark bar lines and are checked against the meter. A note is PITCH[:BEATS][@VELOCITY]
// with PITCH a name such as C#4 or Bb2, several joined by '+' for a chord, 'r' for a rest or 'x'
// for an unpitched hit; BEATS may be a fraction (1/2) and carries over to the next note.
class ScoreParser {
 public:
  // Returns the score, or nothing after printing "file:line: reason" to stderr.
  static std::optional<Score> parse_file(const std::string& path);
  static std::optional<Score> parse_text(const std::string& text, const std::string& name, bool loop);
};

}  // namespace synth
