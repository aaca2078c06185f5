#include "renderer/thumbnail.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "model/model_format.h"
#include "platform/host_files.h"
#include "platform/png_file.h"
#include "renderer/depth_sort.h"
#include "renderer/display.h"
#include "renderer/scene.h"
#include "renderer/transform.h"

namespace renderer {

namespace {

// The model is centred and scaled to this radius, and the eye placed so
// that the whole of it lies in front and fits the 200 rows of the frame.
constexpr double kModelRadius = 1000;
// With every corner within about 1000 of the centre, depths run from about -4600 to -2600, so all
// are below zero as drawing needs. The outline reaches at most about 256 * 1000 / sqrt(3600^2 -
// 1000^2) = 74 pixels from the middle, inside the 100 rows on either side.
constexpr int16_t kEyeDistance = 3600;
// The angle of the preview's thirtieth frame: from a little above, turned.
constexpr int16_t kAngle = 30;
// One ramp of the grey palette, nearest faces brightest, none black.
constexpr double kShadeSpan = 24;
constexpr int16_t kShadeBrightness = 38;
// Frame pixels are 1.2 times taller than wide, as the preview shows them.
constexpr double kPixelHeight = 1.2;
constexpr double kMargin = 1.08;
constexpr int kSamples = 4;  // per output pixel and direction

// A name from the command line may hold line ends: the report stays one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string ModelProblem(int16_t result) {
    switch (result) {
        case editor::kModelFileVersion2: return "is of version 2, which this version cannot read";
        case editor::kModelFileTooManyFaces: return "has more faces than a model holds";
        default: return "is damaged or is no model file";
    }
}

// The faces as LoadFile stores them (y negated), about their centre and
// scaled to kModelRadius; every layer, whatever its enabled flag. False when
// every corner is the same point.
bool LoadScaled(Renderer& r, const editor::Model& model) {
    const size_t n = size_t(model.FaceCount);
    double low[3] = {1e9, 1e9, 1e9}, high[3] = {-1e9, -1e9, -1e9};
    for (size_t f = 1; f <= n; ++f)
        for (size_t c = 1; c <= 4; ++c) {
            const editor::CornerRec& k = model.FaceCorners[f][c];
            const double p[3] = {double(k.x), -double(k.y), double(k.z)};
            for (int a = 0; a < 3; ++a) low[a] = std::min(low[a], p[a]), high[a] = std::max(high[a], p[a]);
        }
    const double centre[3] = {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
    double radius = 0;
    for (size_t f = 1; f <= n; ++f)
        for (size_t c = 1; c <= 4; ++c) {
            const editor::CornerRec& k = model.FaceCorners[f][c];
            const double dx = k.x - centre[0], dy = -k.y - centre[1], dz = k.z - centre[2];
            radius = std::max(radius, std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    if (radius == 0) return false;
    const double scale = kModelRadius / radius;
    auto place = [&](double v, int a) { return int16_t(std::lround((v - centre[a]) * scale)); };
    for (size_t f = 1; f <= n; ++f) {
        for (size_t c = 1; c <= 4; ++c) {
            const editor::CornerRec& k = model.FaceCorners[f][c];
            r.PolygonSet[1][f][c] = RoundPoint{place(k.x, 0), place(-double(k.y), 1), place(k.z, 2)};
        }
        r.PolygonColor[1][f] = model.FaceLayer[f];
    }
    r.NumOfPolys[1] = model.FaceCount;
    return true;
}

// The grey ramp the preview's palette would give: each colour number's own
// low six bits as its intensity.
int GreyOf(uint8_t colour) { return (colour & 63) * 255 / 63; }

// The drawn frame, cut to a square round the picture as it looks on the
// preview's screen and resampled to size x size RGBA; empty when nothing
// was drawn.
std::vector<uint8_t> Resample(const Renderer& r, int size) {
    int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
    static const std::array<uint8_t, kScreenWidth> kBlankRow{};
    for (int y = 0; y < kScreenHeight; ++y) {
        // Most rows of a small picture are empty: passed over at once.
        if (std::memcmp(r.Vaddr + y * kScreenWidth, kBlankRow.data(), kScreenWidth) == 0) continue;
        for (int x = 0; x < kScreenWidth; ++x)
            if (r.Vaddr[y * kScreenWidth + x] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    }
    if (right < 0) return {};
    const double side = std::max(right - left + 1.0, (bottom - top + 1.0) * kPixelHeight) * kMargin;
    const double x0 = (left + right + 1) / 2.0 - side / 2, y0 = (top + bottom + 1) / 2.0 - side / kPixelHeight / 2;
    const double step = side / size / kSamples, rowStep = step / kPixelHeight;
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 0);
    for (int oy = 0; oy < size; ++oy)
        for (int ox = 0; ox < size; ++ox) {
            int covered = 0, grey = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int x = int(std::floor(x0 + ((ox * kSamples + sx) + 0.5) * step));
                    const int y = int(std::floor(y0 + ((oy * kSamples + sy) + 0.5) * rowStep));
                    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) continue;
                    const uint8_t colour = r.Vaddr[y * kScreenWidth + x];
                    if (colour == 0) continue;
                    ++covered;
                    grey += GreyOf(colour);
                }
            if (covered == 0) continue;
            uint8_t* p = &rgba[(size_t(oy) * size_t(size) + size_t(ox)) * 4];
            p[0] = p[1] = p[2] = uint8_t(grey / covered);
            p[3] = uint8_t(covered * 255 / (kSamples * kSamples));
        }
    return rgba;
}

// Runs as a signal handler that may interrupt an allocation or a stdio call, so it uses only write
// and _exit, which are async-signal-safe.
void OutOfTime(int) {
    static const char kReport[] = "zeptfx: the thumbnail took too long\n";
    (void)!::write(2, kReport, sizeof kReport - 1);
    ::_exit(1);
}

}  // namespace

std::unique_ptr<Renderer> MakeThumbnailRenderer(std::string& report) {
    auto r = std::make_unique<Renderer>();
    if (!SetUpVirtual(*r)) {
        report = "zeptfx: not enough memory for the screen buffer";
        return nullptr;
    }
    return r;
}

std::string ThumbnailPng(Renderer& r, std::string_view bytes, const std::string& name, int size,
                         std::string& report) {
    editor::ModelFileContents m;
    if (int16_t result = editor::ParseModelFile(bytes, maxpolys, m); result != editor::kModelFileOk) {
        report = "zeptfx: " + name + " " + ModelProblem(result);
        return {};
    }
    // Arrays just large enough: a thumbnail never adds a face.
    editor::Model model;
    editor::CreateFaceArrays(model, int16_t(m.layers.size() - 1));
    editor::CommitModelFile(model, m);
    return ThumbnailPng(r, model, name, size, report);
}

std::string ThumbnailPng(Renderer& r, const editor::Model& model, const std::string& name, int size,
                         std::string& report) {
    std::vector<uint8_t> rgba;
    if (LoadScaled(r, model)) {
        r.Sensitivity = kShadeSpan / kModelRadius;
        r.Brightness = kShadeBrightness;
        r.Xoff = kScreenWidth / 2;
        r.Yoff = kScreenHeight / 2;
        r.Zoff = -kEyeDistance;
        SetUpPoints(r);
        SelectSet(r, 1);
        Cls(r.Vaddr, 0);
        RotatePoints(r, kAngle, kAngle, kAngle);
        SortPolys(r);
        DrawPoints(r);
        rgba = Resample(r, size);
    }
    if (rgba.empty()) {
        report = "zeptfx: " + name + " has no faces to draw";
        return {};
    }
    std::string png = platform::EncodePngRgba(size, size, rgba);
    if (png.empty()) report = "zeptfx: PNG encoding failed";
    return png;
}

int MakeThumbnail(const std::string& inPath, const std::string& outPath, int size, std::string& report) {
    std::string bytes, error;
    if (!platform::ReadWholeFile(inPath, bytes, error, editor::kLargestModelFile)) {
        report = "zeptfx: cannot read " + inPath + " (" + error + ")";
        return 1;
    }
    std::error_code ec;
    if (std::filesystem::equivalent(inPath, outPath, ec)) {
        report = "zeptfx: cannot write " + outPath + " (it is the model read)";
        return 1;
    }
    auto renderer = MakeThumbnailRenderer(report);
    if (!renderer) return 1;
    const std::string png = ThumbnailPng(*renderer, bytes, inPath, size, report);
    if (png.empty()) return 1;
    if (!platform::ReplaceFile(outPath, png, error)) {
        report = "zeptfx: cannot write " + outPath + " (" + error + ")";
        return 1;
    }
    return 0;
}

int RunThumbnailCommand(const std::string& inPath, const std::string& outPath, const std::string& size) {
    int edge = 0;
    auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), edge);
    // from_chars stops at the first non-digit without an error, so "128px" is caught only by the
    // end test; an empty text or an overflowing number sets ec.
    if (ec != std::errc() || end != size.data() + size.size() || edge < 1 || edge > kLargestThumbnail) {
        std::fprintf(stderr, "zeptfx: the size must be a number of pixels from 1 to %d, not %s\n", kLargestThumbnail,
                     OneLine(size).c_str());
        return 1;
    }
    ::signal(SIGALRM, OutOfTime);
    ::alarm(kThumbnailSeconds);
    std::string report;
    const int status = MakeThumbnail(inPath, outPath, edge, report);
    if (status != 0) std::fprintf(stderr, "%s\n", OneLine(report).c_str());
    return status;
}

}  // namespace renderer
