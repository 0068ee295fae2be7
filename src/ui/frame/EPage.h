#pragma once

// The page list is kept with the rules, which name the pages' titles; the screens include it from here too.
#include "rules/EPage.h"
