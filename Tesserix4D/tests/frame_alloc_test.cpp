// A steady frame of the game's own code allocates nothing: the step, the console line and what
// drawing takes from the scene in every view, counted by a replaced operator new.
#include "alloc_counter.h"
#include "fixture.h"
#include "scene.h"
#include "zone.h"

#include <iostream>
#include <streambuf>

namespace {

/// Swallows the diagnostic lines without storing them.
class Discard : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

/// Takes from each object what drawing a frame in `view` takes, as the OpenGL drawing does.
struct Walker {
    void frame(const GameZone& zone, int view)
    {
        writeConsoleLine(std::cout, zone);
        const Ball& ball = *zone.ball;
        for (float rho : shadowRingRadii(ball.radius))
            sum += rho + drawnBox(ball, view).N;
        for (const Wall& wall : zone.walls)
            if (!isWallHidden(wall.side, view))
                sum += drawnBox(wall, view).N;
        for (const Brick& brick : zone.bricks)
            sum += drawnBox(brick, view).N;
        sum += drawnBox(*zone.paddle, view).N + static_cast<float>(*viewLabel(view));
        ++frames;
    }

    long frames = 0;
    float sum = 0;
};

class SteadyFrames : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        shown = std::cout.rdbuf(&discard);
    }
    void TearDown() override
    {
        std::cout.rdbuf(shown);
        FreshGame::TearDown();
    }

    void play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            walker.frame(zone(), i % 3);
            frame(0.01f);
        }
    }

    Discard discard;
    std::streambuf* shown = nullptr;
    Walker walker;
};

TEST_F(SteadyFrames, AllocateNothing)
{
    // Launched, with the automatic paddle keeping the ball in play and bricks knocked out.
    autoPaddleToggle = true;
    hold(' ');
    play(5);
    release(' ');
    ASSERT_FALSE(ball().stuck);
    const size_t bricks = zone().bricks.size();

    const long before = alloccount::allocations();
    play(3000);
    EXPECT_EQ(alloccount::allocations() - before, 0);

    EXPECT_EQ(walker.frames, 3005);
    EXPECT_LT(zone().bricks.size(), bricks) << "no brick was struck: a short test";
}

}  // namespace
