// Drawing with OpenGL; needs the state that the entry sets up.
#pragma once

class Painter;

/// Draws each object in immediate mode, unlit, coloured per vertex; `main` installs it.
Painter& openGlPainter();
