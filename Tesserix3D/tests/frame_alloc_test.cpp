// A steady frame of the game's own code allocates nothing: the step and the walk through the
// scene, with a painter that takes what the real one takes, counted by a replaced operator new.
#include "alloc_counter.h"
#include "c_rand.h"
#include "fixture.h"
#include "scene.h"

#include <iostream>

namespace {

/// Reads every object and walks the shadow's rings, as the OpenGL painter does.
class Walker : public Painter {
public:
    void paint(const Ball& ball) override
    {
        forEachShadowRing(ball.radius, [&](float rho) { radii += rho; });
        ++rings;
    }
    void paint(const Wall& wall) override { boxes += drawnBox(wall).N; }
    void paint(const Brick& brick) override { boxes += drawnBox(brick).N; }
    void paint(const Paddle& paddle) override { boxes += drawnBox(paddle).N; }
    void paintHud() override {}

    long rings = 0;
    float radii = 0, boxes = 0;
};

class SteadyFrames : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        std::cout.rdbuf(&discard);  // FreshGame puts the stream back
        thePainter = &walker;
    }
    void TearDown() override
    {
        thePainter = nullptr;
        FreshGame::TearDown();
    }

    void play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            drawScene();
            frame(0.01f);
        }
    }

    alloccount::Discard discard;
    Walker walker;
};

TEST_F(SteadyFrames, AllocateNothing)
{
    // Launched, with the automatic paddle keeping the ball in play and bricks knocked out.
    autoPaddleToggle = true;
    hold(' ');
    play(5);
    platform::releaseAllKeys();
    ASSERT_FALSE(ball().stuck);
    const size_t bricks = zone().bricks.size();

    // Long enough for a brick to be struck on the first level of each C library's generator
    // (the Windows one's first strike comes in frame 669).
    const int frames = pinned<int>({.glibc = 600, .windows = 800});
    const long before = alloccount::allocations();
    play(frames);
    EXPECT_EQ(alloccount::allocations() - before, 0);

    EXPECT_EQ(walker.rings, 5 + frames);
    EXPECT_LT(zone().bricks.size(), bricks) << "no brick was struck: a short test";
}

}  // namespace
