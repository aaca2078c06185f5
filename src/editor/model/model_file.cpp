/*
 * Converts between the model arrays and the bytes of a model file, and moves those bytes to and
 * from disk. Reading goes from path to bytes to a parsed temporary, and only a good parse is
 * committed to the model. Writing builds the whole file in memory before replacing the one on
 * disk. The Editor overloads add the wait cursor and keep the failure reason in FileErrorReason,
 * where ModelFileMessage finds it.
 */
#include "editor/model/model_file.h"

#include <array>
#include <vector>

#include "editor/model/model_data.h"
#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/mouse.h"

namespace editor {

namespace {

// Low byte first, whatever the host's byte order: -2 is 0xFFFE and is written as FE FF. The
// unsigned cast keeps the sign out of the shift.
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

}  // namespace

int16_t ReadModelBytes(Model& model, std::string_view bytes) {
    ModelFileContents m;
    int16_t result = ParseModelFile(bytes, model.FaceLimit, m);
    // The only step that changes the model; a failed parse leaves just the temporary m behind.
    if (result == kModelFileOk) CommitModelFile(model, m);
    return result;
}

int16_t ReadModelBytes(Editor& ed, std::string_view bytes) { return ReadModelBytes(ed.model, bytes); }

int16_t ReadModelFile(Editor& ed, const std::string& path) { return ReadModelHostFile(ed, platform::DosToNative(path)); }

int16_t ReadModelHostFile(Model& model, const std::string& nativePath, std::string& reason) {
    reason.clear();
    std::string bytes;
    // The size cap is passed to the read itself, so an oversized file ends as unreadable and never
    // reaches the parser.
    if (!platform::ReadWholeFile(nativePath, bytes, reason, kLargestModelFile)) return kModelFileUnreadable;
    return ReadModelBytes(model, bytes);
}

int16_t ReadModelHostFile(Editor& ed, const std::string& nativePath) {
    toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
    int16_t result = ReadModelHostFile(ed.model, nativePath, ed.file.FileErrorReason);
    toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
    return result;
}

std::string ModelFileBytes(const Model& model, int format) {
    std::string out;
    // The text form holds the count, then 13 numbers a face: its layer and four corners of x, y,
    // z. Two faces give 1 + 26 = 27 lines. Layer labels are not written, so this form does not
    // carry them.
    if (format == kModelText) {
        PutNumber(out, model.FaceCount);
        for (size_t f = 1; f <= size_t(model.FaceCount); ++f) {
            PutNumber(out, model.FaceLayer[f]);
            for (size_t c = 1; c <= 4; ++c) {
                const CornerRec& k = model.FaceCorners[f][c];
                PutNumber(out, k.x);
                PutNumber(out, k.y);
                PutNumber(out, k.z);
            }
        }
        return out;
    }
    // Only reserves capacity; the length comes from what is appended below.
    out.reserve(669 + kFaceRecord * size_t(model.FaceCount));
    out += kMagic1;
    out.append(kReservedBytes, ' ');
    PutWord(out, model.FaceCount);
    PutWord(out, 0);
    for (int r = 0; r < kLayers; ++r) {
        const auto& label = LayerLabel(model, r);
        out.append(label.bytes.begin(), label.bytes.end());
        // Pads with blanks to the fixed record length, so the faces start at the same offset
        // whatever the labels hold.
        out.append(kLayerRecord - kLabelBytes, ' ');
    }
    for (size_t f = 1; f <= size_t(model.FaceCount); ++f) {
        // A face takes 1 + 2 + 4 * 6 = 27 bytes. The layer is cut to its low byte here, while the
        // text form writes it in full.
        out += char(uint8_t(model.FaceLayer[f]));
        PutWord(out, 0);
        for (size_t c = 1; c <= 4; ++c) {
            const CornerRec& k = model.FaceCorners[f][c];
            PutWord(out, k.x);
            PutWord(out, k.y);
            PutWord(out, k.z);
        }
    }
    return out;
}

int16_t WriteModelFile(Editor& ed, const std::string& path, int format) {
    return WriteModelHostFile(ed, platform::DosToNative(path), format);
}

std::string ModelFileBytes(Editor& ed, int format) { return ModelFileBytes(ed.model, format); }

int16_t WriteModelHostFile(const Model& model, const std::string& nativePath, int format, std::string& reason) {
    reason.clear();
    return platform::ReplaceFile(nativePath, ModelFileBytes(model, format), reason) ? kModelFileOk
                                                                                    : kModelFileUnwritable;
}

int16_t WriteModelHostFile(Editor& ed, const std::string& nativePath, int format) {
    toolkit::SetMouseCursor(ed, toolkit::kWaitCursor);
    std::string& reason = ed.file.FileErrorReason;
    // The machine is told of the file only after the replacement succeeded. If either step fails
    // the result is kModelFileUnwritable, and both report through the same reason string.
    bool ok = WriteModelHostFile(ed.model, nativePath, format, reason) == kModelFileOk &&
              ed.machine.FileWritten(nativePath, reason);
    toolkit::SetMouseCursor(ed, toolkit::kStandardCursor);
    return ok ? kModelFileOk : kModelFileUnwritable;
}

std::string ModelFileMessage(const Model& model, const std::string& why, int16_t result) {
    const std::string reason = why.empty() ? "" : "\r(" + why + ")";
    switch (result) {
        case kModelFileOk: return {};
        case kModelFileUnreadable: return "The model file could not be read" + reason;
        case kModelFileVersion2: return "This model file is of version 2,\rwhich this version cannot read";
        case kModelFileDamaged: return "The model file is damaged\ror is no model file";
        case kModelFileTooManyFaces:
            return "The model has more faces than\rfit in memory (" + std::to_string(model.FaceLimit) + ")";
        // Takes kModelFileUnwritable and also any code not listed above.
        default: return "The model file could not be saved" + reason;
    }
}

std::string ModelFileMessage(const Editor& ed, int16_t result) {
    return ModelFileMessage(ed.model, ed.file.FileErrorReason, result);
}

}  // namespace editor
