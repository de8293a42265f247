// Program-wide state: the one zone and paddle, the key table, frame timing and the toggle.
#pragma once

class GameZone;
class Paddle;

extern GameZone* theZone;
/// The paddle that `startGame` builds; the zone uses this very object as its live paddle.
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

/// Builds the game that the program starts: the starting paddle in `thePaddle`, and the zone
/// around it in `theZone`, which rolls the first level.
void startGame();
/// Frees the zone, and the paddle with it, for the next `startGame`. The program never calls
/// it; tests and benchmarks do between games.
void endGame();
