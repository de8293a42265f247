// The fixture of a test that runs a game for real in a real window: it starts the game before
// the test and ends it after, and the test drives it through the running game's verbs.
#pragma once

#include "running_game.h"

#include <gtest/gtest.h>

namespace wintest {

/// A running game as a gtest fixture. Its settings (closedOutput, arguments, environment,
/// recordSwaps, standardOutput, the expected size) are set in the test's constructor, before
/// SetUp starts the game.
class GameWindowTest : public testing::Test, public RunningGame {
protected:
    using RunningGame::RunningGame;

    void SetUp() override { start(); }
    void TearDown() override { stop(); }
};

}  // namespace wintest
