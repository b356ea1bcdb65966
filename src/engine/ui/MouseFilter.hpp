#pragma once

namespace eng {

// What an element does with a press that lands on it.
enum class MouseFilter {
  // Takes it; nothing beneath sees it.
  Stop = 0,
  // Takes it and lets it through to what lies beneath.
  Pass = 1,
  // Never takes presses or hover.
  Ignore = 2,
};

}  // namespace eng
