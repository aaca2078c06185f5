// The isometric view's state and the table of sines and cosines that every
// rotation in the editor reads.
#pragma once

#include "platform/int_index.h"
#include <array>
#include <cstdint>
#include <vector>

namespace editor {

constexpr int kTrigSine = 1, kTrigCosine = 2, kTrigTangent = 3;

// A projected corner. Corners far outside the picture keep their place in
// 32 bits; lines to them are clipped to the picture.
struct IsoPixel {
    int column = 0, row = 0;
};

// What a face's projection and its picture depend on besides its corners
// and its look.
struct IsoViewSettings {
    int tilt = 0, turn = 0, distance = 0, centreX = 0, centreY = 0;
    float panX = 0, panY = 0;
    int mode = 0, hide = 0, left = 0, top = 0, width = 0, height = 0;
    bool points = false;
    bool operator==(const IsoViewSettings&) const = default;
};

// A face as the view last projected it, from these corners (x, y, z of
// corners 1..4); whether it lies before the eye, and then its corners on
// the screen. Then how the last picture drew it: at all, selected, its
// layer, and the pixels it can have touched (x1, y1) .. (x2, y2).
struct IsoProjection {
    bool made = false;
    bool visible = false;
    std::array<std::array<int16_t, 3>, 4> from{};
    IsoPixel p[5];
    bool drawn = false, selected = false;
    int16_t layer = 0;
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};

// What the eye alone makes of a face, before the picture's centre is
// added: whether it lies before the eye, and each corner's column and
// row relative to the centre, from these corners. The isometric view and
// the four-view quadrant share one eye.
struct IsoEyeProjection {
    bool made = false;
    bool visible = false;
    std::array<std::array<int16_t, 3>, 4> from{};
    std::array<double, 4> column{}, row{};
};

// What an eye's projection depends on besides the corners.
struct IsoEyeSettings {
    int tilt = 0, turn = 0, distance = 0;
    float panX = 0, panY = 0;
    bool operator==(const IsoEyeSettings&) const = default;
};

struct IsoState {
    // Rows 0..360, one per whole degree; columns 1 sine, 2 cosine, 3 tangent.
    platform::IntArray<platform::IntArray<double, 4>, 361> TrigTable{};

    int16_t IsoCentreX = 112, IsoCentreY = 126;
    int16_t IsoTilt = 0, IsoTurn = 0;
    int16_t IsoDistance = -45;  // never above -1
    float IsoPanX = 0, IsoPanY = 0;
    // 1 = redraw on the next pass, -1 = up to date.
    int16_t IsoRedraw = 1;
    bool RedrawDue() const { return IsoRedraw == 1; }
    void SetRedrawDue(bool due) { IsoRedraw = due ? 1 : -1; }
    // Each face's projection is kept until its corners or the view change:
    // a drag moves a few faces and the others need not be turned again.
    std::vector<IsoProjection> IsoKept;  // by face
    IsoViewSettings IsoKeptFor;
    // The screen shows the picture of IsoKept, faces 1..IsoKeptFaces;
    // set by each whole picture.
    bool IsoPictureKept = false;
    int IsoKeptFaces = 0;
    // Set by a drag pass: since the last picture only corners of faces
    // changed, so the next redraw repaints only where they were and went.
    bool IsoOnlyMoved = false;
    // With it a drag may name the faces it moved (IsoMovedListed): no
    // other face changed, so the others need not be looked at.
    bool IsoMovedListed = false;
    std::vector<int16_t> IsoMovedFaces;
    // The same for the picture in the four-view layout's quadrant, which
    // is centred elsewhere and so projected apart.
    std::vector<IsoProjection> IsoPaneKept;
    IsoViewSettings IsoPaneKeptFor;
    bool IsoPanePictureKept = false;
    int IsoPaneKeptFaces = 0;
    // By face, for both pictures: the second one need not turn the faces
    // the first one turned.
    std::vector<IsoEyeProjection> IsoEyeKept;
    IsoEyeSettings IsoEyeKeptFor;
};

}  // namespace editor
