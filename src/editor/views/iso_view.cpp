#include "editor/views/iso_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/model/model_data.h"
#include "editor/views/view_drawing.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

namespace editor {

namespace {

int WholeDegrees(int angle) { return ((angle % 360) + 360) % 360; }

// Halves to even, kept within 32 bits. rint gives nearbyint's values
// (it may only raise the inexact flag, which nothing reads) and is worked
// out inline instead of through a call.
int RoundToInt(double v) { return int(std::rint(std::clamp(v, -2147483520.0, 2147483520.0))); }

bool InsideFrame(const Editor& ed) {
    return ed.MouseY >= ed.IsoViewTop && ed.MouseY <= ed.IsoViewTop + ed.IsoViewHeight &&
           ed.MouseX >= ed.IsoViewLeft && ed.MouseX <= ed.IsoViewLeft + ed.IsoViewWidth;
}

void ApplyDrag(Editor& ed, int buttons, int dx, int dy) {
    switch (buttons) {
        case platform::kLeftButton:
            ed.IsoTilt = int16_t(WholeDegrees(ed.IsoTilt - dy));
            ed.IsoTurn = int16_t(WholeDegrees(ed.IsoTurn + dx));
            break;
        case platform::kRightButton:
            ed.IsoPanY = ed.IsoPanY - float(dy) / 5.0f;
            ed.IsoPanX = ed.IsoPanX - float(dx) / 5.0f;
            break;
        case platform::kLeftButton | platform::kRightButton:
            ed.IsoDistance = int16_t(std::clamp(ed.IsoDistance - dy, -32768, -1));
            break;
        default: return;
    }
    ed.IsoRedraw = 1;
}

}  // namespace

void BuildTrigTable(Editor& ed) {
    for (int a = 0; a <= 360; ++a) {
        float angle = float(a) * 3.1415927f / 180.0f;
        ed.TrigTable[a][kTrigSine] = std::sin(double(angle));
        ed.TrigTable[a][kTrigCosine] = std::cos(double(angle));
        ed.TrigTable[a][kTrigTangent] = std::tan(double(angle));
    }
    ed.IsoKept.clear();
    ed.IsoPictureKept = false;
}

void RotatePair(const Editor& ed, double& p, double& q, int angle) {
    const auto& row = ed.TrigTable[angle >= 0 && angle <= 360 ? angle : WholeDegrees(angle)];
    double s = row[kTrigSine], c = row[kTrigCosine];
    double np = c * p - s * q, nq = s * p + c * q;
    p = double(float(np));
    q = double(float(nq));
}

IsoPixel ProjectIsoPoint(const Editor& ed, double x, double y, double z) {
    float d = float(z + ed.IsoDistance);
    if (std::rint(d) == 0.0f) d = d > 0 ? 1.0f : -1.0f;
    double sx = std::rint((x + ed.IsoPanX) * 256.0);
    double sy = std::rint((y + ed.IsoPanY) * 256.0);
    return {RoundToInt(sx / d + ed.IsoCentreX), RoundToInt(sy / d + ed.IsoCentreY)};
}

IsoDrawing::IsoDrawing(Editor& ed)
    : canvas(ed), window(ClipWindow(ed)), mode(ModeValue(ed.IsoMode)), points(ed.IsoPoints == "on") {}

void DrawIsoFace(Editor& ed, IsoDrawing& d, const IsoPixel (&p)[5], int face, bool selected) {
    int k = selected ? kSelectedOutlineColour : kOutlineColour;
    int diagonal = -1;
    switch (d.mode) {
        case 2: diagonal = k - 8; break;
        case 3: diagonal = ed.FaceLayer[face]; break;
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
        int n = c % 4 + 1;
        DrawFaceLine(d.canvas, d.window, whole, p[c].column, p[c].row, p[n].column, p[n].row, k);
    }
    if (d.points)
        for (int c = 1; c <= 4; ++c)
            DrawFaceCornerBox(d.canvas, whole, p[c].column, p[c].row, selected ? kSelectedCornerColour : kCornerColour);
}

namespace {

void ProjectIsoFace(const Editor& ed, const FaceCornerSet& corners, int tilt, int turn, IsoProjection& kept) {
    kept.made = true;
    kept.visible = true;
    for (int c = 1; c <= 4; ++c) kept.from[size_t(c - 1)] = {corners[c].x, corners[c].y, corners[c].z};
    for (int c = 1; c <= 4 && kept.visible; ++c) {
        const CornerRec& corner = corners[c];
        double x = -double(corner.x), y = -double(corner.y), z = -double(corner.z);
        RotatePair(ed, x, z, turn);
        RotatePair(ed, z, y, tilt);
        if (z > -double(ed.IsoDistance)) kept.visible = false;
        else kept.p[c] = ProjectIsoPoint(ed, x, y, z);
    }
}

bool MadeFrom(const IsoProjection& kept, const FaceCornerSet& corners) {
    for (int c = 1; c <= 4; ++c) {
        const std::array<int16_t, 3>& from = kept.from[size_t(c - 1)];
        if (from[0] != corners[c].x || from[1] != corners[c].y || from[2] != corners[c].z) return false;
    }
    return kept.made;
}

IsoViewSettings CurrentSettings(const Editor& ed, int tilt, int turn) {
    IsoViewSettings s;
    s.tilt = tilt;
    s.turn = turn;
    s.distance = ed.IsoDistance;
    s.centreX = ed.IsoCentreX;
    s.centreY = ed.IsoCentreY;
    s.panX = ed.IsoPanX;
    s.panY = ed.IsoPanY;
    s.mode = ModeValue(ed.IsoMode);
    s.hide = ed.HideDisabledLayers;
    s.left = ed.IsoViewLeft;
    s.top = ed.IsoViewTop;
    s.width = ed.IsoViewWidth;
    s.height = ed.IsoViewHeight;
    s.points = ed.IsoPoints == "on";
    return s;
}

// The kept projection of face f, made again if its corners changed, and
// how this picture draws it. Its corner boxes reach from one pixel before
// to two after a corner; its lines stay between the corners.
IsoProjection& KeepFace(Editor& ed, int f, int tilt, int turn, bool selected) {
    IsoProjection& kept = ed.IsoKept[size_t(f)];
    if (!MadeFrom(kept, ed.FaceCorners[f])) ProjectIsoFace(ed, ed.FaceCorners[f], tilt, turn, kept);
    kept.drawn = kept.visible && (FaceShown(ed, f) || ed.HideDisabledLayers == -1);
    kept.selected = selected;
    kept.layer = ed.FaceLayer[f];
    if (kept.drawn) {
        kept.x1 = std::min({kept.p[1].column, kept.p[2].column, kept.p[3].column, kept.p[4].column}) - 1;
        kept.y1 = std::min({kept.p[1].row, kept.p[2].row, kept.p[3].row, kept.p[4].row}) - 1;
        kept.x2 = std::max({kept.p[1].column, kept.p[2].column, kept.p[3].column, kept.p[4].column}) + 2;
        kept.y2 = std::max({kept.p[1].row, kept.p[2].row, kept.p[3].row, kept.p[4].row}) + 2;
    }
    return kept;
}

PixelRect DrawnArea(const IsoProjection& kept) {
    return kept.drawn ? PixelRect{kept.x1, kept.y1, kept.x2, kept.y2} : PixelRect{};
}

void StartKeeping(Editor& ed, int tilt, int turn) {
    const IsoViewSettings view = CurrentSettings(ed, tilt, turn);
    if (!(view == ed.IsoKeptFor)) {
        ed.IsoKept.clear();
        ed.IsoKeptFor = view;
    }
    const size_t faces = size_t(std::max<int>(ed.FaceCount, ed.IsoKeptFaces)) + 1;
    if (ed.IsoKept.size() < faces) ed.IsoKept.resize(faces);
}

// The picture where faces moved since the last one, which the screen still
// shows: what each moved face covered before and covers now is cleared and
// drawn again from every face that reaches it, in their order, with lines
// cut to the whole picture as always. Elsewhere nothing changed.
void RepaintMovedFaces(Editor& ed, const PixelRect& picture) {
    std::vector<char> selected = SelectedMask(ed);
    StartKeeping(ed, ed.IsoTilt, ed.IsoTurn);
    PixelRect changed;
    for (int f = 1; f <= ed.FaceCount; ++f) {
        const IsoProjection before = ed.IsoKept[size_t(f)];
        const IsoProjection& now = KeepFace(ed, f, ed.IsoTilt, ed.IsoTurn, selected[f] != 0);
        const bool same = now.drawn == before.drawn && now.selected == before.selected && now.layer == before.layer &&
                          std::equal(now.p + 1, now.p + 5, before.p + 1, [](const IsoPixel& a, const IsoPixel& b) {
                              return a.column == b.column && a.row == b.row;
                          });
        if (!same) changed = Union(changed, Union(DrawnArea(before), DrawnArea(now)));
    }
    for (int f = ed.FaceCount + 1; f <= ed.IsoKeptFaces; ++f) {
        changed = Union(changed, DrawnArea(ed.IsoKept[size_t(f)]));
        ed.IsoKept[size_t(f)].drawn = false;
    }
    ed.IsoKeptFaces = ed.FaceCount;
    changed = Intersection(changed, picture);
    if (changed.Empty()) return;
    toolkit::SetClip(ed, changed.x1, changed.y1, changed.x2, changed.y2);
    toolkit::FillRect(ed, changed.x1, changed.y1, changed.x2, changed.y2, 0);
    IsoDrawing drawing(ed);
    drawing.window = picture;
    for (int f = 1; f <= ed.FaceCount; ++f) {
        const IsoProjection& kept = ed.IsoKept[size_t(f)];
        if (Overlap(DrawnArea(kept), changed)) DrawIsoFace(ed, drawing, kept.p, f, kept.selected);
    }
}

}  // namespace

void DrawIsoView(Editor& ed, int tilt, int turn) {
    std::vector<char> selected = SelectedMask(ed);
    IsoDrawing drawing(ed);
    StartKeeping(ed, tilt, turn);
    for (int f = ed.FaceCount + 1; f <= ed.IsoKeptFaces; ++f) ed.IsoKept[size_t(f)].drawn = false;
    ed.IsoKeptFaces = ed.FaceCount;
    for (int f = 1; f <= ed.FaceCount; ++f) {
        const IsoProjection& kept = KeepFace(ed, f, tilt, turn, selected[f] != 0);
        if (kept.drawn) DrawIsoFace(ed, drawing, kept.p, f, kept.selected);
    }
}

void UpdateIsoView(Editor& ed) {
    if (ed.IsoVisible == -1) return;
    if (ed.IsoAutoRotate == 1) {
        ed.IsoTurn = int16_t((ed.IsoTurn + 1) % 360);
        ed.IsoRedraw = 1;
    }
    const bool onlyMoved = ed.IsoOnlyMoved;
    ed.IsoOnlyMoved = false;
    if (ed.IsoRedraw != 1) return;
    int x1 = ed.IsoViewLeft + 1, y1 = ed.IsoViewTop + 16;
    int x2 = ed.IsoViewLeft + ed.IsoViewWidth - 1, y2 = ed.IsoViewTop + ed.IsoViewHeight - 1;
    toolkit::SetClip(ed, x1, y1, x2, y2);
    bool hidden = InsideFrame(ed);
    if (hidden) toolkit::HideMouse(ed);
    const bool kept = onlyMoved && ed.IsoPictureKept && CurrentSettings(ed, ed.IsoTilt, ed.IsoTurn) == ed.IsoKeptFor;
    if (kept) {
        RepaintMovedFaces(ed, PixelRect{x1, y1, x2, y2});
    } else {
        toolkit::FillRect(ed, x1, y1, x2, y2, 0);
        DrawIsoView(ed, ed.IsoTilt, ed.IsoTurn);
    }
    ed.IsoPictureKept = true;
    if (hidden) toolkit::ShowMouse(ed);
    toolkit::ResetClip(ed);
    ed.IsoRedraw = -1;
}

void HandleIsoViewMouse(Editor& ed) {
    int buttons = ed.MouseButtons;
    if (buttons != platform::kLeftButton && buttons != platform::kRightButton &&
        buttons != (platform::kLeftButton | platform::kRightButton))
        return;
    if (ed.MouseY < ed.IsoViewTop + 16 || ed.MouseY > ed.IsoViewTop + ed.IsoViewHeight ||
        ed.MouseX < ed.IsoViewLeft || ed.MouseX > ed.IsoViewLeft + ed.IsoViewWidth)
        return;
    int lastX = ed.MouseX, lastY = ed.MouseY;
    while (ed.MouseButtons == buttons) {
        ed.machine.Tick();
        toolkit::ReadMouse(ed);
        if (ed.MouseButtons != buttons) break;
        if (ed.MouseX != lastX || ed.MouseY != lastY) {
            ApplyDrag(ed, buttons, ed.MouseX - lastX, ed.MouseY - lastY);
            lastX = ed.MouseX;
            lastY = ed.MouseY;
        }
        UpdateIsoView(ed);
    }
}

}  // namespace editor
