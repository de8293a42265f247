// Costs of the work done per frame and per new level, on the game's own zone.
#include "level.h"
#include "platform.h"
#include "state.h"
#include "step.h"
#include "zone.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

/// The game as the program starts it, with the ball launched; the diagnostic lines go nowhere.
struct Game {
    Game()
    {
        std::srand(1);
        shownBefore = std::cout.rdbuf(&console);
        startGame();
        theZone->ball->stuck = false;
    }
    ~Game()
    {
        endGame();
        std::cout.rdbuf(shownBefore);
    }

    /// Swallows whatever is written to it.
    struct Sink : std::streambuf {
        int overflow(int c) override { return c; }
    } console;
    std::streambuf* shownBefore;
};

void levelOf30Bricks(benchmark::State& state)
{
    Game game;
    for (auto _ : state)
        benchmark::DoNotOptimize(generateBricks(*theZone, 30, 0.5f, 0.15f, 0.5f));
}
BENCHMARK(levelOf30Bricks);

void collisionPassOverAFullLevel(benchmark::State& state)
{
    Game game;
    Ball& ball = *theZone->ball;
    ball.x = 2.9f;  // below the bricks, touching none of them and no wall
    ball.y = 0.8f;
    for (auto _ : state) {
        ball.collide(*theZone);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(collisionPassOverAFullLevel);

/// A whole game step for a frame of `range(0)` milliseconds, with auto mode on.
void gameStep(benchmark::State& state)
{
    Game game;
    autoPaddleToggle = true;
    frameSeconds = static_cast<float>(state.range(0)) / 1000;
    for (auto _ : state) {
        update();
        if (theZone->bricks.size() < 15 || theZone->ball->stuck) {
            state.PauseTiming();
            resetLevel();
            theZone->ball->stuck = false;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(gameStep)->Arg(5)->Arg(16)->Arg(100);

}  // namespace
