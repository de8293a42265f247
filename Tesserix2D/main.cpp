// Tesserix 2D: opens the window and drives one frame per display and idle callback.
#include "draw.h"
#include "platform.h"
#include "scene.h"
#include "state.h"
#include "step.h"
#include "zone.h"

#include <GL/freeglut.h>

#include <cstdlib>

void display()
{
    platform::newFrame();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, aspect(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)), 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glTranslatef(-3, -2.5f, -5);
    drawScene();
    glutSwapBuffers();

    frameSeconds = static_cast<float>(platform::tickMs() - lastClock) / 1000;
    lastClock = platform::tickMs();
    update();

    if (keyDown[27]) {
        glutDestroyWindow(windowId);
        std::exit(0);
    }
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
    // Whatever key went up: G held now, or pressed since it was last asked, flips auto mode.
    if (platform::keyHeld('G'))
        autoPaddleToggle = !autoPaddleToggle;
}

int main(int argc, char** argv)
{
    thePaddle = new Paddle(startingPaddle());
    theZone = new GameZone(0.05f, 0.5f, 0.15f, 6, 5);

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE);
    glutInitWindowSize(1028, 768);
    glutInitWindowPosition(100, 100);
    windowId = glutCreateWindow("Tesserix 2D");
    // Auto-repeat must not look like release and press; this setting is the window's own.
    glutIgnoreKeyRepeat(1);
    platform::confirmHeldKeysWithX();
    setCulling(!platform::environmentFlag("TESSERIX_NO_CULL"));
    thePainter = &openGlPainter();

    glutDisplayFunc(display);
    glutIdleFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyPressed);
    glutKeyboardUpFunc(keyReleased);
    glutMainLoop();
    return 0;
}
