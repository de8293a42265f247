// Drawing a frame of `theZone`; needs the OpenGL state that the entry sets up.
#pragma once

/// Whether walls skip the faces turned away from the camera, which change no pixel; on unless
/// switched off for debugging.
void setCulling(bool on);

/// Sets the two lights; called every frame with the camera in place.
void setupLights();

/// Writes the console line, then draws ball, walls, bricks, the overlay and the paddle.
void drawScene();
