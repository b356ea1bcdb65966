/*
 * Stores an order's baby and parents as given, moving the names out of the parameters; an empty
 * name is kept too.
 */
#include "game/common/data/models/OrderTaskData.hpp"

#include <utility>

namespace game {

OrderTaskData::OrderTaskData(std::string baby_name, HumanParams::Gender baby_gender,
                             std::string mother_name, std::string father_name)
    : baby_name(std::move(baby_name)),
      baby_gender(baby_gender),
      mother_name(std::move(mother_name)),
      father_name(std::move(father_name)) {}

}  // namespace game
