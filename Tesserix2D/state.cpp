// Program-wide state, set up before `main` runs, and the game that `main` starts.
#include "state.h"

#include "platform.h"
#include "zone.h"

#include <cmath>

float pi = static_cast<float>(std::atan(1.0)) * 4;
GameZone* theZone = nullptr;
Paddle* thePaddle = nullptr;
bool keyDown[256] = {};
// The first frame's time then covers everything since start-up, window creation included.
long long lastClock = platform::tickMs();
float frameSeconds = static_cast<float>(platform::tickMs() - lastClock) / 1000;
int windowId = 0;
bool autoPaddleToggle = false;

void startGame()
{
    thePaddle = new Paddle(startingPaddle());
    theZone = new GameZone(0.05f, 0.5f, 0.15f, 6, 5);
}

void endGame()
{
    delete theZone;  // releases the paddle too
    theZone = nullptr;
    thePaddle = nullptr;
}
