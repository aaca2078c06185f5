// The isometric view: a small perspective preview of the whole model that
// the user turns, pans and moves nearer with the mouse, and the table of
// sines and cosines every rotation in the editor uses.
#pragma once

#include <cstdint>

#include "editor/editor.h"
#include "editor/views/view_drawing.h"

namespace editor {

void BuildTrigTable(Editor& ed);
// Rotates (p, q) by a whole number of degrees, in place.
void RotatePair(const Editor& ed, double& p, double& q, int angle);
IsoPixel ProjectIsoPoint(const Editor& ed, double x, double y, double z);
// What the faces of one picture share: the canvas, the window lines are
// cut to, and the settings that choose the diagonals and corner boxes.
struct IsoDrawing {
    explicit IsoDrawing(Editor& ed);
    toolkit::Canvas canvas;
    PixelRect window;
    DiagonalStyle mode;
    bool points;
};
void DrawIsoFace(Editor& ed, IsoDrawing& drawing, const IsoPixel (&corners)[5], int face, bool selected);
void DrawIsoView(Editor& ed, int tilt, int turn);
// The picture of the current eye in `picture`, the clip already set to
// it: only where faces moved when onlyMoved and the screen still shows
// the kept picture, else cleared and drawn whole.
void DrawIsoPicture(Editor& ed, const PixelRect& picture, bool onlyMoved);
// Once per main-loop pass: auto-rotation, and a redraw when one is due.
void UpdateIsoView(Editor& ed);
// The main loop's call: a button held over the picture area starts a
// drag that turns (left), pans (right) or moves the eye (both).
void HandleIsoViewMouse(Editor& ed);

}  // namespace editor
