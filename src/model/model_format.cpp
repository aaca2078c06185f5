/*
 * Turns the bytes of a model file into a model in two stages. ParseModelFile picks the binary or
 * the text parser by the leading bytes, and that parser fills a ModelFileContents through a cursor
 * that only moves forward, stopping at the first error. CommitModelFile then copies the contents
 * into the model. It checks nothing, so it must follow a parse that returned kModelFileOk: a
 * refused file can leave the contents partly filled.
 */
#include "model/model_format.h"

#include <algorithm>
#include <charconv>

namespace editor {

namespace {

constexpr size_t kExtraHeader = 5, kExtraTrailer = 200;

// Every read first compares the bytes left with the bytes wanted. pos_ never passes the end, so
// the subtraction cannot wrap, and a failed read leaves pos_ where it was.
class BinaryCursor {
public:
    explicit BinaryCursor(std::string_view bytes) : bytes_(bytes) {}
    bool Skip(size_t n) {
        if (bytes_.size() - pos_ < n) return false;
        pos_ += n;
        return true;
    }
    bool Word(int16_t& value) {
        if (bytes_.size() - pos_ < 2) return false;
        // Low byte first whatever the host's order: 0x34 0x12 gives 0x1234. Without the uint8_t
        // casts a negative char would spread its sign over the other byte.
        value = int16_t(uint8_t(bytes_[pos_]) | uint8_t(bytes_[pos_ + 1]) << 8);
        pos_ += 2;
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (bytes_.size() - pos_ < n) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

int16_t ParseBinary(std::string_view bytes, int16_t faceLimit, ModelFileContents& m) {
    BinaryCursor in(bytes);
    int16_t n = 0, blocks = 0;
    if (!in.Skip(kMagic1.size() + kReservedBytes) || !in.Word(n) || !in.Word(blocks)) return kModelFileDamaged;
    if (n < 0 || blocks < 0) return kModelFileDamaged;
    // Tested before the vectors are sized, so a refused count allocates nothing.
    if (n > faceLimit) return kModelFileTooManyFaces;
    for (int b = 0; b < blocks; ++b) {
        int16_t w = 0, h = 0;
        if (!in.Skip(kExtraHeader) || !in.Word(w) || !in.Word(h) || w < 0 || h < 0) return kModelFileDamaged;
        // Blocks are stepped over unread: with w = 10 and h = 8 one takes 5 + 4 + 80 + 200 = 289
        // bytes.
        if (!in.Skip(size_t(w) * size_t(h) + kExtraTrailer)) return kModelFileDamaged;
    }
    m.hasLabels = true;
    for (auto& label : m.labels) {
        std::string_view record;
        if (!in.Bytes(kLayerRecord, record)) return kModelFileDamaged;
        std::copy_n(record.begin(), kLabelBytes, label.begin());
    }
    m.corners.resize(size_t(n) + 1);
    m.layers.resize(size_t(n) + 1);
    for (size_t f = 1; f <= size_t(n); ++f) {
        std::string_view layer;
        // A face is 1 layer byte, 2 skipped bytes and 4 corners of 3 words: 1 + 2 + 24 = 27 bytes.
        if (!in.Bytes(1, layer) || !in.Skip(2)) return kModelFileDamaged;
        if (uint8_t(layer[0]) >= kLayers) return kModelFileDamaged;
        m.layers[f] = int16_t(uint8_t(layer[0]));
        for (size_t c = 1; c <= 4; ++c) {
            CornerRec& k = m.corners[f][c];
            if (!in.Word(k.x) || !in.Word(k.y) || !in.Word(k.z)) return kModelFileDamaged;
        }
    }
    return kModelFileOk;
}

// The numbers of a text file: separated by spaces, tabs, commas and line
// ends; a DOS end-of-file mark ends the text.
class TextCursor {
public:
    // Without the mark find returns npos, and substr then keeps the whole text.
    explicit TextCursor(std::string_view text) : text_(text.substr(0, text.find('\x1a'))) {}
    // false at the end or on a token that is no integer of the type.
    template <typename Int>
    bool Number(Int& value) {
        while (pos_ < text_.size() && IsSeparator(text_[pos_])) ++pos_;
        size_t start = pos_;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
        std::string_view token = text_.substr(start, pos_ - start);
        // from_chars accepts a minus sign but no plus, so +12 is read as 12 only because the plus
        // goes first.
        if (!token.empty() && token[0] == '+') token.remove_prefix(1);
        if (token.empty()) return false;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        // The whole token must be used up: 12.5 stops at the dot and is refused, and 40000 for an
        // int16_t fails as out of range.
        return ec == std::errc() && end == token.data() + token.size();
    }

private:
    static bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }
    std::string_view text_;
    size_t pos_ = 0;
};

// Reads the face count, then 13 numbers a face: its layer and x, y, z of four corners. What
// follows the last face is not looked at.
int16_t ParseText(std::string_view bytes, int16_t faceLimit, ModelFileContents& m) {
    TextCursor in(bytes);
    // Wider than a count, so that a model of more faces than any count
    // holds is told as such, not as a damaged file.
    int32_t n = 0;
    if (!in.Number(n) || n < 0) return kModelFileDamaged;
    if (n > faceLimit) return kModelFileTooManyFaces;
    m.corners.resize(size_t(n) + 1);
    m.layers.resize(size_t(n) + 1);
    for (size_t f = 1; f <= size_t(n); ++f) {
        if (!in.Number(m.layers[f]) || m.layers[f] < 0 || m.layers[f] >= kLayers) return kModelFileDamaged;
        for (size_t c = 1; c <= 4; ++c) {
            CornerRec& k = m.corners[f][c];
            if (!in.Number(k.x) || !in.Number(k.y) || !in.Number(k.z)) return kModelFileDamaged;
        }
    }
    return kModelFileOk;
}

}  // namespace

int ModelFileVersion(std::string_view bytes) {
    std::string_view head = bytes.substr(0, 5);
    if (head == kMagic1) return 1;
    if (head == kMagic2) return 2;
    return 0;
}

int16_t ParseModelFile(std::string_view bytes, int16_t faceLimit, ModelFileContents& m) {
    switch (ModelFileVersion(bytes)) {
        case 2: return kModelFileVersion2;
        case 1: return ParseBinary(bytes, faceLimit, m);
        default: return ParseText(bytes, faceLimit, m);
    }
}

void CommitModelFile(Model& model, const ModelFileContents& m) {
    // Entry 0 of layers is no face, so a size of 4 means 3 faces.
    model.FaceCount = int16_t(m.layers.size() - 1);
    for (size_t f = 1; f < m.layers.size(); ++f) {
        model.FaceLayer[f] = m.layers[f];
        for (size_t c = 1; c <= 4; ++c) {
            model.FaceCorners[f][c].x = m.corners[f][c].x;
            model.FaceCorners[f][c].y = m.corners[f][c].y;
            model.FaceCorners[f][c].z = m.corners[f][c].z;
        }
    }
    if (m.hasLabels) {
        for (int r = 0; r < kLayers; ++r) {
            std::copy(m.labels[r].begin(), m.labels[r].end(), LayerLabel(model, r).bytes.begin());
            model.LayerEnabled[r] = m.labels[r][0] == ' ' ? 0 : 1;
        }
    } else {
        ResetLayers(model);
    }
    // The old entries of SelectedFaces stay in place, but they named faces of the replaced model;
    // the zero count puts them out of use.
    model.SelectionCount = 0;
}

}  // namespace editor
