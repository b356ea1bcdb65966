#pragma once

#include <array>
#include <string_view>

namespace game {

// The trait enumerations, the constants of the generation rules and the first-name pools.
struct HumanParams {
  enum class Gender : int { FEMALE = 0, MALE = 1 };
  enum class EyeColor : int { BROWN = 0, BLUE = 1, GREEN = 2 };
  enum class HairColor : int { BLACK = 0, BROWN = 1, BLONDE = 2, RED = 3 };
  enum class SkinColor : int { FAIR = 0, MEDIUM = 1, DARK = 2 };
  enum class BloodType : int { A = 0, B = 1, AB = 2, O = 3 };

  // A person's blood: ABO group and Rh factor (true: positive).
  struct Blood {
    Blood(BloodType type, bool rh) : type(type), rh(rh) {}

    BloodType type;
    bool rh;
  };

  // Every member of each enumeration, in value order: the sets that uniform draws choose from.
  static constexpr std::array<Gender, 2> GENDERS{Gender::FEMALE, Gender::MALE};
  static constexpr std::array<EyeColor, 3> EYE_COLORS{EyeColor::BROWN, EyeColor::BLUE,
                                                      EyeColor::GREEN};
  static constexpr std::array<HairColor, 4> HAIR_COLORS{HairColor::BLACK, HairColor::BROWN,
                                                        HairColor::BLONDE, HairColor::RED};
  static constexpr std::array<SkinColor, 3> SKIN_COLORS{SkinColor::FAIR, SkinColor::MEDIUM,
                                                        SkinColor::DARK};
  static constexpr std::array<BloodType, 4> BLOOD_TYPES{BloodType::A, BloodType::B,
                                                        BloodType::AB, BloodType::O};

  // Parent heights, cm.
  static constexpr int HEIGHT_MIN = 150;
  static constexpr int HEIGHT_MAX = 200;
  static constexpr int HEIGHT_STANDART_DEVIATION = 5;
  // Added for a boy, taken off for a girl, in the predicted adult height, cm.
  static constexpr int HEIGHT_GENDER_DIFF = 13;
  // Parent weights, kg.
  static constexpr double WEIGHT_MIN = 50.0;
  static constexpr double WEIGHT_MAX = 120.0;
  static constexpr double BODY_MASS_INDEX_STANDART_DEVIATION = 2.0;
  // Baby weights, kg.
  static constexpr double BABY_WEIGHT_MIN = 2.5;
  static constexpr double BABY_WEIGHT_MAX = 4.3;

  // First names as translation keys.
  static constexpr std::array<std::string_view, 15> NAMES_FEMALE{
      "str_name_female_sophia", "str_name_female_emiko",  "str_name_female_isabella",
      "str_name_female_aisha",  "str_name_female_katya",  "str_name_female_mei",
      "str_name_female_priya",  "str_name_female_fatima", "str_name_female_elena",
      "str_name_female_ingrid", "str_name_female_marta",  "str_name_female_leila",
      "str_name_female_anika",  "str_name_female_zara",   "str_name_female_carmen"};
  static constexpr std::array<std::string_view, 15> NAMES_MALE{
      "str_name_male_alexander", "str_name_male_hiroshi", "str_name_male_diego",
      "str_name_male_ahmed",     "str_name_male_dmitri",  "str_name_male_chen",
      "str_name_male_ravi",      "str_name_male_tariq",   "str_name_male_luca",
      "str_name_male_marek",     "str_name_male_sven",    "str_name_male_yusuf",
      "str_name_male_omar",      "str_name_male_andreas", "str_name_male_bjorn"};
  static constexpr std::array<std::string_view, 15> NAMES_UNISEX{
      "str_name_unisex_alex",   "str_name_unisex_sam",    "str_name_unisex_jordan",
      "str_name_unisex_ren",    "str_name_unisex_kai",    "str_name_unisex_robin",
      "str_name_unisex_casey",  "str_name_unisex_ari",    "str_name_unisex_lee",
      "str_name_unisex_sasha",  "str_name_unisex_noor",   "str_name_unisex_reese",
      "str_name_unisex_quinn",  "str_name_unisex_rory",   "str_name_unisex_cameron"};

  // The text shown for a blood group: "A", "B", "AB" or "O".
  static std::string_view blood_type_name(BloodType type);
};

}  // namespace game
