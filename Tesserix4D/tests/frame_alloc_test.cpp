// A steady frame of the game's own code allocates nothing: the step, the console line and the
// walk through the scene in every view, with a painter that takes what the real one takes,
// counted by a replaced operator new.
#include "alloc_counter.h"
#include "fixture.h"
#include "scene.h"

#include <iostream>

namespace {

/// Reads every object through its view and walks the shadow's rings, as the OpenGL painter does.
class Walker : public Painter {
public:
    void paint(const Ball& ball, int view) override
    {
        forEachShadowRing(ball.radius, [&](float rho) { radii += rho + drawnBox(ball, view).N; });
        ++rings;
    }
    void paint(const Wall& wall, int view) override { boxes += drawnBox(wall, view).N; }
    void paint(const Brick& brick, int view) override { boxes += drawnBox(brick, view).N; }
    void paint(const Paddle& paddle, int view) override { boxes += drawnBox(paddle, view).N; }
    void paintHud(int view) override { boxes += static_cast<float>(*viewLabel(view)); }

    long rings = 0;
    float radii = 0, boxes = 0;
};

class SteadyFrames : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        shown = std::cout.rdbuf(&discard);
        thePainter = &walker;
    }
    void TearDown() override
    {
        thePainter = nullptr;
        std::cout.rdbuf(shown);
        FreshGame::TearDown();
    }

    /// Frames of 10 ms, the view going round so that every view is drawn.
    void play(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            currentView = i % 3;
            drawScene();
            frame(0.01f);
        }
    }

    alloccount::Discard discard;
    std::streambuf* shown = nullptr;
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

    const long before = alloccount::allocations();
    play(3000);
    EXPECT_EQ(alloccount::allocations() - before, 0);

    EXPECT_EQ(walker.rings, 3005);
    EXPECT_LT(zone().bricks.size(), bricks) << "no brick was struck: a short test";
}

}  // namespace
