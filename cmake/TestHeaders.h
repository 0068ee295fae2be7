// The test programs' precompiled header: the game's common headers and the test framework.
#include "CommonHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
