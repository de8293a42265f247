// Drawing a frame of `theZone`; needs the projection and camera that the entry sets up.
#pragma once

/// Draws the ball, the paddle, the walls and the bricks, in that order: with no depth buffer
/// whatever comes later covers what came before.
void drawScene();
