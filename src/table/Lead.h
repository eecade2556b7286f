// One of the two central piles, onto which both sides play.
#pragma once

#include "table/CardsOwner.h"

namespace brisko {

class Lead : public CardsOwner {};

}  // namespace brisko
