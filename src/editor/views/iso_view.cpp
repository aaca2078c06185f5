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
    if (diagonal >= 0) {
        DrawClippedLine(d.canvas, d.window, p[1].column, p[1].row, p[3].column, p[3].row, diagonal);
        DrawClippedLine(d.canvas, d.window, p[2].column, p[2].row, p[4].column, p[4].row, diagonal);
    }
    for (int c = 1; c <= 4; ++c) {
        int n = c % 4 + 1;
        DrawClippedLine(d.canvas, d.window, p[c].column, p[c].row, p[n].column, p[n].row, k);
    }
    if (d.points)
        for (int c = 1; c <= 4; ++c)
            DrawCornerBox(d.canvas, p[c].column, p[c].row, selected ? kSelectedCornerColour : kCornerColour);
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

}  // namespace

void DrawIsoView(Editor& ed, int tilt, int turn) {
    std::vector<char> selected = SelectedMask(ed);
    IsoDrawing drawing(ed);
    const IsoViewSettings view{tilt, turn, ed.IsoDistance, ed.IsoCentreX, ed.IsoCentreY, ed.IsoPanX, ed.IsoPanY};
    if (!(view == ed.IsoKeptFor)) {
        ed.IsoKept.clear();
        ed.IsoKeptFor = view;
    }
    if (ed.IsoKept.size() <= size_t(ed.FaceCount)) ed.IsoKept.resize(size_t(ed.FaceCount) + 1);
    for (int f = 1; f <= ed.FaceCount; ++f) {
        if (!FaceShown(ed, f) && ed.HideDisabledLayers != -1) continue;
        IsoProjection& kept = ed.IsoKept[size_t(f)];
        if (!MadeFrom(kept, ed.FaceCorners[f])) ProjectIsoFace(ed, ed.FaceCorners[f], tilt, turn, kept);
        if (kept.visible) DrawIsoFace(ed, drawing, kept.p, f, selected[f] != 0);
    }
}

void UpdateIsoView(Editor& ed) {
    if (ed.IsoVisible == -1) return;
    if (ed.IsoAutoRotate == 1) {
        ed.IsoTurn = int16_t((ed.IsoTurn + 1) % 360);
        ed.IsoRedraw = 1;
    }
    if (ed.IsoRedraw != 1) return;
    int x1 = ed.IsoViewLeft + 1, y1 = ed.IsoViewTop + 16;
    int x2 = ed.IsoViewLeft + ed.IsoViewWidth - 1, y2 = ed.IsoViewTop + ed.IsoViewHeight - 1;
    toolkit::SetClip(ed, x1, y1, x2, y2);
    bool hidden = InsideFrame(ed);
    if (hidden) toolkit::HideMouse(ed);
    toolkit::FillRect(ed, x1, y1, x2, y2, 0);
    DrawIsoView(ed, ed.IsoTilt, ed.IsoTurn);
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
