// A steady frame of the game's own code allocates nothing: the step and the walk through the
// scene, with a painter that takes what the real one takes, counted by a replaced operator new.
#include "alloc_counter.h"
#include "fixture.h"
#include "scene.h"

namespace {

/// Reads every object's corners and colour, as the OpenGL painter does.
class Walker : public Painter {
public:
    void paint(const Ball& ball) override
    {
        sum += ball.radius;
        ++balls;
    }
    void paint(const Wall& wall) override { sum += corners(wall)[2].x + wallColour(wall.side).b; }
    void paint(const Brick& brick) override { sum += corners(brick)[2].x; }
    void paint(const Paddle& paddle) override { sum += corners(paddle)[2].x; }

    long balls = 0;
    float sum = 0;
};

class SteadyFrames : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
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
    play(600);
    EXPECT_EQ(alloccount::allocations() - before, 0);

    EXPECT_EQ(walker.balls, 605);
    EXPECT_LT(zone().bricks.size(), bricks) << "no brick was struck: a short test";
}

}  // namespace
