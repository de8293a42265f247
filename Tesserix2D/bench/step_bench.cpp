// Costs of the work done per frame and per new level, on the game's own zone.
#include "level.h"
#include "platform.h"
#include "state.h"
#include "step.h"
#include "zone.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

/// The game's zone with a launched ball, as the program starts it.
struct Game {
    Game()
    {
        std::srand(1);
        startGame();
        theZone->ball->stuck = false;
    }
    ~Game()
    {
        endGame();
    }
};

void levelOf15Bricks(benchmark::State& state)
{
    Game game;
    for (auto _ : state)
        benchmark::DoNotOptimize(generateBricks(*theZone, 15, 0.5f, 0.15f));
}
BENCHMARK(levelOf15Bricks);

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
        if (theZone->bricks.size() < 8 || theZone->ball->stuck) {
            state.PauseTiming();
            resetLevel();
            theZone->ball->stuck = false;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(gameStep)->Arg(5)->Arg(16)->Arg(100);

}  // namespace
