// The shared functions over the gacha, store and VIP tables.

#include "rules/GFunction.h"

#include <algorithm>
