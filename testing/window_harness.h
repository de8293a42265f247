// The fixture of a test that runs a game for real in a real window: it starts the game before
// the test and ends it after, and the test drives it through the running game's verbs.
#pragma once

#include "running_game.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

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

/// A game whose frames are known by its buffer swaps, written or not: its swaps noted, and the
/// test begun once it has drawn its first frames.
class DrawingGameTest : public GameWindowTest {
protected:
    DrawingGameTest(std::string program, std::string title)
        : GameWindowTest(std::move(program), std::move(title), 0)
    {
        recordSwaps = true;
    }

    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([&] { return swaps().size() >= 3; })) << "no frames drawn";
    }
};

}  // namespace wintest
