// Drawing the zone as flat rectangles and a disc in the plane z = 0, in immediate mode.
#include "draw.h"

#include "scene.h"

#include <GL/freeglut.h>

namespace {

bool culling = true;

void colour(Colour c)
{
    glColor3f(c.r, c.g, c.b);
}

void rectangle(const Object& o, GLenum primitive)
{
    glBegin(primitive);
    for (const Corner& c : corners(o))
        glVertex3f(c.x, c.y, 0);
    glEnd();
}

void outlinedRectangle(const Object& o, Colour fill)
{
    glPushMatrix();
    colour(fill);
    rectangle(o, GL_POLYGON);
    colour(black);
    rectangle(o, GL_LINE_LOOP);
    glPopMatrix();
}

class OpenGlPainter : public Painter {
public:
    void paint(const Ball& ball) override
    {
        const float r = ball.radius;
        glPushMatrix();
        glTranslatef(ball.x + r, ball.y - r, 0);
        colour(green);
        // One flat colour and no depth buffer: the half facing the camera covers the same
        // pixels as the whole sphere, at half the cost.
        if (culling)
            glEnable(GL_CULL_FACE);
        glutSolidSphere(r, 100, 100);
        if (culling)
            glDisable(GL_CULL_FACE);
        glPopMatrix();
    }

    void paint(const Brick& brick) override { outlinedRectangle(brick, yellow); }

    void paint(const Paddle& paddle) override { outlinedRectangle(paddle, red); }

    void paint(const Wall& wall) override
    {
        glPushMatrix();
        colour(wallColour(wall.side));
        rectangle(wall, GL_POLYGON);
        glPopMatrix();
    }
};

}  // namespace

void setCulling(bool on)
{
    culling = on;
}

Painter& openGlPainter()
{
    static OpenGlPainter painter;
    return painter;
}
