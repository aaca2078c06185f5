/*
 * Writes a closed box straight into the model's face arrays, and works out a starting box to
 * offer. AddBox makes all its checks before its first write, so a refusal leaves the model as it
 * was. Corners are worked in int and narrowed to 16 bits only once they are known to fit.
 */
#include "editor/edit/add_box.h"

#include <algorithm>
#include <array>
#include <utility>

namespace editor {

namespace {

bool InRange(int v) { return v >= -32768 && v <= 32767; }

}  // namespace

AddBoxResult AddBox(Model& model, int layer, const BoxCorners& box) {
    const std::array<int, 3> lo{std::min(box.x0, box.x1), std::min(box.y0, box.y1), std::min(box.z0, box.z1)};
    const std::array<int, 3> hi{std::max(box.x0, box.x1), std::max(box.y0, box.y1), std::max(box.z0, box.z1)};
    for (size_t a = 0; a < 3; ++a)
        if (!InRange(lo[a]) || !InRange(hi[a])) return AddBoxResult::DoesNotFit;
    for (size_t a = 0; a < 3; ++a)
        if (lo[a] == hi[a]) return AddBoxResult::Flat;
    if (int(model.FaceLimit) - model.FaceCount < 6) return AddBoxResult::NoRoom;

    model.SelectionCount = 0;
    for (size_t a = 0; a < 3; ++a) {
        // b and c follow a round x, y, z, so b then c turns about +a: the
        // high side runs that way, the low side back.
        const size_t b = (a + 1) % 3, c = (a + 2) % 3;
        // With a = x, b is y and c is z. The high side takes entries 0, 1, 2, 3 and the low side
        // 0, 3, 2, 1, which makes the two face opposite ways.
        const std::array<std::pair<int, int>, 4> square{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        for (bool high : {false, true}) {
            int f = ++model.FaceCount;
            model.FaceLayer[f] = int16_t(layer);
            model.SelectedFaces[++model.SelectionCount] = int16_t(f);
            for (int k = 1; k <= 4; ++k) {
                auto [sb, sc] = square[size_t(high ? k - 1 : (5 - k) % 4)];
                std::array<int, 3> p{};
                p[a] = high ? hi[a] : lo[a];
                p[b] = sb ? hi[b] : lo[b];
                p[c] = sc ? hi[c] : lo[c];
                model.FaceCorners[f][k] = {int16_t(p[0]), int16_t(p[1]), int16_t(p[2]), 0};
            }
        }
    }
    model.ModelModified = 1;
    return AddBoxResult::Done;
}

BoxCorners DefaultBox(int gridSize, ViewAxes axes, int centreH, int centreV) {
    const int step = std::clamp(gridSize, 1, 32767);
    // The upper bound leaves room for low + step: with step 8, centre 32767 gives 32759 to 32767,
    // while centre 0 gives -4 to 4.
    auto low = [step](int centre) { return std::clamp(centre - step / 2, -32768, 32767 - step); };
    CornerRec from{}, to{};
    const int h = low(centreH), v = low(centreV), d = low(0);
    from.*axes.h = int16_t(h);
    from.*axes.v = int16_t(v);
    from.*axes.depth = int16_t(d);
    to.*axes.h = int16_t(h + step);
    to.*axes.v = int16_t(v + step);
    to.*axes.depth = int16_t(d + step);
    return {from.x, from.y, from.z, to.x, to.y, to.z};
}

}  // namespace editor
