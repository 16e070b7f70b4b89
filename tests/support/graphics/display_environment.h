// display_environment.h: a test file whose tests need a display includes this, and its program then
// has its own display (OwnDisplay) for all its tests. The environment is one inline variable, made once
// however many of the program's files include it, so that files compiled together (the tests' unity
// batches) never define it twice.
#pragma once

#include <gtest/gtest.h>

#include "support/graphics/own_display.h"

namespace vorl::test {

[[maybe_unused]] inline testing::Environment *const own_display_environment =
    testing::AddGlobalTestEnvironment(new OwnDisplay);

}  // namespace vorl::test
