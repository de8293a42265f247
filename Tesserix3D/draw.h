// Drawing with OpenGL; needs the state that the entry sets up.
#pragma once

class Painter;

/// Draws each object in immediate mode, unlit, coloured per vertex; `main` installs it.
Painter& openGlPainter();

/// Whether the painter skips the faces turned away from the camera where that changes no pixel;
/// on unless switched off for debugging.
void setCulling(bool on);
