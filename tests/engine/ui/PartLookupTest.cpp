#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ElementFactory.hpp"
#include "engine/core/PartBinding.hpp"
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
  eng::Part<eng::TextureRect> picture{this, "PictureButton"};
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
// reach through the part for what is missing. `CARD_KIND` is what its layout puts under the name.
enum class Inner { WHOLE_CARD, BROKEN_CARD, PLAIN_CONTROL };
template <Inner INNER>
struct Holder : eng::Control {
  static constexpr const char* CARD_KIND = INNER == Inner::WHOLE_CARD    ? "PartLookupCard"
                                           : INNER == Inner::BROKEN_CARD ? "PartLookupBrokenCard"
                                                                         : "Control";
  static constexpr const char* KIND = INNER == Inner::WHOLE_CARD    ? "PartLookupHolder"
                                      : INNER == Inner::BROKEN_CARD ? "PartLookupBrokenHolder"
                                                                    : "PartLookupStandInHolder";
  eng::Part<Card<INNER != Inner::BROKEN_CARD>> card{this, "Card"};
  Holder() {
    name = KIND;
    eng::Layout::apply(*this, json{{"children", {{{"kind", CARD_KIND}, {"name", "Card"}}}}});
    mark_element();
  }
};

TEST_F(PartLookupTest, AnElementIsWholeOnlyWithEveryPartWholeAllTheWayDown) {
  eng::ElementFactory& factory = eng::Layout::factory();
  factory.add<Card<true>>();
  factory.add<Card<false>>();
  factory.add<Holder<Inner::WHOLE_CARD>>();
  factory.add<Holder<Inner::BROKEN_CARD>>();
  factory.add<Holder<Inner::PLAIN_CONTROL>>();
  struct Case {
    const char* kind;
    bool whole;
  };
  // The last: a node of another kind under the part's name does not count.
  const Case cases[] = {{"PartLookupCard", true},
                        {"PartLookupBrokenCard", false},
                        {"PartLookupHolder", true},
                        {"PartLookupBrokenHolder", false},
                        {"PartLookupStandInHolder", false}};
  for (const Case& c : cases) {
    const std::unique_ptr<eng::Node> element = factory.create(c.kind);
    ASSERT_NE(element, nullptr) << c.kind;
    EXPECT_EQ(element->has_whole_parts(), c.whole) << c.kind;
  }
}

// Parts are taken all or nothing: a holder that is not whole binds none, so its set-up sees no
// half-found element to reach through.
TEST_F(PartLookupTest, TakingPartsBindsAllOrNothing) {
  eng::ElementFactory& factory = eng::Layout::factory();
  factory.add<Card<true>>();
  factory.add<Card<false>>();
  Holder<Inner::WHOLE_CARD> whole;
  EXPECT_TRUE(whole.take_parts());
  ASSERT_NE(whole.card.get(), nullptr);
  EXPECT_EQ(whole.card.get(), whole.find<Card<true>>("Card"));
  EXPECT_EQ(whole.card->picture.get(), nullptr) << "a part's own parts are its own ready()'s to take";
  Holder<Inner::BROKEN_CARD> broken;
  EXPECT_FALSE(broken.take_parts());
  EXPECT_EQ(broken.card.get(), nullptr);
}

}  // namespace
