/*
 * Brings a foreign mesh file into the model in two steps. ReadForeignModel fills an ImportedModel
 * from the import child and notes whether it fits the grid unscaled; AddImportedFaces maps that to
 * faces and layers and appends them. Every refusal comes before the first change to the editor, so
 * a failed import leaves the model as it was.
 */
#include "editor/exchange/model_import.h"

#include "editor/model/model_data.h"

namespace editor {

namespace {

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Lines of at most 40 characters, broken at spaces: the library's reasons
// can be longer than a message box is wide.
std::string Wrapped(const std::string& text) {
    std::string out, line;
    auto flush = [&] {
        out += (out.empty() ? "" : "\r") + line;
        line.clear();
    };
    size_t at = 0;
    // The pass with at equal to the size takes the empty word after a final separator; end + 1
    // then ends the loop.
    while (at <= text.size()) {
        size_t end = text.find_first_of(" \r", at);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(at, end - at);
        // The 1 is the joining space: after 35 characters a word of 4 still fits, one of 5 starts
        // a new line. A word over 40 stays whole on its own line.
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

}  // namespace

bool ReadForeignModel(const std::string& nativePath, ImportedModel& model, std::string& message,
                      const ChildLimits& limits) {
    model = {};
    model.name = BaseName(nativePath);
    std::string reason;
    if (!ParseInChild(nativePath, limits, model.plain, reason)) {
        message = Refusal(model.name, reason);
        return false;
    }
    // MapPlainFaces clamps corners to the grid, so this tells the caller whether ImportScale::Keep
    // would bend the shape.
    model.fits = FitsGrid(model.plain);
    return true;
}

bool AddImportedFaces(Editor& ed, const ImportedModel& model, ImportScale scale, std::string& message) {
    ImportedFaces in = MapPlainFaces(model.plain, scale);
    if (in.faces.empty()) {
        message = Refusal(model.name, in.collapsed > 0 ? "every face collapses on the grid" : "it holds no faces");
        return false;
    }
    // With a limit of 1000 and 990 faces present, 10 more go in and 11 are refused.
    const int room = ed.FaceLimit - ed.FaceCount;
    if (int(in.faces.size()) > room) {
        message = Refusal(model.name, Count(int(in.faces.size()), "face", "faces") + " do not fit,\rroom for " +
                                          std::to_string(room));
        return false;
    }
    for (const ImportFace& face : in.faces) {
        int f = AppendFace(ed, face.layer);
        ed.FaceCorners[f] = face.corners;
    }
    // Layers are filled from 0 whatever the model already has there, so imported faces join those
    // on the same layer and its label is replaced.
    for (int layer = 0; layer < in.layers; ++layer) {
        const std::string& name = in.names[layer];
        LayerLabel(ed, layer) = name.empty() ? DefaultLayerLabel(layer)
                                             : toolkit::ListItem(std::string(1, SwatchCharacter(layer)) + " " + name);
        ed.LayerEnabled[layer] = 1;
    }
    MarkModified(ed);
    message = Count(int(in.faces.size()), "face", "faces") + " imported on " + Count(in.layers, "layer", "layers");
    if (scale == ImportScale::Fit) message += ",\rscaled to fit the grid";
    if (in.collapsed > 0) message += ",\r" + Count(in.collapsed, "collapsed face", "collapsed faces") + " left out";
    if (in.layersMerged) message += ",\rthe groups beyond 15 on layer 15";
    return true;
}

}  // namespace editor
