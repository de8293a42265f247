// The game step: launch, collisions and motion of the ball, then paddle control; and the
// frame's end, where Escape is looked at.
#pragma once

/// Longest stretch of time the ball and paddle advance in one go. At full speed the ball then
/// moves less than the 0.05-deep band in which a face is found, and far less than a wall's
/// thickness, so it can neither slip past the paddle's top nor pass through a wall.
constexpr float maxSubStepSeconds = 0.01f;

/// How many equal sub-steps of at most maxSubStepSeconds a frame of `seconds` takes: the fewest.
int subStepCount(float seconds);

/// Advances `theZone` by `frameSeconds`: copies the player's toggles, then launches, collides,
/// moves the ball and steers the paddle, in sub-steps when the frame was long.
void update();

/// Whether the frame that just ended asks the game to end: Escape is held now, or was pressed
/// since the previous frame ended, so that a tap shorter than a slow frame still counts.
bool quitAsked();
