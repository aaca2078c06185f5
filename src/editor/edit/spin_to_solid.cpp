/*
 * Sweeps the selected faces around the origin in the plane of the editing view and appends the
 * result to the model, either as walls joining successive positions or as separate turned copies.
 * SpinToSolid runs the options dialog and, unless it was cancelled, SweepSelection, which reads
 * the interval and the options straight from the dialog's field and menu records. Room for the new
 * faces is secured before the first is appended. Repeated faces and then collapsed ones are
 * removed if the options ask for it; that renumbers faces, so the selection is emptied at the end.
 */
#include "editor/edit/spin_to_solid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fast_float/fast_float.h>

#include "editor/help/help_viewer.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "editor/screen/message_box.h"
#include "editor/screen/redraw.h"
#include "editor/edit/edit_operations.h"
#include "editor/edit/spin_slots.h"
#include "editor/views/view_axes.h"
#include "toolkit/buttons.h"
#include "toolkit/graphics.h"
#include "toolkit/menus.h"
#include "toolkit/modal_loop.h"
#include "toolkit/mouse.h"
#include "toolkit/text_field.h"
#include "toolkit/widgets.h"

namespace editor {

namespace {

// An option is on while its item stands in the menu's text with the leading dot. OptionOn searches
// for the strings below, so they have to match these items letter for letter. The separator counts
// as an item, which makes Help number 5.
constexpr char kSpinOptions[] = ".Perform clone kill|.Perform L/P kill|.Create surface|-|Help on this operation|";
constexpr int kHelpItem = 5;
constexpr char kCancelled = char(1);
constexpr char kCloneKill[] = ".Perform clone kill";
constexpr char kLinePointKill[] = ".Perform L/P kill";
constexpr char kCreateSurface[] = ".Create surface";

bool OptionOn(const Editor& ed, const char* option) {
    return ed.Menus[kSpinOptionsMenu].items.Str().find(option) != std::string::npos;
}

// Values out of range are pinned to the limit, not refused: 40000 becomes 32767. Halves go to the
// even neighbour, 2.5 to 2.
int16_t RoundCoordinate(double v) { return int16_t(std::clamp(std::nearbyint(v), -32768.0, 32767.0)); }

// The leading decimal number of the text, 0 when it holds none.
double NumericValue(const std::string& text) {
    std::string t = toolkit::Trim(text);
    const char* first = t.data();
    if (!t.empty() && t[0] == '+') ++first;
    double v = 0;
    // As std::from_chars, which not every standard library has for reals.
    auto [end, error] = fast_float::from_chars(first, t.data() + t.size(), v);
    // Trailing text is ignored, so 12abc gives 12. The parser also accepts words for infinity and
    // NaN; these count as 0.
    return error != std::errc() || !std::isfinite(v) ? 0.0 : v;
}

// A single-precision number as decimal text: up to seven significant
// digits, no exponent, no trailing zeros.
std::string DecimalText(float value) {
    double v = double(value);
    // The digits before the point: 51.42857 has 2, which leaves 5 decimals. Anything below 1
    // counts as one digit, which also keeps 0 out of the logarithm.
    int before = std::fabs(v) < 1.0 ? 1 : int(std::floor(std::log10(std::fabs(v)))) + 1;
    int decimals = std::clamp(7 - before, 0, 7);
    std::string text(64, '\0');
    text.resize(size_t(std::snprintf(text.data(), text.size(), "%.*f", decimals, std::clamp(v, -1e30, 1e30))));
    // Zeros are stripped just when there is a point: 45.00000 becomes 45, while 1000000, printed
    // without decimals, keeps its zeros.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// The clamp keeps the conversion to int in range. The interval field alone is read, in whole
// degrees: asking for 7 intervals puts 51.42857 in it, and the sweep then steps by 51.
int RoundedInterval(const Editor& ed) { return int(std::nearbyint(std::clamp(NumericValue(ed.TextFields[kIntervalField].text.Str()), -1e6, 1e6))); }

void BuildSpinDialog(Editor& ed) {
    toolkit::HideMouse(ed);
    int16_t top = 0, left = 0;
    toolkit::DrawWindow(ed, top, left, 87, 245, "Spin To Solid", 1, 1, -1);
    CentreBox(87, 245, top, left);
    auto place = [&](int labelIndex, int fieldIndex, int row, const char* text) {
        toolkit::LabelRec& label = ed.Labels[labelIndex];
        label.top = int16_t(row);
        label.left = int16_t(left + 1);
        label.width = 200;
        label.text.Set(text);
        toolkit::TextFieldRec& field = ed.TextFields[fieldIndex];
        field.top = int16_t(row);
        field.left = int16_t(left + 1 + 200 + 1);
        field.width = 40;
        toolkit::DrawLabel(ed, labelIndex);
        toolkit::DrawTextField(ed, fieldIndex);
    };
    place(kIntervalLabel, kIntervalField, top + 15, "Interval (in Degrees):");
    place(kIntervalCountLabel, kIntervalCountField, top + 15 + 17, "Number of Intervals:");
    toolkit::MenuRec& menu = ed.Menus[kSpinOptionsMenu];
    menu.top = top;
    menu.left = left;
    menu.title.Set("Options");
    // Puts the dot on all three options, so they are on when the dialog opens.
    menu.items.Set(kSpinOptions);
    toolkit::DrawMenuTitle(ed, kSpinOptionsMenu);
    toolkit::ButtonRec& cancel = ed.Buttons[kSpinCancelButton];
    toolkit::ButtonRec& apply = ed.Buttons[kSpinApplyButton];
    cancel.caption.Set("Cancel");
    apply.caption.Set("Apply");
    cancel.top = apply.top = int16_t(top + 87 - 33);
    cancel.left = int16_t(left + 245 - cancel.width - 5);
    apply.left = int16_t(cancel.left - apply.width - 2);
    cancel.down = apply.down = 0;
    toolkit::DrawButton(ed, kSpinCancelButton);
    toolkit::DrawButton(ed, kSpinApplyButton);
    toolkit::ShowMouse(ed);
}

// At once: the sweep's progress, or the repainted screen, comes next.
void CloseSpinDialog(Editor& ed) {
    ed.view.Redraw.ScreenFrame = true;
    DrawRequested(ed);
}

using Point = std::array<float, 3>;  // x, y, z
using Ring = std::array<Point, 5>;   // corners 1..4

// The corner turned about the axis of the editing view: (H, V) rotate, the
// depth stays; the result is in x, y, z order again.
Point RotatedCorner(const Editor& ed, const CornerRec& c, int angle) {
    // The result stays unrounded until a face is appended. The switch below undoes the choice of
    // axes: in the side view h is z and v is y, in the top view h is x and v is z.
    float h = CornerH(ed, c), v = CornerV(ed, c), qh = 0, qv = 0;
    RotateAboutPoint(ed, 0, 0, h, v, float(angle), qh, qv);
    switch (ed.settings.EditView) {
        case ViewDirection::Side: return {float(c.x), qv, qh};
        case ViewDirection::Top: return {qh, float(c.y), qv};
        default: return {qh, qv, float(c.z)};
    }
}

Ring RotatedFace(const Editor& ed, int face, int angle) {
    Ring ring{};
    // Turned from the model's own corners at each angle, not from the previous ring, so errors do
    // not build up along the sweep.
    for (size_t k = 1; k <= 4; ++k) ring[k] = RotatedCorner(ed, ed.model.FaceCorners[face][k], angle);
    return ring;
}

CornerRec Rounded(const Point& p) { return {RoundCoordinate(p[0]), RoundCoordinate(p[1]), RoundCoordinate(p[2]), 0}; }

void AppendRoundedFace(Editor& ed, int layer, const Point& a, const Point& b, const Point& c, const Point& d) {
    int f = AppendFace(ed, layer);
    auto& corners = ed.model.FaceCorners[f];
    corners[1] = Rounded(a);
    corners[2] = Rounded(b);
    corners[3] = Rounded(c);
    corners[4] = Rounded(d);
}

bool SameCorner(const CornerRec& a, const CornerRec& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The face's distinct corners, sorted: equal for exactly the faces that
// are clones of one another.
using CornerSetKey = std::array<uint64_t, 4>;
CornerSetKey CornerSet(const Editor& ed, int face) {
    CornerSetKey key{};
    for (size_t k = 1; k <= 4; ++k) {
        const CornerRec& c = ed.model.FaceCorners[face][k];
        // The casts to uint16_t keep a negative coordinate out of its neighbours' bits: -1 fills
        // just its own 16 with 0xFFFF.
        key[k - 1] = uint64_t(uint16_t(c.x)) << 32 | uint64_t(uint16_t(c.y)) << 16 | uint64_t(uint16_t(c.z));
    }
    // std::unique drops adjacent repeats, so it needs the sort, which also makes corners A B C D
    // and C D A B give one key.
    std::sort(key.begin(), key.end());
    auto end = std::unique(key.begin(), key.end());
    // The freed places get all ones, which no packed corner can equal, as it uses 48 bits.
    // Leftovers there would make equal sets differ.
    std::fill(end, key.end(), ~uint64_t(0));
    return key;
}

// Shows the progress when the bar's percentage moved, without waiting for
// the next tick, so that a long sweep is seen advancing.
struct Progress {
    Editor& ed;
    int percent = 0;
    void Step(int amount) {
        toolkit::ProgressBarRec& bar = ed.ProgressBars[kProgressBar];
        bar.value = int16_t(std::min(32767, bar.value + amount));
        toolkit::HideMouse(ed);
        toolkit::DrawProgressBar(ed, kProgressBar, true);
        toolkit::ShowMouse(ed);
        int now = bar.maximum > 0 ? bar.value * 100 / bar.maximum : 0;
        if (now != percent) {
            percent = now;
            ed.machine.Present();
        }
    }
};

void DrawProgressWindow(Editor& ed, int32_t maximum) {
    DimScreen(ed);
    toolkit::HideMouse(ed);
    int16_t top = 0, left = 0;
    toolkit::DrawWindow(ed, top, left, 50, 250, "Spin To Solid", 1, 0, -1);
    CentreBox(50, 250, top, left);
    toolkit::ProgressBarRec& bar = ed.ProgressBars[kProgressBar];
    bar.top = int16_t(top + 50 - 34);
    bar.left = int16_t(left + 1);
    bar.width = 246;
    bar.value = 0;
    bar.maximum = int16_t(maximum);
    toolkit::DrawProgressBar(ed, kProgressBar, false);
    toolkit::LabelRec& label = ed.Labels[kProgressLabel];
    label.top = top;
    label.left = left;
    label.width = 200;
    label.text.Set("Progress:");
    toolkit::DrawLabel(ed, kProgressLabel);
    toolkit::ShowMouse(ed);
    ed.machine.Present();
}

}  // namespace

void RotateAboutPoint(const Editor& ed, float cx, float cy, float px, float py, float angle, float& qx, float& qy) {
    // The table is indexed by whole degrees, so the angle is rounded first. Then -90 becomes 270
    // and 450 becomes 90, while 360 keeps its own entry.
    int a = int(std::nearbyint(std::clamp(angle, -1.0e6f, 1.0e6f)));
    if (a < 0 || a > 360) a = ((a % 360) + 360) % 360;
    double s = ed.iso.TrigTable[a][kTrigSine], c = ed.iso.TrigTable[a][kTrigCosine];
    // Turning (1, 0) by 90 degrees about (0, 0) gives (0, 1): positive angles lead from the first
    // axis towards the second.
    double dx = double(px) - double(cx), dy = double(py) - double(cy);
    qx = float(dx * c - dy * s + double(cx));
    qy = float(dx * s + dy * c + double(cy));
}

// Removes repeated faces among the numbers from s up, leaving one of each group with the same
// corner set. Faces below s are neither compared nor moved, which the sweep relies on.
void CloneKill(Editor& ed, int s) {
    ed.iso.SetRedrawDue(true);
    s = std::max(s, 1);
    if (s > ed.model.FaceCount) return;
    // Faces s..FaceCount grouped by their corner sets; each group keeps its
    // slots in order, so the scan for the next clone skips every face that
    // is none, and the removals happen in the order a pairwise scan would
    // make them.
    std::map<CornerSetKey, int> groupOf;
    std::vector<int> group(size_t(ed.model.FaceCount) + 1, -1);
    std::vector<std::set<int>> slots;
    for (int f = s; f <= ed.model.FaceCount; ++f) {
        auto [it, added] = groupOf.try_emplace(CornerSet(ed, f), int(slots.size()));
        if (added) slots.emplace_back();
        group[f] = it->second;
        slots[it->second].insert(f);
    }
    // Keeps group and slots in step with RemoveFace, which fills the gap with the last face. With
    // 10 faces, removing 4 makes the old face 10 the new 4, so its group trades slot 10 for slot
    // 4. This is done before the call, while FaceCount still includes the last face.
    auto remove = [&](int j) {
        int last = ed.model.FaceCount;
        int gj = group[j], gl = group[last];
        slots[gj].erase(j);
        slots[gl].erase(last);
        if (j != last) slots[gl].insert(j);
        std::swap(group[j], group[last]);
        RemoveFace(ed, j);
    };
    int i = s - 1;
    do {
        ++i;
        if (i > ed.model.FaceCount) break;
        // Slot i keeps a face of this group even when it is the last slot
        // and a removal swaps a clone into it.
        std::set<int>& clones = slots[group[i]];
        // j is not advanced after a removal, since the face moved into that slot may be another
        // clone. Slots from s to i - 1 already hold the sole face of their groups, so the clones
        // found lie after i.
        for (int j = s;;) {
            auto it = clones.lower_bound(j);
            if (it != clones.end() && *it == i) ++it;
            if (it == clones.end()) break;
            j = *it;
            remove(j);
        }
    } while (i < ed.model.FaceCount);
}

// Goes over the whole model, not just the swept faces: the first pass marks collapsed faces with
// layer -1, the second removes what carries that mark.
void LinePointKill(Editor& ed) {
    ed.iso.SetRedrawDue(true);
    for (int p = 1; p <= ed.model.FaceCount; ++p) {
        const auto& c = ed.model.FaceCorners[p];
        int distinct = 4;
        // A corner equal to a later one lowers the count once. A B A B gives 2, a line, and is
        // marked; A A B C gives 3, a triangle, and stays.
        for (size_t q = 1; q <= 4; ++q)
            for (size_t r = q + 1; r <= 4; ++r)
                if (SameCorner(c[q], c[r])) {
                    --distinct;
                    break;
                }
        if (distinct <= 2) ed.model.FaceLayer[p] = -1;
    }
    // p stays where it is after a removal, because another face may now have that number and has
    // yet to be looked at.
    for (int p = 1; p <= ed.model.FaceCount;) {
        if (ed.model.FaceLayer[p] == -1)
            RemoveFace(ed, p);
        else
            ++p;
    }
}

// Counts the positions 0, interval, 2 * interval and so on up to 360. At 45 degrees there are 9,
// so one face makes 36 walls with a surface or 9 copies without. The formula has to follow the
// loops of SweepSelection, which reserves room by it.
int32_t SpinFacesAdded(int interval, int selected, bool surface) {
    int32_t steps = 360 / std::max(interval, 1) + 1;
    return (surface ? 4 : 1) * steps * int32_t(selected);
}

// Rewrites the edited field as a plain number from 1 to 360 and sets the other to 360 divided by
// it: 8 in one gives 45 in the other.
void BalanceSpinFields(Editor& ed, int field, int other) {
    toolkit::FixedText<20>& text = ed.TextFields[field].text;
    text.Set(DecimalText(float(NumericValue(text.Str()))));
    std::string t = text.Trimmed();
    size_t point = t.find('.');
    float value = 0;
    // More than three characters before the point, or in a text without one, count as too large:
    // 1000 becomes 360.
    if ((point != std::string::npos && point + 1 > 4) || (point == std::string::npos && t.size() > 3)) {
        value = 360;
        text.Set("360");
    } else {
        value = float(NumericValue(t));
    }
    // The lower limit also keeps the division below from meeting 0.
    if (value < 1) {
        value = 1;
        text.Set("1");
    } else if (value > 360) {
        value = 360;
        text.Set("360");
    }
    ed.TextFields[other].text.Set(DecimalText(360.0f / value));
    toolkit::HideMouse(ed);
    toolkit::DrawTextField(ed, kIntervalField);
    toolkit::DrawTextField(ed, kIntervalCountField);
    toolkit::ShowMouse(ed);
}

void SpinOptionsDialog(Editor& ed) {
    DimScreen(ed);
    BuildSpinDialog(ed);
    for (toolkit::ModalLoop loop(ed);; loop.Next()) {
        toolkit::PollButton(ed, kSpinCancelButton);
        if (ed.WidgetResult != 0 || loop.Cancelled()) {
            CloseSpinDialog(ed);
            ed.spin.SpinDialogResult = std::string(1, kCancelled);
            RepaintMainScreen(ed);
            return;
        }
        toolkit::PollButton(ed, kSpinApplyButton);
        if (ed.WidgetResult != 0 || loop.Entered()) {
            // The field may hold 360, but a sweep needs 1 to 359; with anything else the dialog
            // stays open.
            int v = RoundedInterval(ed);
            if (v > 0 && v < 360) {
                CloseSpinDialog(ed);
                return;
            }
        }
        toolkit::EditTextField(ed, kIntervalField);
        if (ed.WidgetResult > 0) BalanceSpinFields(ed, kIntervalField, kIntervalCountField);
        toolkit::EditTextField(ed, kIntervalCountField);
        if (ed.WidgetResult > 0) BalanceSpinFields(ed, kIntervalCountField, kIntervalField);
        toolkit::PollMenu(ed, kSpinOptionsMenu);
        if (ed.WidgetResult == kHelpItem) {
            ShowHelp(ed, "Ext_SpinToSolid");
            BuildSpinDialog(ed);
        }
    }
}

void SpinToSolid(Editor& ed) {
    if (ed.model.SelectionCount == 0) {
        RequireSelection(ed);
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        return;
    }
    // The mark of an earlier cancel would otherwise still be there and stop this run.
    ed.spin.SpinDialogResult.clear();
    SpinOptionsDialog(ed);
    if (ed.spin.SpinDialogResult == std::string(1, kCancelled)) {
        RequestEditView(ed, ViewPaint::Fresh);
        ed.view.Redraw.ScreenFrame = ed.view.Redraw.TitleBar = true;
        return;
    }
    SweepSelection(ed);
}

void SweepSelection(Editor& ed) {
    ed.model.SetModified(true);
    toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
    // A step of at least 1 keeps the loops below advancing.
    ed.spin.SpinInterval = int16_t(std::clamp(RoundedInterval(ed), 1, 359));
    bool surface = OptionOn(ed, kCreateSurface);
    int n = ed.model.SelectionCount;
    // The exact count of what the sweep appends, so FaceCount never passes
    // FaceLimit.
    int32_t added = SpinFacesAdded(ed.spin.SpinInterval, n, surface);
    if (EnsureRoomForFaces(ed, added) != 0) {
        toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
        return;
    }
    DrawProgressWindow(ed, added);
    // Selection entries beyond the model name no face to sweep.
    const int faces = ed.model.FaceCount;
    Progress progress{ed};
    int step = ed.spin.SpinInterval;
    if (surface) {
        for (int r = 1; r <= n; ++r) {
            int face = ed.model.SelectedFaces[r];
            // The limit is the count from before the sweep; against the growing FaceCount a stale
            // entry could come to name a newly appended face.
            if (face < 1 || face > faces) continue;
            // Clone kill is held to the walls of this one face. Slots below first stay put, so the
            // numbers in later selection entries remain valid.
            int first = ed.model.FaceCount + 1;
            int layer = ed.model.FaceLayer[face];
            Ring previous = RotatedFace(ed, face, 0);
            // At 0 degrees both rings are the same, so the first four walls collapse to lines,
            // which LinePointKill removes if it is on. The sweep comes full circle when step
            // divides 360; with 50 the last position is 350.
            for (int u = 0; u <= 360; u += step) {
                progress.Step(4);
                Ring current = RotatedFace(ed, face, u);
                AppendRoundedFace(ed, layer, previous[1], previous[2], current[2], current[1]);
                AppendRoundedFace(ed, layer, previous[2], previous[3], current[3], current[2]);
                AppendRoundedFace(ed, layer, previous[3], previous[4], current[4], current[3]);
                AppendRoundedFace(ed, layer, previous[4], previous[1], current[1], current[4]);
                // The next walls start from the very points these ended on, so both round to the
                // same corners and meet without a gap.
                previous = current;
            }
            if (OptionOn(ed, kCloneKill)) CloneKill(ed, first);
        }
    } else {
        // All the copies are compared, so a closed ring keeps no second
        // copy at 360 degrees.
        int first = ed.model.FaceCount + 1;
        for (int u = 0; u <= 360; u += step) {
            for (int r = 1; r <= n; ++r) {
                int face = ed.model.SelectedFaces[r];
                if (face < 1 || face > faces) continue;
                Ring copy = RotatedFace(ed, face, u);
                AppendRoundedFace(ed, ed.model.FaceLayer[face], copy[1], copy[2], copy[3], copy[4]);
            }
        }
        if (OptionOn(ed, kCloneKill)) CloneKill(ed, first);
    }
    // Comes after the loops because it can renumber faces anywhere in the model, including those
    // the selection names.
    if (OptionOn(ed, kLinePointKill)) LinePointKill(ed);
    // The old entries may by now name other faces.
    ed.model.SelectionCount = 0;
    RequestEditView(ed, ViewPaint::Fresh);
    ed.view.Redraw.ScreenFrame = ed.view.Redraw.TitleBar = true;
    toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
}

}  // namespace editor
