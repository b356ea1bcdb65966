/*
 * Turns a story record into tagged text and back. Reading is strict: from_text() fills a local
 * record line by line and gives it up at the first line it cannot accept, so a failed read hands
 * out nothing of it. The helpers trim, check names and parse numbers, and report bad input by
 * their result. Line order matters only for the tag; fields are found by name.
 */
#include "game/global/game_modes/story/save_game/StorySaveGame.hpp"

#include <charconv>
#include <system_error>

namespace game {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool is_name(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

// A whole number in int's range: an optional minus and decimal digits, nothing else.
std::optional<int> integer_of(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int value = 0;
  const char* end = s.data() + s.size();
  // from_chars skips no blanks, takes no plus sign and reports a number outside int as an error.
  // It stops at the first foreign character, so "12x" parses as 12 and is refused only because
  // stop is not the end.
  const auto [stop, error] = std::from_chars(s.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Goes through the known states instead of casting, so a number from the file cannot become a
// State that has no name.
std::optional<OrderTaskData::State> state_of(int value) {
  switch (value) {
    case static_cast<int>(OrderTaskData::State::NONE): return OrderTaskData::State::NONE;
    case static_cast<int>(OrderTaskData::State::COMPLETED): return OrderTaskData::State::COMPLETED;
    case static_cast<int>(OrderTaskData::State::FAILED): return OrderTaskData::State::FAILED;
    default: return std::nullopt;
  }
}

void put(std::string& out, std::string_view name, int value) {
  out.append(name);
  out += '=';
  out += std::to_string(value);
  out += '\n';
}

}  // namespace

std::string StorySaveGame::to_text() const {
  std::string out = TAG;
  out += '\n';
  put(out, KEY_VERSION, version);
  put(out, KEY_DAY, day);
  put(out, KEY_TOTAL_MATCHED, total_matched);
  put(out, KEY_TOTAL_MISSED, total_missed);
  // In the order of KEY_ORDER_TASKS, like the pointers in from_text(): index i must mean the same
  // task in all three.
  const OrderTaskData::State tasks[4] = {order_task_1, order_task_2, order_task_3, order_task_4};
  for (int i = 0; i < 4; ++i) put(out, KEY_ORDER_TASKS[i], static_cast<int>(tasks[i]));
  return out;
}

std::optional<StorySaveGame> StorySaveGame::from_text(std::string_view text) {
  if (text.size() > MAX_BYTES) return std::nullopt;
  // Editors on some systems put a byte order mark in front of a text they save.
  if (text.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) text.remove_prefix(BYTE_ORDER_MARK.size());

  StorySaveGame record;
  OrderTaskData::State* tasks[4] = {&record.order_task_1, &record.order_task_2, &record.order_task_3,
                                    &record.order_task_4};
  // version, day, the two totals, the four tasks: each may be given once.
  bool seen[8] = {};
  bool tagged = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline gives npos: the line is then all that is left, and emptying
    // the text ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!tagged) {
      // The tag is the whole first line, as written; only a Windows line end is let through.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line != TAG) return std::nullopt;
      tagged = true;
      continue;
    }
    line = trimmed(line);
    if (line.empty()) continue;
    // Only the first '=' splits the line, so "day=3=4" has the value "3=4", which integer_of()
    // refuses.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view name = trimmed(line.substr(0, equals));
    const std::optional<int> value = integer_of(trimmed(line.substr(equals + 1)));
    if (!is_name(name) || !value) return std::nullopt;

    int field = -1;
    if (name == KEY_VERSION) {
      field = 0;
      record.version = *value;
    } else if (name == KEY_DAY) {
      field = 1;
      if (*value < 0) return std::nullopt;
      record.day = *value;
    } else if (name == KEY_TOTAL_MATCHED || name == KEY_TOTAL_MISSED) {
      field = name == KEY_TOTAL_MATCHED ? 2 : 3;
      if (*value < 0 || *value > MAX_TOTAL) return std::nullopt;
      (field == 2 ? record.total_matched : record.total_missed) = *value;
    } else {
      for (int i = 0; i < 4; ++i) {
        if (name != KEY_ORDER_TASKS[i]) continue;
        // Slots 4 to 7 of `seen` belong to the tasks: "order_task_3" is i = 2 and so field 6.
        field = 4 + i;
        const std::optional<OrderTaskData::State> state = state_of(*value);
        if (!state) return std::nullopt;
        *tasks[i] = *state;
      }
    }
    if (field < 0) continue;
    // A repeated value has already overwritten the first one here, but the whole record is dropped
    // with it.
    if (seen[field]) return std::nullopt;
    seen[field] = true;
  }
  // Empty text, or nothing but a byte order mark, skips the loop and ends here.
  if (!tagged) return std::nullopt;
  return record;
}

bool StorySaveGame::same_progress(const StorySaveGame& other) const {
  // A copy takes on the other's version, so the default comparison still covers every other field,
  // later additions too.
  StorySaveGame mine = *this;
  mine.version = other.version;
  return mine == other;
}

}  // namespace game
