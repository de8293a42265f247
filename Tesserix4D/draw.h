// Drawing with OpenGL; needs the state that the entry sets up.
#pragma once

class Painter;

/// Whether walls skip the faces turned away from the camera, which change no pixel; on unless
/// switched off for debugging.
void setCulling(bool on);

/// Sets the two lights; called every frame with the camera in place.
void setupLights();

/// Draws each object in immediate mode through the view it is handed; `main` installs it.
Painter& openGlPainter();
