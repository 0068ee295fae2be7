// Precompiled for the test programs and their support library: the game's common headers plus the test framework
// and the test engine.
#pragma once

#include "game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/testkit/TestEngine.h"
