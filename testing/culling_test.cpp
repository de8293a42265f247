// Culling must change no pixel: each game is photographed in the same poses by two runs side by
// side, one with TESSERIX_NO_CULL=1 and one as shipped, and the pictures are compared pixel
// for pixel. With culling off a game draws every face as it did before it culled any; culling
// only leaves out the faces turned away. A recorder preloaded into each run shows what the
// pictures cannot: that the shipped run culls in every frame, and the other in none.
//
// Both runs must reach exactly the same poses, and the games move by the wall clock. So both
// run on the frame clock: every key press lets `framesPerKey` frames of `frameMs`
// each go by, and then the game holds still until the next press. A pose is then the same
// whatever the machine's speed, and it stays on screen for as long as the test needs.
#include "games.h"
#include "running_game.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <map>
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

/// Each game's poses, first frame first.
const std::map<std::string, std::vector<Pose>> poses = {
    {"Tesserix2D", {{"first-frame", Act::nothing}}},
    {"Tesserix3D", {{"first-frame", Act::nothing}, {"in-flight", Act::launch}}},
    {"Tesserix4D",
     {{"first-frame-XYZ", Act::nothing},
      {"WYZ", Act::tapView},
      {"XYW", Act::tapView},
      {"XYZ", Act::tapView},
      {"in-flight-XYZ", Act::launch},
      {"in-flight-WYZ", Act::tapView},
      {"in-flight-XYW", Act::tapView}}},
};

/// A game in its own server, started with the given culling, driven from outside.
class Photographer : public RunningGame {
public:
    Photographer(const Game& game, bool culling)
        : RunningGame(game.program, game.title, game.linesPerFrame ? 2 : 0,
                      std::max(game.linesPerFrame, 1L)),
          played(game)
    {
        environment = {"TESSERIX_FRAME_MS=" + std::to_string(frameMs),
                       "TESSERIX_FRAMES_PER_KEY=" + std::to_string(framesPerKey),
                       culling ? "TESSERIX_NO_CULL" : "TESSERIX_NO_CULL=1"};
        recordSwaps = true;
    }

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
        launched = launched || pose.act == Act::launch;
        if (played.linesPerFrame)
            waitUntilStill(before, launched);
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

    /// Waits until the frames that the press lets go by are over and a few more are drawn
    /// alike: the game holds still. The press reaches the game some frames after the tap,
    /// however many a busy machine lets pass first, so where the pose `moves` (the ball in
    /// flight) the frames must first have moved.
    void waitUntilStill(long linesBefore, bool moves)
    {
        const size_t frame = static_cast<size_t>(played.linesPerFrame);
        const size_t first = static_cast<size_t>(linesBefore) / frame;
        const auto frameAt = [&](const std::vector<std::string>& all, size_t f) {
            return std::vector<std::string>(all.begin() + static_cast<long>(f * frame),
                                            all.begin() + static_cast<long>((f + 1) * frame));
        };
        bool moved = !moves, alike = false;
        waitUntil([&] {
            const std::vector<std::string> all = game.lines();
            const size_t frames = all.size() / frame;
            if (frames < first + framesPerKey + 4)
                return false;
            for (size_t f = first + 1; f < frames && !moved; ++f)
                moved = frameAt(all, f) != frameAt(all, f - 1);
            alike = true;
            for (size_t f = frames - 3; f < frames; ++f)
                alike = alike && frameAt(all, f) == frameAt(all, f - 1);
            return moved && alike;
        });
        ASSERT_TRUE(moved) << "the ball never flew; lines so far: " << game.lineCount();
        ASSERT_TRUE(alike) << "the game still moves, or stopped writing at line "
                           << game.lineCount();
    }

    const Game& played;
    /// The ball was launched: from then on each press lets it fly for a while.
    bool launched = false;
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
    const std::vector<Pose>& shots = poses.at(game.name);
    // Both runs at once, each in its own server, the same pose taken in one and then the other.
    Photographer everyFaceRun(game, false), culledRun(game, true);
    for (Photographer* run : {&everyFaceRun, &culledRun}) {
        SCOPED_TRACE(run == &culledRun ? "as shipped" : "TESSERIX_NO_CULL=1");
        run->start();
        ASSERT_FALSE(HasFatalFailure());
    }
    std::vector<Image> everyFace, culled;
    for (const Pose& pose : shots) {
        SCOPED_TRACE(pose.name);
        everyFace.push_back(everyFaceRun.take(pose));
        ASSERT_FALSE(HasFatalFailure());
        culled.push_back(culledRun.take(pose));
        ASSERT_FALSE(HasFatalFailure());
    }
    for (Photographer* run : {&everyFaceRun, &culledRun}) {
        const bool culling = run == &culledRun;
        SCOPED_TRACE(culling ? "as shipped" : "TESSERIX_NO_CULL=1");
        const auto [frames, culledOnes] = run->culledFrames();
        ASSERT_GT(frames, 0) << "the recorder noted no frame";
        EXPECT_EQ(culledOnes, culling ? frames : 0)
            << "frames that switched culling on, of " << frames;
    }

    for (size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE(shots[i].name);
        const long differ = differingPixels(everyFace[i], culled[i]);
        if (differ != 0) {
            const std::string stem = std::string("/tmp/") + game.name + "-" + shots[i].name;
            everyFace[i].save(stem + "-every-face.ppm");
            culled[i].save(stem + "-culled.ppm");
            ADD_FAILURE() << differ << " pixels differ; pictures in " << stem << "-*.ppm";
        }
        // A pose in flight must show something the first frame does not.
        if (i > 0 && shots[i].act == Act::launch) {
            EXPECT_GT(differingPixels(everyFace[0], everyFace[i]), 100) << "the ball never flew";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, CullingKeepsThePicture, testing::ValuesIn(games), GameName());

}  // namespace
