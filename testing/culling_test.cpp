// Culling must change no pixel: each game is photographed in the same poses twice, once with
// TESSERIX_NO_CULL=1 and once as shipped, and the pictures are compared pixel for pixel. With
// culling off a game draws every face as it did before it culled any; culling only leaves out
// the faces turned away. A recorder preloaded into each run shows what the pictures cannot:
// that the shipped run culls in every frame, and the other in none.
//
// Both runs must reach exactly the same poses, and the games move by the wall clock. So both
// run on the frame clock: every key press lets `framesPerKey` frames of `frameMs`
// each go by, and then the game holds still until the next press. A pose is then the same
// whatever the machine's speed, and it stays on screen for as long as the test needs.
#include "window_harness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace wintest;

constexpr int frameMs = 5;
constexpr long framesPerKey = 12;

/// What to do before taking a pose's picture.
enum class Act { nothing, tapView, launch };

struct Pose {
    const char* name;
    Act act;
};

struct Game {
    const char* name;
    const char* program;
    const char* title;
    /// Lines the game writes per frame; 0 for a game that writes none.
    long linesPerFrame;
    std::vector<Pose> poses;
};

std::ostream& operator<<(std::ostream& out, const Game& game)
{
    return out << game.name;
}

/// A game in its own server, started with the given culling, driven from outside.
class Photographer : public GameWindowTest {
public:
    Photographer(const Game& game, bool culling)
        : GameWindowTest(game.program, game.title, game.linesPerFrame ? 2 : 0,
                         game.linesPerFrame ? game.linesPerFrame : 1),
          played(game)
    {
        environment = {"TESSERIX_FRAME_MS=" + std::to_string(frameMs),
                       "TESSERIX_FRAMES_PER_KEY=" + std::to_string(framesPerKey),
                       culling ? "TESSERIX_NO_CULL" : "TESSERIX_NO_CULL=1"};
        recordSwaps = true;
        SetUp();
    }
    ~Photographer() override { TearDown(); }

    void TestBody() override {}

    /// The picture once `pose` is reached and held.
    Image take(const Pose& pose)
    {
        const long before = game.lineCount();
        switch (pose.act) {
        case Act::nothing: break;
        case Act::tapView: tap(XK_v); break;
        case Act::launch:
            // Held until the game holds still, so the first frame that moves sees it.
            key(XK_space, true);
            break;
        }
        if (played.linesPerFrame)
            waitUntilStill(before);
        else
            EXPECT_TRUE(waitUntil([&] { return screenshot().count(isBallGreen) > 0; }))
                << "no frame drawn: the ball never showed";
        if (pose.act == Act::launch)
            key(XK_space, false);
        return screenshot();
    }

    /// The frames drawn so far, and of them those that switched culling on.
    std::pair<long, long> culledFrames() const
    {
        const std::vector<Swap> frames = swaps();
        return {static_cast<long>(frames.size()),
                std::count_if(frames.begin(), frames.end(),
                              [](const Swap& s) { return s.cullingSwitchedOn > 0; })};
    }

private:
    static bool isBallGreen(const Rgb& p) { return p.r == 0 && p.g == 255 && p.b == 0; }

    /// Waits until the frames that the press lets go by are over and a few more are drawn,
    /// and checks that the last two frames wrote the same: the game holds still.
    void waitUntilStill(long linesBefore)
    {
        const long lines = played.linesPerFrame;
        const long target = linesBefore + (framesPerKey + 4) * lines;
        ASSERT_TRUE(waitUntil([&] { return game.lineCount() >= target; }))
            << "the game stopped writing at line " << game.lineCount();
        const std::vector<std::string> all = game.lines();
        const size_t end = all.size() / static_cast<size_t>(lines) * static_cast<size_t>(lines);
        const size_t frame = static_cast<size_t>(lines);
        for (size_t i = 0; i < frame; ++i)
            ASSERT_EQ(all[end - frame + i], all[end - 2 * frame + i]) << "the game still moves";
    }

    const Game& played;
};

class CullingKeepsThePicture : public testing::TestWithParam<Game> {};

long differingPixels(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(a.pixels.size());
    long n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i].r != b.pixels[i].r || a.pixels[i].g != b.pixels[i].g ||
             a.pixels[i].b != b.pixels[i].b;
    return n;
}

TEST_P(CullingKeepsThePicture, InEveryPose)
{
    const Game& game = GetParam();
    std::vector<Image> everyFace, culled;
    for (bool culling : {false, true}) {
        SCOPED_TRACE(culling ? "as shipped" : "TESSERIX_NO_CULL=1");
        Photographer run(game, culling);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        for (const Pose& pose : game.poses) {
            SCOPED_TRACE(pose.name);
            (culling ? culled : everyFace).push_back(run.take(pose));
            ASSERT_FALSE(testing::Test::HasFatalFailure());
        }
        const auto [frames, culledOnes] = run.culledFrames();
        ASSERT_GT(frames, 0) << "the recorder noted no frame";
        EXPECT_EQ(culledOnes, culling ? frames : 0)
            << "frames that switched culling on, of " << frames;
    }

    for (size_t i = 0; i < game.poses.size(); ++i) {
        SCOPED_TRACE(game.poses[i].name);
        const long differ = differingPixels(everyFace[i], culled[i]);
        if (differ != 0) {
            const std::string stem = std::string("/tmp/") + game.name + "-" + game.poses[i].name;
            everyFace[i].save(stem + "-every-face.ppm");
            culled[i].save(stem + "-culled.ppm");
            ADD_FAILURE() << differ << " pixels differ; pictures in " << stem << "-*.ppm";
        }
        // A pose in flight must show something the first frame does not.
        if (i > 0 && game.poses[i].act == Act::launch) {
            EXPECT_GT(differingPixels(everyFace[0], everyFace[i]), 100) << "the ball never flew";
        }
    }
}

const Game games[] = {
    {"Tesserix2D", TESSERIX2D_PROGRAM, "Tesserix 2D", 0, {{"first-frame", Act::nothing}}},
    {"Tesserix3D",
     TESSERIX3D_PROGRAM,
     "Tesserix 3D",
     3,
     {{"first-frame", Act::nothing}, {"in-flight", Act::launch}}},
    {"Tesserix4D",
     TESSERIX4D_PROGRAM,
     "Tesserix 4D",
     1,
     {{"first-frame-XYZ", Act::nothing},
      {"WYZ", Act::tapView},
      {"XYW", Act::tapView},
      {"XYZ", Act::tapView},
      {"in-flight-XYZ", Act::launch},
      {"in-flight-WYZ", Act::tapView},
      {"in-flight-XYW", Act::tapView}}},
};

INSTANTIATE_TEST_SUITE_P(, CullingKeepsThePicture, testing::ValuesIn(games),
                         [](const testing::TestParamInfo<Game>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
