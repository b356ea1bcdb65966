/*
 * Gives a couple and its babies an appearance drawn from a seed hashed out of the couple's own
 * data, so equal data leads to the same draw. The seed starts one generator that serves the
 * parents and then the babies. The result can be stored on the couple, and it can be flattened
 * into the list of pictures those looks use.
 */
#include "game/screens/baby_match/CoupleLooks.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/Random.hpp"
#include "game/screens/baby_match/baby/BabyObject.hpp"
#include "game/screens/baby_match/parent/portrait_object/ParentPortraitObject.hpp"

namespace game {
namespace {

// FNV-1a: the same couple gives the same seed with any standard library.
class Fingerprint {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      _hash ^= bytes[i];
      _hash *= 0x100000001b3ULL;
    }
  }
  // The length follows the bytes, so the end of the text counts in the hash too.
  void add(const std::string& text) {
    add(text.data(), text.size());
    add_number(static_cast<std::int64_t>(text.size()));
  }
  void add_number(std::int64_t value) { add(&value, sizeof value); }
  // A missing person still adds -1, so a couple without a mother and one without a father hash
  // differently.
  void add(const HumanData* person) {
    if (!person) {
      add_number(-1);
      return;
    }
    add(person->name);
    add_number(person->height);
    std::int64_t weight_bits = 0;
    // The weight's raw bits are hashed, unrounded; its type must not exceed eight bytes.
    std::memcpy(&weight_bits, &person->weight, sizeof person->weight);
    add_number(weight_bits);
    for (const int trait : {static_cast<int>(person->gender), static_cast<int>(person->eye_color),
                            static_cast<int>(person->hair_color), static_cast<int>(person->skin_color),
                            static_cast<int>(person->has_freckles)}) {
      add_number(trait);
    }
  }
  std::uint64_t value() const { return _hash; }

 private:
  std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t CoupleLooks::seed_of(const BabyMatchData& couple) {
  Fingerprint print;
  print.add(couple.mother_data.get());
  print.add(couple.father_data.get());
  // Order counts, and a null baby adds -1, -1, 0 to hold its place.
  for (const auto& baby : couple.babies_data) {
    print.add(baby ? baby->data.get() : nullptr);
    print.add_number(baby ? static_cast<int>(baby->clothes_color) : -1);
    print.add_number(baby && baby->is_correct);
  }
  return print.value();
}

CoupleLookData CoupleLooks::draw(const BabyMatchData& couple) {
  // The draws share this generator, so reordering them changes the looks that come out.
  eng::Rng rng(seed_of(couple));
  CoupleLookData looks;
  if (couple.mother_data) looks.mother = ParentPortraitObject::draw_look(*couple.mother_data, &rng);
  if (couple.father_data) looks.father = ParentPortraitObject::draw_look(*couple.father_data, &rng);
  for (const auto& baby : couple.babies_data) {
    // A null baby gets a default look, keeping both lists aligned by index.
    looks.babies.push_back(baby ? BabyObject::draw_look(*baby, &rng) : BabyLookData());
  }
  return looks;
}

void CoupleLooks::dress(BabyMatchData& couple) {
  // Looks already present are kept, even if the data has changed since.
  if (!couple.looks) couple.looks = draw(couple);
}

std::vector<std::string> CoupleLooks::worn_pictures(const BabyMatchData& couple, const CoupleLookData& looks) {
  std::vector<std::string> out;
  if (couple.mother_data) out = ParentPortraitObject::worn_pictures(looks.mother);
  if (couple.father_data) {
    const std::vector<std::string> father = ParentPortraitObject::worn_pictures(looks.father);
    out.insert(out.end(), father.begin(), father.end());
  }
  for (std::size_t i = 0; i < couple.babies_data.size() && i < looks.babies.size(); ++i) {
    if (!couple.babies_data[i]) continue;
    const std::vector<std::string> baby = BabyObject::worn_pictures(*couple.babies_data[i], looks.babies[i]);
    out.insert(out.end(), baby.begin(), baby.end());
  }
  // unique drops only neighbouring repeats, hence the sort: b, a, b becomes a, b, b, then a, b.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace game
