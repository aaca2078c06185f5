/*
 * Projects the model's faces in perspective and paints them, reusing what earlier pictures worked
 * out. UpdateIsoView runs once per pass: it advances the auto-rotation and, when a redraw is due,
 * sets the clip and calls DrawIsoPicture, which either clears and draws the whole picture or
 * repaints only around moved faces. Projections are kept in two stages: IsoEyeKept holds the
 * turned corners relative to the centre, and IsoKept the finished pixels and how each face was
 * last drawn. A change of settings empties the stage that depends on them. A mouse drag changes
 * the eye and calls UpdateIsoView itself until the buttons change.
 */
#include "editor/views/iso_view.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/model/model_data.h"
#include "editor/views/four_views.h"
#include "editor/views/view_drawing.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace editor {

namespace {

// The remainder of a negative number is negative, so 360 is added before the second one: -30 gives
// 330, and 360 gives 0. The result lies in 0..359.
int WholeDegrees(int angle) { return ((angle % 360) + 360) % 360; }

// Halves to even, kept within 32 bits. rint gives nearbyint's values
// (it may only raise the inexact flag, which nothing reads) and is worked
// out inline instead of through a call.
int RoundToInt(double v) { return int(std::rint(std::clamp(v, -2147483520.0, 2147483520.0))); }

// Takes in the whole frame with its title rows and both far edges, unlike the picture's clip,
// since it only decides whether the pointer must be hidden while drawing.
bool InsideFrame(const Editor& ed) {
    return ed.MouseY >= ed.view.IsoViewTop && ed.MouseY <= ed.view.IsoViewTop + ed.view.IsoViewHeight &&
           ed.MouseX >= ed.view.IsoViewLeft && ed.MouseX <= ed.view.IsoViewLeft + ed.view.IsoViewWidth;
}

// dx and dy are the movement since the last call, not since the button went down. Any other button
// combination returns before a redraw is asked for.
void ApplyDrag(Editor& ed, int buttons, int dx, int dy) {
    switch (buttons) {
        case platform::kLeftButton:
            ed.iso.IsoTilt = int16_t(WholeDegrees(ed.iso.IsoTilt - dy));
            ed.iso.IsoTurn = int16_t(WholeDegrees(ed.iso.IsoTurn + dx));
            break;
        case platform::kRightButton:
            ed.iso.IsoPanY = ed.iso.IsoPanY - float(dy) / 5.0f;
            ed.iso.IsoPanX = ed.iso.IsoPanX - float(dx) / 5.0f;
            break;
        case platform::kLeftButton | platform::kRightButton:
            // The sum is an int and is clamped before it is narrowed, so it can't wrap. Dragging
            // up 10 pixels takes -45 to -35, which is nearer; from -5 the same drag would give 5
            // and stops at -1.
            ed.iso.IsoDistance = int16_t(std::clamp(ed.iso.IsoDistance - dy, -32768, -1));
            break;
        default: return;
    }
    ed.iso.SetRedrawDue(true);
}

}  // namespace

// The table has a row for 360 as well as 0, so RotatePair can look up either directly. Kept
// projections were made from the old rows, so they are dropped along with the claim that the
// screen still shows them.
void BuildTrigTable(Editor& ed) {
    for (int a = 0; a <= 360; ++a) {
        float angle = float(a) * 3.1415927f / 180.0f;
        ed.iso.TrigTable[a][kTrigSine] = std::sin(double(angle));
        ed.iso.TrigTable[a][kTrigCosine] = std::cos(double(angle));
        ed.iso.TrigTable[a][kTrigTangent] = std::tan(double(angle));
    }
    ed.iso.IsoKept.clear();
    ed.iso.IsoPictureKept = false;
    ed.iso.IsoPaneKept.clear();
    ed.iso.IsoPanePictureKept = false;
    ed.iso.IsoEyeKept.clear();
}

// Both results are worked out before either is stored, because each needs the old p and q. At 90
// degrees (1, 0) becomes about (0, 1). Angles outside 0..360 are brought into range first, and the
// results are rounded to float precision.
void RotatePair(const Editor& ed, double& p, double& q, int angle) {
    const auto& row = ed.iso.TrigTable[angle >= 0 && angle <= 360 ? angle : WholeDegrees(angle)];
    double s = row[kTrigSine], c = row[kTrigCosine];
    double np = c * p - s * q, nq = s * p + c * q;
    p = double(float(np));
    q = double(float(nq));
}

namespace {

// The point's column and row on the screen before the centre is added.
std::pair<double, double> FromIsoCentre(const Editor& ed, double x, double y, double z) {
    // The depth is negative for points before the eye, which cancels the sign TurnIsoFace gives
    // the corners. With distance -45 and no pan, a corner at x 10, z 0 arrives as x -10: -2560 /
    // -45 is about 56.9 columns right of the centre.
    float d = float(z + ed.iso.IsoDistance);
    // A depth that rounds to zero would divide by nothing or throw the point very far out, so it
    // becomes 1 or -1. A depth of exactly 0 counts as before the eye and becomes -1.
    if (std::rint(d) == 0.0f) d = d > 0 ? 1.0f : -1.0f;
    double sx = std::rint((x + ed.iso.IsoPanX) * 256.0);
    double sy = std::rint((y + ed.iso.IsoPanY) * 256.0);
    return {sx / d, sy / d};
}

}  // namespace

// Takes the point as it stands: it is neither turned nor negated here, and nothing tests whether
// it lies behind the eye. That is up to the caller.
IsoPixel ProjectIsoPoint(const Editor& ed, double x, double y, double z) {
    const auto [column, row] = FromIsoCentre(ed, x, y, z);
    return {RoundToInt(column + ed.iso.IsoCentreX), RoundToInt(row + ed.iso.IsoCentreY)};
}

IsoDrawing::IsoDrawing(Editor& ed)
    : canvas(ed), window(ClipWindow(ed)), mode(ed.settings.IsoMode), points(ed.settings.IsoPoints == OnOff::On) {}

// The corners are p[1]..p[4]; p[0] is not used. Diagonals come first so that the outline, and then
// the corner boxes, lie over them. A diagonal colour of -1 means that none are drawn.
void DrawIsoFace(Editor& ed, IsoDrawing& d, const IsoPixel (&p)[5], int face, bool selected) {
    int k = selected ? kSelectedOutlineColour : kOutlineColour;
    int diagonal = -1;
    switch (d.mode) {
        case DiagonalStyle::Plain: diagonal = k - 8; break;
        case DiagonalStyle::LayerColour: diagonal = ed.model.FaceLayer[face]; break;
        default: break;
    }
    // Every pixel the face's lines and corner boxes can touch.
    const PixelRect area{std::min({p[1].column, p[2].column, p[3].column, p[4].column}) - 1,
                         std::min({p[1].row, p[2].row, p[3].row, p[4].row}) - 1,
                         std::max({p[1].column, p[2].column, p[3].column, p[4].column}) + 2,
                         std::max({p[1].row, p[2].row, p[3].row, p[4].row}) + 2};
    const bool whole = DrawnWhole(d.canvas, d.window, area);
    if (diagonal >= 0) {
        DrawFaceLine(d.canvas, d.window, whole, p[1].column, p[1].row, p[3].column, p[3].row, diagonal);
        DrawFaceLine(d.canvas, d.window, whole, p[2].column, p[2].row, p[4].column, p[4].row, diagonal);
    }
    for (int c = 1; c <= 4; ++c) {
        // Corner 4 leads back to corner 1, so the sides run 1-2, 2-3, 3-4 and 4-1.
        int n = c % 4 + 1;
        DrawFaceLine(d.canvas, d.window, whole, p[c].column, p[c].row, p[n].column, p[n].row, k);
    }
    if (d.points)
        for (int c = 1; c <= 4; ++c)
            DrawFaceCornerBox(d.canvas, whole, p[c].column, p[c].row, selected ? kSelectedCornerColour : kCornerColour);
}

namespace {

// The face's corners on the screen and, when it lies before the eye, the
// pixels it can touch: its corner boxes reach from one pixel before to two
// after a corner, its lines stay between the corners.
bool MadeFrom(const std::array<std::array<int16_t, 3>, 4>& from, const FaceCornerSet& corners) {
    // The corner set counts from 1 and the kept array from 0. The match is exact, on all three
    // coordinates of all four corners.
    for (int c = 1; c <= 4; ++c) {
        const std::array<int16_t, 3>& at = from[size_t(c - 1)];
        if (at[0] != corners[c].x || at[1] != corners[c].y || at[2] != corners[c].z) return false;
    }
    return true;
}

// Turns first and tilts afterwards; the other order would give a different picture. One corner
// behind the eye hides the whole face and stops the loop, so column and row may be read only when
// visible is set.
void TurnIsoFace(const Editor& ed, const FaceCornerSet& corners, int tilt, int turn, IsoEyeProjection& eye) {
    eye.made = true;
    eye.visible = true;
    // All four corners are noted before the loop that may stop early, so that a hidden face is
    // also recognised as unchanged next time.
    for (int c = 1; c <= 4; ++c) eye.from[size_t(c - 1)] = {corners[c].x, corners[c].y, corners[c].z};
    for (int c = 1; c <= 4 && eye.visible; ++c) {
        const CornerRec& corner = corners[c];
        double x = -double(corner.x), y = -double(corner.y), z = -double(corner.z);
        RotatePair(ed, x, z, turn);
        RotatePair(ed, z, y, tilt);
        // With distance -45 a corner at z 46 hides the face, while one at z 45 is kept and gets
        // the depth -1 in FromIsoCentre.
        if (z > -double(ed.iso.IsoDistance)) {
            eye.visible = false;
        } else {
            std::tie(eye.column[size_t(c - 1)], eye.row[size_t(c - 1)]) = FromIsoCentre(ed, x, y, z);
        }
    }
}

// Brings the eye's stage up to date first and then adds the centre. Pictures with different
// centres can therefore share the turned corners, and only the rounding is done again.
void ProjectIsoFace(Editor& ed, int f, const FaceCornerSet& corners, int tilt, int turn, IsoProjection& kept) {
    const IsoEyeSettings settings{tilt, turn, ed.iso.IsoDistance, ed.iso.IsoPanX, ed.iso.IsoPanY};
    if (!(settings == ed.iso.IsoEyeKeptFor)) {
        ed.iso.IsoEyeKept.clear();
        ed.iso.IsoEyeKeptFor = settings;
    }
    // Grows for the whole model at once instead of face by face. Entry 0 stays unused. The
    // reference below is taken after this, because growing may move the entries.
    if (ed.iso.IsoEyeKept.size() <= size_t(f)) ed.iso.IsoEyeKept.resize(size_t(std::max<int>(f, ed.model.FaceCount)) + 1);
    IsoEyeProjection& eye = ed.iso.IsoEyeKept[size_t(f)];
    if (!eye.made || !MadeFrom(eye.from, corners)) TurnIsoFace(ed, corners, tilt, turn, eye);
    kept.made = true;
    kept.visible = eye.visible;
    kept.from = eye.from;
    // For a face that is not visible the old pixels and bounds stay in place, so they mean nothing
    // until visible is set again.
    if (kept.visible)
        for (int c = 1; c <= 4; ++c)
            kept.p[c] = {RoundToInt(eye.column[size_t(c - 1)] + ed.iso.IsoCentreX),
                         RoundToInt(eye.row[size_t(c - 1)] + ed.iso.IsoCentreY)};
    if (kept.visible) {
        kept.x1 = std::min({kept.p[1].column, kept.p[2].column, kept.p[3].column, kept.p[4].column}) - 1;
        kept.y1 = std::min({kept.p[1].row, kept.p[2].row, kept.p[3].row, kept.p[4].row}) - 1;
        kept.x2 = std::max({kept.p[1].column, kept.p[2].column, kept.p[3].column, kept.p[4].column}) + 2;
        kept.y2 = std::max({kept.p[1].row, kept.p[2].row, kept.p[3].row, kept.p[4].row}) + 2;
    }
}

// A new entry's corners are all zero, so without the made test a face with all its corners at the
// origin would pass as already projected.
bool MadeFrom(const IsoProjection& kept, const FaceCornerSet& corners) { return kept.made && MadeFrom(kept.from, corners); }

// Holds the look of the picture as well as the eye: a change of diagonal style, layer hiding or
// corner boxes also rules out a partial repaint, since it can alter faces that did not move.
IsoViewSettings CurrentSettings(const Editor& ed, int tilt, int turn) {
    IsoViewSettings s;
    s.tilt = tilt;
    s.turn = turn;
    s.distance = ed.iso.IsoDistance;
    s.centreX = ed.iso.IsoCentreX;
    s.centreY = ed.iso.IsoCentreY;
    s.panX = ed.iso.IsoPanX;
    s.panY = ed.iso.IsoPanY;
    s.mode = int(ed.settings.IsoMode);
    s.hide = ed.view.HidesDisabledLayers();
    s.left = ed.view.IsoViewLeft;
    s.top = ed.view.IsoViewTop;
    s.width = ed.view.IsoViewWidth;
    s.height = ed.view.IsoViewHeight;
    s.points = ed.settings.IsoPoints == OnOff::On;
    return s;
}

// The kept projection of face f, made again if its corners changed, and
// how this picture draws it.
void KeepFace(Editor& ed, int f, int tilt, int turn, bool selected) {
    // StartKeeping must have sized the list for f before this. Drawn, selected and layer are set
    // even when the projection is reused, because they can change while the corners stay put.
    IsoProjection& kept = ed.iso.IsoKept[size_t(f)];
    if (!MadeFrom(kept, ed.model.FaceCorners[f])) ProjectIsoFace(ed, f, ed.model.FaceCorners[f], tilt, turn, kept);
    kept.drawn = kept.visible && (!ed.view.HidesDisabledLayers() || FaceShown(ed, f));
    kept.selected = selected;
    kept.layer = ed.model.FaceLayer[f];
}

PixelRect DrawnArea(const IsoProjection& kept) {
    return kept.drawn ? PixelRect{kept.x1, kept.y1, kept.x2, kept.y2} : PixelRect{};
}

void StartKeeping(Editor& ed, int tilt, int turn) {
    const IsoViewSettings view = CurrentSettings(ed, tilt, turn);
    if (!(view == ed.iso.IsoKeptFor)) {
        ed.iso.IsoKept.clear();
        ed.iso.IsoKeptFor = view;
    }
    // Also covers the faces of the last picture, which may be more than the model has now. With 5
    // faces left of 8 there are 9 entries, so the removed ones can still be looked up.
    const size_t faces = size_t(std::max<int>(ed.model.FaceCount, ed.iso.IsoKeptFaces)) + 1;
    if (ed.iso.IsoKept.size() < faces) ed.iso.IsoKept.resize(faces);
}

// The picture where faces moved since the last one, which the screen still
// shows: what each moved face covered before and covers now is cleared and
// drawn again from every face that reaches it, in their order, with lines
// cut to the whole picture as always. Elsewhere nothing changed.
void RepaintMovedFaces(Editor& ed, const PixelRect& picture) {
    StartKeeping(ed, ed.iso.IsoTilt, ed.iso.IsoTurn);
    PixelRect changed;
    // now refers to the live entry, so after KeepFace it reads the new values; whatever is
    // compared with the past has to be copied before that call.
    auto look = [&](int f, bool selected) {
        // What the last picture drew of the face; its corners only where
        // they may move.
        const IsoProjection& now = ed.iso.IsoKept[size_t(f)];
        const bool drawn = now.drawn, wasSelected = now.selected;
        const int16_t layer = now.layer;
        const PixelRect area = DrawnArea(now);
        IsoPixel p[5];
        const bool moves = !MadeFrom(now, ed.model.FaceCorners[f]);
        if (moves) std::copy(now.p + 1, now.p + 5, p + 1);
        KeepFace(ed, f, ed.iso.IsoTilt, ed.iso.IsoTurn, selected);
        // The comparison is made on pixels, not on model corners: a move too small to shift a
        // rounded pixel leads to no repaint.
        const bool same = now.drawn == drawn && now.selected == wasSelected && now.layer == layer &&
                          (!moves || std::equal(now.p + 1, now.p + 5, p + 1, [](const IsoPixel& a, const IsoPixel& b) {
                              return a.column == b.column && a.row == b.row;
                          }));
        if (!same) changed = Union(changed, Union(area, DrawnArea(now)));
    };
    // A face listed twice does no harm to the result: the second look finds it unchanged. Numbers
    // outside 1..FaceCount are passed over.
    if (ed.iso.IsoMovedListed) {
        // Only corners of these faces changed: each keeps its selection.
        for (int16_t f : ed.iso.IsoMovedFaces)
            if (f >= 1 && f <= ed.model.FaceCount) look(f, ed.iso.IsoKept[size_t(f)].selected);
    } else {
        std::vector<char> selected = SelectedMask(ed);
        for (int f = 1; f <= ed.model.FaceCount; ++f) look(f, selected[f] != 0);
    }
    // Faces that are gone still have pixels on the screen, so their old areas join the repaint.
    // Marking them undrawn keeps them from being counted again.
    for (int f = ed.model.FaceCount + 1; f <= ed.iso.IsoKeptFaces; ++f) {
        changed = Union(changed, DrawnArea(ed.iso.IsoKept[size_t(f)]));
        ed.iso.IsoKept[size_t(f)].drawn = false;
    }
    ed.iso.IsoKeptFaces = ed.model.FaceCount;
    changed = Intersection(changed, picture);
    if (changed.Empty()) return;
    // The clip stays at this smaller area on return; UpdateIsoView resets it after its drawing.
    toolkit::SetClip(ed, changed.x1, changed.y1, changed.x2, changed.y2);
    toolkit::FillRect(ed, changed.x1, changed.y1, changed.x2, changed.y2, 0);
    IsoDrawing drawing(ed);
    // The drawing took its window from the narrowed clip. Lines cut to that could step through
    // slightly different pixels and fail to join up with the parts left standing.
    drawing.window = picture;
    // Faces that did not move are drawn too where they reach into the cleared area. Rising order
    // matters, since later faces paint over earlier ones.
    for (int f = 1; f <= ed.model.FaceCount; ++f) {
        const IsoProjection& kept = ed.iso.IsoKept[size_t(f)];
        if (Overlap(DrawnArea(kept), changed)) DrawIsoFace(ed, drawing, kept.p, f, kept.selected);
    }
}

}  // namespace

// Does not clear anything: the caller has to blacken the picture and set the clip first, as
// DrawIsoPicture and UpdateIsoView do.
void DrawIsoView(Editor& ed, int tilt, int turn) {
    std::vector<char> selected = SelectedMask(ed);
    IsoDrawing drawing(ed);
    StartKeeping(ed, tilt, turn);
    for (int f = ed.model.FaceCount + 1; f <= ed.iso.IsoKeptFaces; ++f) ed.iso.IsoKept[size_t(f)].drawn = false;
    ed.iso.IsoKeptFaces = ed.model.FaceCount;
    for (int f = 1; f <= ed.model.FaceCount; ++f) {
        KeepFace(ed, f, tilt, turn, selected[f] != 0);
        const IsoProjection& kept = ed.iso.IsoKept[size_t(f)];
        if (kept.drawn) DrawIsoFace(ed, drawing, kept.p, f, kept.selected);
    }
}

void DrawIsoPicture(Editor& ed, const PixelRect& picture, bool onlyMoved) {
    // All three must hold for a partial repaint. After a pan, for example, the settings differ
    // from those kept, and the picture is drawn whole even if onlyMoved is set.
    const bool kept = onlyMoved && ed.iso.IsoPictureKept && CurrentSettings(ed, ed.iso.IsoTilt, ed.iso.IsoTurn) == ed.iso.IsoKeptFor;
    if (kept) {
        RepaintMovedFaces(ed, picture);
    } else {
        toolkit::FillRect(ed, picture.x1, picture.y1, picture.x2, picture.y2, 0);
        DrawIsoView(ed, ed.iso.IsoTilt, ed.iso.IsoTurn);
    }
    ed.iso.IsoPictureKept = true;
}

void UpdateIsoView(Editor& ed) {
    if (!ed.settings.IsoShown()) {
        // The list of moved faces counts for one pass only, so each way out of this function drops
        // it; a stale list would make a later repaint overlook other faces.
        ed.iso.IsoMovedListed = false;
        return;
    }
    if (ed.settings.AutoRotates()) {
        ed.iso.IsoTurn = int16_t((ed.iso.IsoTurn + 1) % 360);
        ed.iso.SetRedrawDue(true);
    }
    const bool onlyMoved = ed.iso.IsoOnlyMoved;
    // Read and cleared before the test for a redraw, so the promise that only corners changed does
    // not carry over to a later pass.
    ed.iso.IsoOnlyMoved = false;
    if (!ed.iso.RedrawDue()) {
        ed.iso.IsoMovedListed = false;
        return;
    }
    // Leaves out the frame's border and its top 16 rows, so clearing the picture does not wipe
    // them.
    int x1 = ed.view.IsoViewLeft + 1, y1 = ed.view.IsoViewTop + 16;
    int x2 = ed.view.IsoViewLeft + ed.view.IsoViewWidth - 1, y2 = ed.view.IsoViewTop + ed.view.IsoViewHeight - 1;
    toolkit::SetClip(ed, x1, y1, x2, y2);
    bool hidden = InsideFrame(ed);
    if (hidden) toolkit::HideMouse(ed);
    DrawIsoPicture(ed, PixelRect{x1, y1, x2, y2}, onlyMoved);
    if (hidden) toolkit::ShowMouse(ed);
    DrawIsoPane(ed, onlyMoved);
    toolkit::ResetClip(ed);
    ed.iso.SetRedrawDue(false);
    ed.iso.IsoMovedListed = false;
}

void HandleIsoViewMouse(Editor& ed) {
    int buttons = ed.MouseButtons;
    if (buttons != platform::kLeftButton && buttons != platform::kRightButton &&
        buttons != (platform::kLeftButton | platform::kRightButton))
        return;
    // The picture in the four-view quadrant turns the same eye.
    if (!InsideIsoPane(ed) &&
        (ed.MouseY < ed.view.IsoViewTop + 16 || ed.MouseY > ed.view.IsoViewTop + ed.view.IsoViewHeight ||
         ed.MouseX < ed.view.IsoViewLeft || ed.MouseX > ed.view.IsoViewLeft + ed.view.IsoViewWidth))
        return;
    int lastX = ed.MouseX, lastY = ed.MouseY;
    // Pressing or releasing a button ends this drag. If the new combination is one of the three,
    // the next call starts another with it.
    while (toolkit::HeldPass(ed) && ed.MouseButtons == buttons) {
        if (ed.MouseX != lastX || ed.MouseY != lastY) {
            ApplyDrag(ed, buttons, ed.MouseX - lastX, ed.MouseY - lastY);
            lastX = ed.MouseX;
            lastY = ed.MouseY;
        }
        // Called even when the pointer rests, so that auto-rotation goes on during the drag.
        UpdateIsoView(ed);
    }
}

}  // namespace editor
