// Program-wide state: the one zone and paddle, the key table, frame timing and the toggle.
#pragma once

class GameZone;
class Paddle;

extern GameZone* theZone;
/// The paddle that `main` builds; the zone uses this very object as its live paddle.
extern Paddle* thePaddle;
/// Per character code: held, as the window's key callbacks report it.
extern bool keyDown[256];
/// Tick at the end of the previous frame's timing, in milliseconds.
extern long long lastClock;
/// Length of the last frame in seconds; the game step advances by it.
extern float frameSeconds;
extern int windowId;
/// The player asked for the automatic paddle with g; the game step reads it directly.
extern bool autoPaddleToggle;
/// Pi in single precision, for the paddle's bounce angle.
extern float pi;
