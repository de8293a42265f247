// Drawing with OpenGL; needs the projection and camera that the entry sets up.
#pragma once

class Painter;

/// Draws each object as a flat shape in the plane z = 0, in immediate mode; `main` installs it.
Painter& openGlPainter();
