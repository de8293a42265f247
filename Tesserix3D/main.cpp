// Tesserix 3D: opens the window and drives one frame per display and idle callback.
#include "draw.h"
#include "debugging.h"
#include "desktop.h"
#include "platform.h"
#include "scene.h"
#include "start.h"
#include "state.h"
#include "step.h"
#include "window_icon.h"
#include "zone.h"

#include <GL/freeglut.h>

#include <cstdlib>

/// The game's own part of the --help text.
constexpr const char* about =
    "A brick-breaking game inside a box with three axes, x, y and z.\n"
    "\n"
    "Keys:\n"
    "  space    launch the ball waiting on the paddle\n"
    "  a/d      move the paddle along -/+ x\n"
    "  w/s      move the paddle along -/+ z (away from you, towards you)\n"
    "  g        automatic paddle on or off\n"
    "  r        reset the level\n"
    "  l        roll a new level\n"
    "  Escape   quit\n";

void display()
{
    platform::newFrame();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, aspect(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)), 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslatef(-3, -2.5f, -5);
    drawScene();
    glutSwapBuffers();

    frameSeconds = static_cast<float>(platform::tickMs() - lastClock) / 1000;
    // A reading of its own: the instant between the two belongs to no frame, too short to matter.
    lastClock = platform::tickMs();
    update();

    // Here, after the step, not on the key press: the frame under way always ends whole, and a
    // tap since the last frame counts as well as a held key.
    if (quitAsked()) {
        glutDestroyWindow(windowId);
        std::exit(0);
    }
    // The pauses slow a held R or L to about ten levels a second.
    if (platform::keyHeld('R')) {
        resetLevel();
        platform::sleepMs(100);
    }
    if (platform::keyHeld('L')) {
        newLevel();
        platform::sleepMs(100);
    }
}

void reshape(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Only the viewport outlasts this: every display sets its own 60° projection.
    gluPerspective(70, static_cast<float>(aspect(width, height)), 1, 100);
    glMatrixMode(GL_MODELVIEW);
}

void keyPressed(unsigned char key, int, int)
{
    keyDown[key] = true;
    platform::keyEvent(key, true);
}

void keyReleased(unsigned char key, int, int)
{
    keyDown[key] = false;
    platform::keyEvent(key, false);
    if (key == 'g')
        autoPaddleToggle = !autoPaddleToggle;
}

int main(int argc, char** argv)
{
    constexpr const char* name = "Tesserix3D";
    const platform::Started started = platform::startProgram(argc, argv, name, about);
    if (started.exitStatus)
        return *started.exitStatus;
    // The start-up may have put the frame clock in place of the real one: the first frame is
    // timed on the clock in use.
    lastClock = platform::tickMs();
    startGame();

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    // 1028, not 1024: the width the scene and its text are laid out for.
    glutInitWindowSize(1028, 768);
    glutInitWindowPosition(100, 100);
    windowId = glutCreateWindow("Tesserix 3D");
    // Before the first frame, so that the desktop knows the window from the moment it shows.
    platform::identifyWindow(name, windowIcon);
    // Auto-repeat must not look like release and press; this setting is the window's own.
    glutIgnoreKeyRepeat(1);
    platform::followWindowSystemKeys();
    setCulling(!platform::environmentFlag("TESSERIX_NO_CULL"));
    thePainter = &openGlPainter();

    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);

    glutDisplayFunc(display);
    glutIdleFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyPressed);
    glutKeyboardUpFunc(keyReleased);
    glutMainLoop();
    return 0;
}
