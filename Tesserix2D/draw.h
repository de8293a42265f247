// Drawing with OpenGL; needs the projection and camera that the entry sets up.
#pragma once

class Painter;

/// Draws each object as a flat shape in the plane z = 0, in immediate mode; `main` installs it.
Painter& openGlPainter();

/// Whether the painter skips the faces turned away from the camera where that changes no pixel;
/// on unless switched off for debugging.
void setCulling(bool on);
