// Program-wide state: the one zone and paddle, the key table, frame timing and the toggles.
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
/// The view the player asked for with v, 0 to 2; the game step copies it into the zone.
extern int currentView;
/// The player asked for the automatic paddle with g; the game step copies it into the zone.
extern bool autoPaddleToggle;
