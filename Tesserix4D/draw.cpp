// Drawing the zone through the chosen three-axis view, in immediate mode, every frame.
#include "draw.h"

#include "scene.h"

#include <GL/freeglut.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

/// Cosine and sine of each whole degree, 0 to 359: the same for every ring of every frame.
struct CirclePoint {
    double cos, sin;
};

const std::array<CirclePoint, 360>& unitCircle()
{
    static const std::array<CirclePoint, 360> points = [] {
        std::array<CirclePoint, 360> p{};
        for (int degree = 0; degree < 360; ++degree) {
            const double theta = degree * std::numbers::pi / 180;
            p[degree] = {std::cos(theta), std::sin(theta)};
        }
        return p;
    }();
    return points;
}

struct Colour {
    float r, g, b;
};

constexpr Colour black{0, 0, 0};
constexpr Colour grey{0.5f, 0.5f, 0.5f};
constexpr Colour darkBlue{0, 0, 0.5f};
constexpr Colour yellow{1, 1, 0};
constexpr Colour darkYellow{0.5f, 0.5f, 0};
constexpr Colour red{1, 0, 0};
constexpr Colour darkRed{0.5f, 0, 0};
constexpr Colour green{0, 1, 0};

enum Face { nearFace, farFace, leftFace, rightFace, topFace, bottomFace };

/// A corner of the drawn box, by the side it lies on along each drawn axis.
struct Corner {
    /// `front`: the side nearer the camera along z. Not `near`, which Windows' headers
    /// (included by freeglut's there) define as an empty macro.
    bool right, top, front;
};

constexpr Corner faces[6][4] = {
    {{false, true, true}, {true, true, true}, {true, false, true}, {false, false, true}},
    {{false, true, false}, {true, true, false}, {true, false, false}, {false, false, false}},
    {{false, true, true}, {false, false, true}, {false, false, false}, {false, true, false}},
    {{true, true, true}, {true, false, true}, {true, false, false}, {true, true, false}},
    {{false, true, true}, {true, true, true}, {true, true, false}, {false, true, false}},
    {{false, false, true}, {true, false, true}, {true, false, false}, {false, false, false}},
};

/// Which way each face of `faces` runs as seen from outside the box, for culling to tell the
/// faces turned towards the camera from those turned away: the near, left and bottom faces run
/// clockwise, the others counter-clockwise. The faces keep their vertex order, and so the
/// triangles they are cut into and where a depth tie goes.
constexpr std::array<GLenum, 6> outsideWinding = [] {
    std::array<GLenum, 6> winding{};
    for (int face = 0; face < 6; ++face) {
        int v[3][3];  // the first three corners, as 0 or 1 along each axis
        for (int i = 0; i < 3; ++i) {
            const Corner c = faces[face][i];
            v[i][0] = c.right;
            v[i][1] = c.top;
            v[i][2] = c.front;
        }
        // The face lies across the axis on which all its corners agree, and faces out towards
        // their side of it.
        int axis = 0;
        while (v[0][axis] != v[1][axis] || v[1][axis] != v[2][axis])
            ++axis;
        const int outwards = v[0][axis] ? 1 : -1;
        const int a = (axis + 1) % 3, b = (axis + 2) % 3;
        // The turn from the first edge to the second, about that axis.
        const int turn = (v[1][a] - v[0][a]) * (v[2][b] - v[1][b]) -
                         (v[1][b] - v[0][b]) * (v[2][a] - v[1][a]);
        winding[face] = turn * outwards > 0 ? GL_CCW : GL_CW;
    }
    return winding;
}();

/// Walls skip their faces turned away from the camera, unless switched off for debugging.
bool culling = true;

constexpr Corner outlines[4][4] = {
    {{false, true, true}, {true, true, true}, {true, false, true}, {false, false, true}},
    {{false, true, false}, {true, true, false}, {true, false, false}, {false, false, false}},
    {{false, true, true}, {false, true, false}, {false, false, false}, {false, false, true}},
    {{true, true, true}, {true, true, false}, {true, false, false}, {true, false, true}},
};

constexpr float faceNormals[6][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0},
                                     {1, 0, 0}, {0, 1, 0},  {0, -1, 0}};

void colour(Colour c)
{
    glColor3f(c.r, c.g, c.b);
}

void vertex(const DrawnBox& box, Corner c)
{
    glVertex3f(c.right ? box.R : box.L, c.top ? box.T : box.B, c.front ? box.N : box.F);
}

/// The six faces, each its own primitive with its corners in the order of `faces`, coloured
/// per vertex by `shade`; with `wound`, each face first tells OpenGL which way it runs.
template <typename Shade>
void drawFaces(const DrawnBox& box, GLenum primitive, bool withNormals, Shade shade,
               bool wound = false)
{
    for (int face = 0; face < 6; ++face) {
        if (wound)
            glFrontFace(outsideWinding[face]);
        glBegin(primitive);
        if (withNormals)
            glNormal3fv(faceNormals[face]);
        for (Corner corner : faces[face]) {
            colour(shade(static_cast<Face>(face), corner));
            vertex(box, corner);
        }
        glEnd();
    }
}

void drawOutline(const DrawnBox& box)
{
    colour(black);
    for (const auto& loop : outlines) {
        glBegin(GL_LINE_LOOP);
        for (Corner corner : loop)
            vertex(box, corner);
        glEnd();
    }
}

void drawText(const char* text)
{
    for (const char* c = text; *c; ++c)
        glutBitmapCharacter(GLUT_BITMAP_HELVETICA_18, static_cast<unsigned char>(*c));
}

class OpenGlPainter : public Painter {
public:
    void paint(const Ball& ball, int view) override;
    void paint(const Wall& wall, int view) override;
    void paint(const Brick& brick, int view) override;
    void paint(const Paddle& paddle, int view) override;
    void paintHud(int view) override;
};

void OpenGlPainter::paint(const Wall& wall, int view)
{
    const bool isFloor = wall.side == floorSide;
    glPushMatrix();
    // The camera is outside every wall's box in every view, so the faces turned away from it
    // lie behind the box's own front faces. Not so for bricks: a brick's outline can win a
    // depth tie against a face that culling would drop.
    if (culling)
        glEnable(GL_CULL_FACE);
    drawFaces(
        drawnBox(wall, view), GL_POLYGON, false,
        [isFloor](Face face, Corner corner) {
            if (face == nearFace || face == farFace)
                return grey;
            if (face == topFace && isFloor)
                return darkBlue;
            return corner.front ? black : grey;
        },
        culling);
    if (culling) {
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);  // OpenGL's own, as the wall found it
    }
    glPopMatrix();
}

void OpenGlPainter::paint(const Brick& brick, int view)
{
    const DrawnBox box = drawnBox(brick, view);
    glPushMatrix();
    drawFaces(box, GL_POLYGON, false, [](Face face, Corner corner) {
        const bool bright = face == nearFace || face == farFace ? corner.top : corner.front;
        return bright ? yellow : darkYellow;
    });
    drawOutline(box);
    glPopMatrix();

    // The footprint just above the floor shows where the brick stands.
    glPushMatrix();
    colour(black);
    glBegin(GL_POLYGON);
    glVertex3f(box.L, 0.01f, box.N);
    glVertex3f(box.R, 0.01f, box.N);
    glVertex3f(box.R, 0.01f, box.F);
    glVertex3f(box.L, 0.01f, box.F);
    glEnd();
    glPopMatrix();
}

void OpenGlPainter::paint(const Paddle& paddle, int view)
{
    const DrawnBox box = drawnBox(paddle, view);
    glPushMatrix();
    colour(red);
    drawFaces(box, GL_QUADS, true, [](Face face, Corner corner) {
        switch (face) {
        case nearFace:
        case farFace: return red;
        case leftFace:
        case topFace: return corner.front ? red : darkRed;
        default: return darkRed;
        }
    });
    drawOutline(box);
    glPopMatrix();
}

void OpenGlPainter::paint(const Ball& ball, int view)
{
    const DrawnBox box = drawnBox(ball, view);
    const float r = ball.radius;

    glPushMatrix();
    glTranslatef(box.L + r, box.T - r, box.N - r);
    colour(green);
    glutWireSphere(r, 8, 8);
    glPopMatrix();

    const float h = shadowHeight(ball);
    glPushMatrix();
    glTranslatef(box.L + r, h, box.N - r);
    colour(black);
    forEachShadowRing(r, [h](float rho) {
        glBegin(GL_LINE_LOOP);
        for (const CirclePoint& p : unitCircle())
            glVertex3f(static_cast<float>(rho * p.cos), h, static_cast<float>(rho * p.sin));
        glEnd();
    });
    glPopMatrix();
}

void OpenGlPainter::paintHud(int view)
{
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, glutGet(GLUT_WINDOW_WIDTH), 0, glutGet(GLUT_WINDOW_HEIGHT), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);

    // The colour first: the raster position takes the colour current when it is set.
    colour(black);
    glRasterPos2i(20, 10);
    drawText("a/d: -/+ x   s/w: -/+ z   q/e: -/+ w   v: switch views   r: reset level   "
             "l: new level");
    glRasterPos2i(20, 360);
    drawText(viewLabel(view));

    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // The projection stays selected; the paddle, drawn next, saves and restores it unchanged.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
}

}  // namespace

void setCulling(bool on)
{
    culling = on;
}

void setupLights()
{
    const GLfloat white[] = {1, 1, 1, 1};
    const GLfloat direction[] = {1, 0, 2, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, white);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT1, GL_POSITION, direction);
}

Painter& openGlPainter()
{
    static OpenGlPainter painter;
    return painter;
}
