// Golden screens: a reviewed PNG in tests/golden/ that a headless screen
// must match pixel for pixel. ZEPT_UPDATE_GOLDEN=1 writes the current screen
// as the new golden (look at it before committing). Every run leaves the
// screen it saw in <build>/screens/ for review.
#pragma once

#include <string>

#include "platform/headless/headless_machine.h"

::testing::AssertionResult ScreenMatchesGolden(const platform::HeadlessMachine& m, const std::string& name);
