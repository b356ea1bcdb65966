/*
 * Fills the element's whole local rectangle with one colour that layout entries may set.
 */
#include "engine/ui/ColorRect.hpp"

#include <nlohmann/json.hpp>

#include "engine/render/Canvas.hpp"
#include "engine/ui/LayoutValues.hpp"

namespace eng {

// Only a default: an entry's "mouse_filter" is applied later and replaces it.
ColorRect::ColorRect() { mouse_filter = MouseFilter::Stop; }

void ColorRect::draw(Canvas& canvas) const { canvas.fill_rect(local_rect(), color); }

void ColorRect::apply_layout(const nlohmann::json& entry) {
  Control::apply_layout(entry);
  color = LayoutValues::color(entry, "color", color);
}

}  // namespace eng
