/*
 * Passes whenever the test program builds with World.h included.
 */
#include <gtest/gtest.h>
#include "engine/scene/World.h"
TEST(Smoke, Builds) { SUCCEED(); }
