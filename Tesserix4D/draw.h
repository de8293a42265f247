// Drawing with OpenGL; needs the state that the entry sets up.
#pragma once

class Painter;

/// Sets the two lights; called every frame with the camera in place.
void setupLights();

/// Draws each object in immediate mode through the view it is handed; `main` installs it.
Painter& openGlPainter();
