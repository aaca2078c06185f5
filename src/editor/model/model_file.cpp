#include "editor/model/model_file.h"

#include <array>
#include <charconv>
#include <vector>

#include "editor/model/model_data.h"
#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

constexpr std::string_view kMagic1 = "3DPKX", kMagic2 = "3DP_2";
constexpr size_t kReservedBytes = 20, kLayerRecord = 40, kLabelBytes = 24, kFaceRecord = 27;
constexpr size_t kExtraHeader = 5, kExtraTrailer = 200;
// No real model comes near it; it keeps a device or a huge stray file
// from being read into memory.
constexpr size_t kLargestModelFile = size_t(64) << 20;

// A model parsed from a file, committed only when the whole file is sound.
struct ScratchModel {
    std::vector<FaceCornerSet> corners{1};
    std::vector<int16_t> layers{0};
    bool hasLabels = false;
    std::array<toolkit::ListItem, kLayers> labels;
};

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

int16_t ParseBinary(std::string_view bytes, int16_t faceLimit, ScratchModel& m) {
    BinaryCursor in(bytes);
    int16_t n = 0, blocks = 0;
    if (!in.Skip(kMagic1.size() + kReservedBytes) || !in.Word(n) || !in.Word(blocks)) return kModelFileDamaged;
    if (n < 0 || blocks < 0) return kModelFileDamaged;
    if (n > faceLimit) return kModelFileTooManyFaces;
    for (int b = 0; b < blocks; ++b) {
        int16_t w = 0, h = 0;
        if (!in.Skip(kExtraHeader) || !in.Word(w) || !in.Word(h) || w < 0 || h < 0) return kModelFileDamaged;
        if (!in.Skip(size_t(w) * size_t(h) + kExtraTrailer)) return kModelFileDamaged;
    }
    m.hasLabels = true;
    for (auto& label : m.labels) {
        std::string_view record;
        if (!in.Bytes(kLayerRecord, record)) return kModelFileDamaged;
        std::copy_n(record.begin(), kLabelBytes, label.bytes.begin());
    }
    m.corners.resize(size_t(n) + 1);
    m.layers.resize(size_t(n) + 1);
    for (size_t f = 1; f <= size_t(n); ++f) {
        std::string_view layer;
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
    explicit TextCursor(std::string_view text) : text_(text.substr(0, text.find('\x1a'))) {}
    // false at the end or on a token that is no integer of the type.
    template <typename Int>
    bool Number(Int& value) {
        while (pos_ < text_.size() && IsSeparator(text_[pos_])) ++pos_;
        size_t start = pos_;
        while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
        std::string_view token = text_.substr(start, pos_ - start);
        if (!token.empty() && token[0] == '+') token.remove_prefix(1);
        if (token.empty()) return false;
        auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
        return ec == std::errc() && end == token.data() + token.size();
    }

private:
    static bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }
    std::string_view text_;
    size_t pos_ = 0;
};

int16_t ParseText(std::string_view bytes, int16_t faceLimit, ScratchModel& m) {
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

void Commit(Editor& ed, const ScratchModel& m) {
    ed.FaceCount = int16_t(m.layers.size() - 1);
    for (size_t f = 1; f < m.layers.size(); ++f) {
        ed.FaceLayer[f] = m.layers[f];
        for (size_t c = 1; c <= 4; ++c) {
            ed.FaceCorners[f][c].x = m.corners[f][c].x;
            ed.FaceCorners[f][c].y = m.corners[f][c].y;
            ed.FaceCorners[f][c].z = m.corners[f][c].z;
        }
    }
    if (m.hasLabels) {
        for (int r = 0; r < kLayers; ++r) {
            LayerLabel(ed, r) = m.labels[size_t(r)];
            ed.LayerEnabled[size_t(r)] = m.labels[size_t(r)][0] == ' ' ? 0 : 1;
        }
    } else {
        ResetLayers(ed);
    }
    ed.SelectionCount = 0;
}

void PutWord(std::string& out, int16_t value) {
    out += char(uint16_t(value) & 0xFF);
    out += char(uint16_t(value) >> 8);
}

// A number as the text file holds it: sign or space, digits, a space.
void PutNumber(std::string& out, int value) {
    out += value < 0 ? '-' : ' ';
    out += std::to_string(value < 0 ? -value : value);
    out += " \r\n";
}

int16_t ReadModelFileNow(Editor& ed, const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(platform::DosToNative(path), bytes, ed.FileErrorReason, kLargestModelFile))
        return kModelFileUnreadable;
    ScratchModel m;
    int16_t result = kModelFileOk;
    switch (ModelFileVersion(bytes)) {
        case 2: return kModelFileVersion2;
        case 1: result = ParseBinary(bytes, ed.FaceLimit, m); break;
        default: result = ParseText(bytes, ed.FaceLimit, m); break;
    }
    if (result == kModelFileOk) Commit(ed, m);
    return result;
}

}  // namespace

int ModelFileVersion(std::string_view bytes) {
    std::string_view head = bytes.substr(0, 5);
    if (head == kMagic1) return 1;
    if (head == kMagic2) return 2;
    return 0;
}

int16_t ReadModelFile(Editor& ed, const std::string& path) {
    toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
    ed.FileErrorReason.clear();
    int16_t result = ReadModelFileNow(ed, path);
    toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
    return result;
}

std::string ModelFileBytes(Editor& ed, int format) {
    std::string out;
    if (format == kModelText) {
        PutNumber(out, ed.FaceCount);
        for (size_t f = 1; f <= size_t(ed.FaceCount); ++f) {
            PutNumber(out, ed.FaceLayer[f]);
            for (size_t c = 1; c <= 4; ++c) {
                const CornerRec& k = ed.FaceCorners[f][c];
                PutNumber(out, k.x);
                PutNumber(out, k.y);
                PutNumber(out, k.z);
            }
        }
        return out;
    }
    out.reserve(669 + kFaceRecord * size_t(ed.FaceCount));
    out += kMagic1;
    out.append(kReservedBytes, ' ');
    PutWord(out, ed.FaceCount);
    PutWord(out, 0);
    for (int r = 0; r < kLayers; ++r) {
        const auto& label = LayerLabel(ed, r);
        out.append(label.bytes.begin(), label.bytes.end());
        out.append(kLayerRecord - kLabelBytes, ' ');
    }
    for (size_t f = 1; f <= size_t(ed.FaceCount); ++f) {
        out += char(uint8_t(ed.FaceLayer[f]));
        PutWord(out, 0);
        for (size_t c = 1; c <= 4; ++c) {
            const CornerRec& k = ed.FaceCorners[f][c];
            PutWord(out, k.x);
            PutWord(out, k.y);
            PutWord(out, k.z);
        }
    }
    return out;
}

int16_t WriteModelFile(Editor& ed, const std::string& path, int format) {
    toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
    ed.FileErrorReason.clear();
    bool ok = platform::ReplaceFile(ed.machine, platform::DosToNative(path), ModelFileBytes(ed, format), ed.FileErrorReason);
    toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
    return ok ? kModelFileOk : kModelFileUnwritable;
}

std::string ModelFileMessage(const Editor& ed, int16_t result) {
    const std::string reason = ed.FileErrorReason.empty() ? "" : "\r(" + ed.FileErrorReason + ")";
    switch (result) {
        case kModelFileOk: return {};
        case kModelFileUnreadable: return "The model file could not be read" + reason;
        case kModelFileVersion2: return "This model file is of version 2,\rwhich this version cannot read";
        case kModelFileDamaged: return "The model file is damaged\ror is no model file";
        case kModelFileTooManyFaces:
            return "The model has more faces than\rfit in memory (" + std::to_string(ed.FaceLimit) + ")";
        default: return "The model file could not be saved" + reason;
    }
}

}  // namespace editor
