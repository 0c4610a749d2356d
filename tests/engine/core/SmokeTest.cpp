/*
 * Runs a single sixtieth-second frame on a fresh engine without asserting anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"

TEST(Smoke, FrameRuns) {
    engine::Engine e;
    e.Frame(1.0 / 60);
}
