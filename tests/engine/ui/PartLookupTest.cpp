#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ElementFactory.hpp"
#include "engine/ui/Layout.hpp"
#include "engine/ui/LayoutCheck.hpp"
#include "engine/ui/TextureButton.hpp"
#include "engine/ui/TextureRect.hpp"

namespace {

using nlohmann::json;

// An element that builds its own parts: an inner "PictureButton", as the settings gear has.
struct Gear : eng::Control {
  static constexpr const char* KIND = "PartLookupGear";
  Gear() {
    name = KIND;
    eng::Layout::apply(*this, json{{"children", {{{"kind", "TextureButton"}, {"name", "PictureButton"}}}}});
    mark_element();
  }
};

// A card that declares an own "PictureButton" after a nested gear in tree order; a broken one
// lacks it, so only the gear's part of that name exists.
template <bool HAS_OWN_PART>
struct Card : eng::Control {
  static constexpr const char* KIND = HAS_OWN_PART ? "PartLookupCard" : "PartLookupBrokenCard";
  static constexpr eng::Part PARTS[] = {{"PictureButton", "TextureRect"}};
  Card() {
    name = KIND;
    const json own = HAS_OWN_PART ? json{{"kind", "TextureRect"}, {"name", "PictureButton"}}
                                  : json{{"kind", "Control"}, {"name", "SomethingElse"}};
    eng::Layout::apply(*this, json{{"children",
                                    {{{"kind", Gear::KIND}, {"name", "Gear"}},
                                     {{"kind", "Control"}, {"name", "Frame"}, {"children", {own}}}}}});
    mark_element();
  }
};

class PartLookupTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Layout::factory().add<Gear>(); }
};

// A part of a nested element must not shadow the element's own part of that name.
TEST_F(PartLookupTest, PartsOfNestedElementsNeverShadowOwnParts) {
  Card<true> card;
  auto* own = card.find<eng::TextureRect>("PictureButton");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->parent()->name, "Frame");
  // The nested element itself is a part; its insides are reached through it or a deep search.
  auto* gear = card.find<Gear>("Gear");
  ASSERT_NE(gear, nullptr);
  EXPECT_NE(gear->find<eng::TextureButton>("PictureButton"), nullptr);
  EXPECT_EQ(card.find_deep<eng::TextureButton>("PictureButton"), gear->find<eng::TextureButton>("PictureButton"));
  // The wrong kind under the right name is still not found.
  EXPECT_EQ(card.find<eng::TextureButton>("PictureButton"), nullptr);
}

// The element check sees a declared part that only a nested element has as missing, where a deep
// search would have found the gear's button and taken it for the card's.
TEST_F(PartLookupTest, CheckReportsAPartOnlyANestedElementHas) {
  eng::ElementFactory factory;
  factory.add<eng::TextureRect>("TextureRect");
  factory.add<Card<true>>();
  EXPECT_EQ(eng::LayoutCheck::check_kinds(factory), std::vector<std::string>{});
  factory.add<Card<false>>();
  EXPECT_EQ(eng::LayoutCheck::check_kinds(factory),
            (std::vector<std::string>{"PartLookupBrokenCard: no part named PictureButton (wanted TextureRect)"}));
}

// A holder whose part is there but lacks a part of its own is not whole either: its set-up would
// reach through the part for what is missing.
template <bool INNER_WHOLE>
struct Holder : eng::Control {
  static constexpr const char* KIND = INNER_WHOLE ? "PartLookupHolder" : "PartLookupBrokenHolder";
  static constexpr eng::Part PARTS[] = {{"Card", INNER_WHOLE ? "PartLookupCard" : "PartLookupBrokenCard"}};
  Holder() {
    name = KIND;
    eng::Layout::apply(*this, json{{"children", {{{"kind", INNER_WHOLE ? "PartLookupCard" : "PartLookupBrokenCard"},
                                                  {"name", "Card"}}}}});
    mark_element();
  }
};

TEST_F(PartLookupTest, AnElementIsWholeOnlyWithEveryPartWholeAllTheWayDown) {
  eng::ElementFactory& factory = eng::Layout::factory();
  factory.add<Card<true>>();
  factory.add<Card<false>>();
  factory.add<Holder<true>>();
  factory.add<Holder<false>>();
  struct Case {
    const char* kind;
    bool whole;
  };
  const Case cases[] = {{"PartLookupCard", true}, {"PartLookupBrokenCard", false},
                        {"PartLookupHolder", true}, {"PartLookupBrokenHolder", false}};
  for (const Case& c : cases) {
    const std::unique_ptr<eng::Node> element = factory.create(c.kind);
    ASSERT_NE(element, nullptr) << c.kind;
    EXPECT_EQ(factory.is_whole(*element, c.kind), c.whole) << c.kind;
  }
  // A node of another kind under the part's name does not count.
  eng::Control stand_in;
  stand_in.add<eng::Control>()->name = "Card";
  EXPECT_FALSE(factory.is_whole(stand_in, "PartLookupHolder"));
}

}  // namespace
