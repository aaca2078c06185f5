/*
 * Brings a foreign mesh file into a model in two steps, so that the caller can choose the scale in
 * between. ReadForeignModel has the file parsed and works out the up axis, the fitting placement
 * and whether keeping the units would lose anything; UnaskedScale turns that last answer into a
 * choice. AddImportedFaces then maps the faces onto the grid and the free layers, and makes every
 * check that can refuse them before its first change to the model. Messages are broken into lines
 * with character 13.
 */
#include "editor/exchange/model_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>

#include "editor/model/model_data.h"
#include "editor/screen/palette.h"

namespace editor {

namespace {

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Lines of at most 40 characters, broken at spaces: the library's reasons
// can be longer than a message box is wide.
std::string Wrapped(const std::string& text) {
    // The space before a word counts too: a line of 34 takes a word of 5 (40 in all) but not one
    // of 6. A longer word than 40 is never cut and gets a line to itself. A "\r" in the text ends
    // its line early.
    std::string out, line;
    auto flush = [&] {
        out += (out.empty() ? "" : "\r") + line;
        line.clear();
    };
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find_first_of(" \r", at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        if (!line.empty() && line.size() + 1 + word.size() > 40) flush();
        line += (line.empty() ? "" : " ") + word;
        if (end < text.size() && text[end] == '\r') flush();
        at = end + 1;
    }
    if (!line.empty()) flush();
    return out;
}

std::string Refusal(const std::string& name, const std::string& why) {
    return name + "\rcould not be imported:\r" + Wrapped(why);
}

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

std::string Extension(const std::string& name) {
    // Called with a bare file name, so a dot in a folder's name cannot be mistaken for the
    // extension's.
    size_t dot = name.find_last_of('.');
    std::string e = dot == std::string::npos ? "" : name.substr(dot + 1);
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// A binary STL does not begin with "solid" (the text form does).
bool TextStl(const std::string& nativePath) {
    // Starts as zeros, so a file that cannot be opened or has fewer than five bytes does not
    // compare equal to "solid".
    char start[5] = {};
    std::ifstream(nativePath, std::ios::binary).read(start, 5);
    return std::string(start, 5) == "solid";
}

// The layers an import may fill: those without faces whose colour shows on
// the editing view's background; the others without faces (layer 0, black)
// take only a group named after them, unless no layer that shows is free.
struct FreeRoom {
    std::vector<int> fill, namedOnly;
};
FreeRoom FreeLayers(const Model& model) {
    std::array<bool, kLayers> used{};
    // Faces are numbered from 1 to FaceCount. A layer number outside the range is passed over, as
    // it would index beyond used.
    for (int f = 1; f <= model.FaceCount; ++f)
        if (model.FaceLayer[f] >= 0 && model.FaceLayer[f] < kLayers) used[model.FaceLayer[f]] = true;
    const platform::Rgb6 background = ScreenPaletteEntry(0);
    std::vector<int> showing, hidden;
    for (int layer = 0; layer < kLayers; ++layer) {
        if (used[layer]) continue;
        // Layer 0 is compared with its own colour, so when free it always lands in hidden, along
        // with any layer of the same colour.
        const platform::Rgb6 c = ScreenPaletteEntry(layer);
        (c.r == background.r && c.g == background.g && c.b == background.b ? hidden : showing).push_back(layer);
    }
    // With only hidden layers free they take any group, not just their own. Both lists come back
    // empty when every layer has faces.
    if (showing.empty()) return {hidden, {}};
    return {showing, hidden};
}

std::string Factor(double f) {
    char text[32];
    // %g drops trailing zeros and turns to exponents for large and small factors: 0.05 gives
    // "0.05", 1000000 gives "1e+06".
    std::snprintf(text, sizeof text, "%g", f);
    return text;
}

}  // namespace

bool ReadForeignModel(const std::string& nativePath, ImportedModel& model, std::string& message,
                      const ChildLimits& limits) {
    // Cleared first so that nothing of an earlier import survives; after a failure the name is
    // still set.
    model = {};
    model.name = BaseName(nativePath);
    std::string reason;
    if (!ParseInChild(nativePath, limits, model.plain, reason)) {
        message = Refusal(model.name, reason);
        return false;
    }
    const std::string extension = Extension(model.name);
    model.up = extension == "stl" || extension == "ply" ? MeshUp::Z : MeshUp::Y;
    if (extension == "stl" && !TextStl(nativePath)) model.notKept = "binary STL keeps no layers";
    if (extension == "ply") model.notKept = "PLY colours are not read";
    // The order counts: both calls need the up axis, and KeepingLoses measures the kept units
    // against the fit just found.
    model.fit = FitPlacement(model.plain, model.up);
    model.keepLoses = KeepingLoses(model.plain, model.up, model.fit);
    return true;
}

ImportScale UnaskedScale(const ImportedModel& model) {
    return model.keepLoses ? ImportScale::Fit : ImportScale::Keep;
}

bool AddImportedFaces(Model& m, const ImportedModel& model, ImportScale scale, std::string& message) {
    // A default Placement is the Keep scale: centre at the origin, factor 1.
    const Placement place = scale == ImportScale::Fit ? model.fit : Placement{};
    const FreeRoom free = FreeLayers(m);
    ImportedFaces in = MapPlainFaces(model.plain, model.up, place, free.fill, free.namedOnly);
    if (in.faces.empty()) {
        message = Refusal(model.name, in.collapsed > 0            ? "every face collapses on the grid"
                                      : model.plain.leftOut > 0 ? "no face has corners that are numbers"
                                                                : "it holds no faces");
        return false;
    }
    // The last check that can refuse. It compares the faces after mapping, when triangles may have
    // been paired into quads, so a file with more triangles than the room can still fit.
    const int room = m.FaceLimit - m.FaceCount;
    if (int(in.faces.size()) > room) {
        message = Refusal(model.name, Count(int(in.faces.size()), "face", "faces") + " do not fit,\rroom for " +
                                          std::to_string(room));
        return false;
    }
    for (int layer = 0; layer < kLayers; ++layer) {
        if (!in.filled[layer]) continue;
        // Every layer that receives faces is enabled, even a shared one that had faces before;
        // only its label is left alone.
        m.LayerEnabled[layer] = 1;
        if (in.sharedHoldsFaces && layer == in.shared) continue;
        const std::string& name = in.names[layer];
        LayerLabel(m, layer) = name.empty() ? DefaultLayerLabel(layer)
                                           : LayerLabelText(std::string(1, SwatchCharacter(layer)) + " " + name);
    }
    for (const ImportFace& face : in.faces) {
        // The face is appended with its layer first, and the index returned is where its corners
        // go.
        int f = AppendFace(m, face.layer);
        m.FaceCorners[f] = face.corners;
    }
    m.SetModified(true);
    message = Count(int(in.faces.size()), "face", "faces") + " imported on " + Count(in.layers, "layer", "layers");
    if (scale == ImportScale::Fit && place.factor != 1) message += ",\rscaled by " + Factor(place.factor) + " to fit the grid";
    if (in.collapsed > 0) message += ",\r" + Count(in.collapsed, "collapsed face", "collapsed faces") + " left out";
    if (model.plain.leftOut > 0)
        message += ",\r" + Count(int(model.plain.leftOut), "face", "faces") + " with corners not numbers left out";
    // shared stays -1 when no group had to share. Otherwise the flag tells the two cases apart: no
    // layer was free at all, or the free ones ran out and the last took the rest.
    if (in.shared >= 0)
        message += in.sharedHoldsFaces ? ",\rno layer free: all on layer " + std::to_string(in.shared)
                                       : ",\rthe groups beyond the free layers\ron layer " + std::to_string(in.shared);
    if (!model.notKept.empty()) message += ",\r" + model.notKept;
    return true;
}

bool AddImportedFaces(Editor& ed, const ImportedModel& model, ImportScale scale, std::string& message) {
    if (!AddImportedFaces(ed.model, model, scale, message)) return false;
    // Set only after success, since a refused import leaves the model as it was.
    ed.iso.IsoRedraw = 1;
    return true;
}

}  // namespace editor
