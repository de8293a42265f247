// Drawing the zone as flat rectangles and a disc in the plane z = 0, in immediate mode.
#include "draw.h"

#include "scene.h"
#include "state.h"
#include "zone.h"

#include <GL/freeglut.h>

namespace {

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

}  // namespace

void drawScene()
{
    const GameZone& zone = *theZone;
    zone.ball->draw();
    zone.paddle->draw();
    for (const Wall& wall : zone.walls)
        wall.draw();
    for (const Brick& brick : zone.bricks)
        brick.draw();
}

void Ball::draw() const
{
    const float r = radius;
    glPushMatrix();
    glTranslatef(x + r, y - r, 0);
    colour(green);
    glutSolidSphere(r, 100, 100);
    glPopMatrix();
}

void Brick::draw() const
{
    outlinedRectangle(*this, yellow);
}

void Paddle::draw() const
{
    outlinedRectangle(*this, red);
}

void Wall::draw() const
{
    glPushMatrix();
    colour(wallColour(side));
    rectangle(*this, GL_POLYGON);
    glPopMatrix();
}
