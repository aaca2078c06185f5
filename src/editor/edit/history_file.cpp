/*
 * Packs the undo history into one string behind a magic and two checksums, and unpacks it only
 * when it fits the model now loaded. Writing goes through HistoryFileBytes and the Put functions.
 * Reading goes through HistoryReader, which ReadStep uses for one step at a time; StepsFitTheModel
 * then replays the steps on a copy of the model. The two sides share no description of the layout,
 * so a field added to one must be added at the same place in the other.
 */
#include "editor/edit/history_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string_view>
#include <vector>

#include "editor/edit/history.h"
#include "platform/host_files.h"

namespace editor {

namespace {

constexpr std::string_view kHistoryMagic = "ZEPTHIS1";
constexpr size_t kLongestStepName = 64;
// The cap, and one step of two whole models more.
constexpr size_t kLongestHistoryFile = kHistoryByteCap + 4 * 32768 * (sizeof(FaceRecord) + 2);

// crc32 called without data gives zlib's starting value, which the second call carries on from.
uint32_t Crc(std::string_view bytes) {
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// The low byte goes first. Going through uint16_t keeps negative numbers: a saved position of -1
// is written as FF FF, and HistoryReader::Word gives -1 back.
void PutWord(std::string& out, int v) {
    out += char(uint16_t(v) & 0xFF);
    out += char(uint16_t(v) >> 8);
}

void PutLong(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// Twelve coordinates and the layer, a word each.
constexpr size_t kRecordBytes = 26;

// Writes exactly kRecordBytes: 13 words, 26 bytes. ReadStep relies on that size when it checks how
// much of the file is left.
void PutRecord(std::string& out, const FaceRecord& r) {
    for (const auto& corner : r.corners)
        for (int16_t v : corner) PutWord(out, v);
    PutWord(out, r.layer);
}

// Labels go out raw at their fixed size, with no length before them. `enabled` has kLayers + 1
// entries and the last is not written.
void PutLayers(std::string& out, const LayerRecord& layers) {
    for (int r = 0; r < kLayers; ++r) {
        out.append(layers.labels[r].bytes.begin(), layers.labels[r].bytes.end());
        PutWord(out, layers.enabled[r]);
    }
}

void PutWords(std::string& out, const std::vector<int16_t>& words) {
    PutWord(out, int(words.size()));
    for (int16_t v : words) PutWord(out, v);
}

// The model as the history's end must match: its count, faces and layers.
uint32_t ModelCrc(const Model& model) {
    std::string out;
    PutWord(out, model.FaceCount);
    for (int f = 1; f <= model.FaceCount; ++f) PutRecord(out, FaceRecordOf(model, f));
    PutLayers(out, LayerRecordOf(model));
    return Crc(out);
}

// Reads forward through bytes it does not own, which must outlive it. All reads rest on Word, Long
// and Bytes, which check Has before they move, so at_ never passes the end and the subtraction in
// Has cannot wrap around.
class HistoryReader {
public:
    explicit HistoryReader(std::string_view bytes) : bytes_(bytes) {}
    bool Word(int16_t& v) {
        if (!Has(2)) return false;
        // The uint8_t casts stop a char of 0x80 or more from widening as a negative number and
        // filling the high bits.
        v = int16_t(uint8_t(bytes_[at_]) | uint8_t(bytes_[at_ + 1]) << 8);
        at_ += 2;
        return true;
    }
    bool Long(uint32_t& v) {
        if (!Has(4)) return false;
        v = 0;
        for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        return true;
    }
    bool Bytes(size_t n, std::string_view& out) {
        if (!Has(n)) return false;
        out = bytes_.substr(at_, n);
        at_ += n;
        return true;
    }
    // Negative counts are refused here, so callers may cast n to size_t.
    bool Count(int16_t& n, int most) { return Word(n) && n >= 0 && n <= most; }
    bool Flag(bool& flag) {
        int16_t v = 0;
        if (!Word(v) || (v != 0 && v != 1)) return false;
        flag = v == 1;
        return true;
    }
    // A face's record: a real face is on a layer 0..15, the filler that
    // stands where a face does not exist is all zero.
    bool Record(FaceRecord& r, bool real) {
        for (auto& corner : r.corners)
            for (int16_t& v : corner)
                if (!Word(v)) return false;
        if (!Word(r.layer)) return false;
        return real ? r.layer >= 0 && r.layer < kLayers : r == FaceRecord{};
    }
    bool Layers(LayerRecord& layers, const LayerRecord& spare) {
        // Gives a value to the entry of `enabled` that PutLayers leaves out, since MatchesSide
        // compares whole records.
        layers = spare;
        for (int r = 0; r < kLayers; ++r) {
            std::string_view label;
            int16_t enabled = 0;
            if (!Bytes(layers.labels[r].bytes.size(), label) || !Word(enabled) || (enabled != 0 && enabled != 1))
                return false;
            std::copy(label.begin(), label.end(), layers.labels[r].bytes.begin());
            layers.enabled[r] = enabled;
        }
        return true;
    }
    // Face numbers 1..count, each once.
    bool Selection(std::vector<int16_t>& faces, int count) {
        int16_t n = 0;
        if (!Count(n, count)) return false;
        // One place more than count, since faces are numbered from 1. The range test below comes
        // before seen[f], so the index stays inside.
        std::vector<char> seen(size_t(count) + 1, 0);
        faces.resize(size_t(n));
        for (int16_t& f : faces) {
            if (!Word(f) || f < 1 || f > count || seen[f]) return false;
            seen[f] = 1;
        }
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }
    // At least n bytes are left.
    bool Has(size_t n) const { return bytes_.size() - at_ >= n; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// Takes the fields in the order HistoryFileBytes writes them. On false, s may be half filled, and
// the caller drops the whole history.
bool ReadStep(HistoryReader& in, HistoryStep& s, int faceLimit, const LayerRecord& spare) {
    int16_t nameLength = 0;
    std::string_view name;
    if (!in.Count(nameLength, int(kLongestStepName)) || !in.Bytes(size_t(nameLength), name)) return false;
    s.name = name;
    if (!in.Count(s.oldCount, faceLimit) || !in.Count(s.newCount, faceLimit) || !in.Flag(s.whole)) return false;
    const int most = std::max(s.oldCount, s.newCount);
    // Room is made only for records the file holds: a few bytes may claim
    // thousands of faces.
    if (s.whole) {
        // With 2 faces before and 3 after, 5 * 26 = 130 bytes must be left.
        if (!in.Has(size_t(s.oldCount + s.newCount) * kRecordBytes)) return false;
        s.before.resize(size_t(s.oldCount));
        s.after.resize(size_t(s.newCount));
        for (FaceRecord& r : s.before)
            if (!in.Record(r, true)) return false;
        for (FaceRecord& r : s.after)
            if (!in.Record(r, true)) return false;
    } else {
        int16_t n = 0;
        // Each changed face takes its number and two records, 2 + 52 = 54 bytes, so 3 faces need
        // 162.
        if (!in.Count(n, most) || !in.Has(size_t(n) * (2 + 2 * kRecordBytes))) return false;
        s.faces.resize(size_t(n));
        s.before.resize(size_t(n));
        s.after.resize(size_t(n));
        // Starting from 0 lets one comparison refuse numbers below 1 as well as those that repeat
        // or go down.
        int previous = 0;
        for (int16_t& f : s.faces) {
            if (!in.Word(f) || f <= previous || f > most) return false;
            previous = f;
        }
        // A face above a side's count does not exist there, so its record must be the filler. With
        // oldCount 5 and newCount 7, face 6 has zeros before and a real record after.
        for (size_t j = 0; j < s.faces.size(); ++j)
            if (!in.Record(s.before[j], s.faces[j] <= s.oldCount) || !in.Record(s.after[j], s.faces[j] <= s.newCount))
                return false;
    }
    if (!in.Flag(s.layersChanged)) return false;
    if (s.layersChanged && (!in.Layers(s.layersBefore, spare) || !in.Layers(s.layersAfter, spare))) return false;
    return in.Selection(s.selectionBefore, s.oldCount) && in.Selection(s.selectionAfter, s.newCount);
}

// The model a step leaves or finds, as far as the step tells it.
struct ModelCopy {
    // Only the first `count` faces are meant; the vector may be longer.
    int16_t count = 0;
    std::vector<FaceRecord> faces;  // face f at f - 1
    LayerRecord layers;
};

// The counts are compared first, and records of faces above the count are passed over as filler.
// For a whole step, ReadStep has sized the records to that same count.
bool MatchesSide(const ModelCopy& m, const HistoryStep& s, bool after) {
    const std::vector<FaceRecord>& records = after ? s.after : s.before;
    const int16_t count = after ? s.newCount : s.oldCount;
    if (m.count != count) return false;
    if (s.layersChanged && m.layers != (after ? s.layersAfter : s.layersBefore)) return false;
    if (s.whole) return std::equal(records.begin(), records.end(), m.faces.begin());
    for (size_t j = 0; j < s.faces.size(); ++j)
        if (s.faces[j] <= count && m.faces[s.faces[j] - 1] != records[j]) return false;
    return true;
}

// Turns m into the model on one side of the step. A lower count drops the faces above it without
// clearing them.
void ApplySide(ModelCopy& m, const HistoryStep& s, bool after) {
    const std::vector<FaceRecord>& records = after ? s.after : s.before;
    const int16_t count = after ? s.newCount : s.oldCount;
    if (s.whole)
        std::copy(records.begin(), records.end(), m.faces.begin());
    else
        for (size_t j = 0; j < s.faces.size(); ++j)
            if (s.faces[j] <= count) m.faces[s.faces[j] - 1] = records[j];
    m.count = count;
    if (s.layersChanged) m.layers = after ? s.layersAfter : s.layersBefore;
}

// Walks from the model back to the first step and forward to the last:
// every step must find the model as it says it left or found it.
bool StepsFitTheModel(const Model& model, const std::deque<HistoryStep>& steps, int position) {
    // Room for the most faces the model or any step has, not for the
    // arrays' limit: the copy is made twice.
    int most = model.FaceCount;
    // ApplySide copies and indexes without a bounds check, so the room must cover the largest
    // count of any step.
    for (const HistoryStep& s : steps) most = std::max({most, int(s.oldCount), int(s.newCount)});
    ModelCopy now;
    now.count = model.FaceCount;
    now.faces.resize(size_t(most));
    for (int f = 1; f <= model.FaceCount; ++f) now.faces[f - 1] = FaceRecordOf(model, f);
    now.layers = LayerRecordOf(model);
    // With 3 steps and position 2, steps 2 and 1 are checked on their after side and taken back.
    // The second loop then starts again from the untouched copy and does step 3.
    ModelCopy m = now;
    for (int k = position; k >= 1; --k) {
        const HistoryStep& s = steps[k - 1];
        if (!MatchesSide(m, s, true)) return false;
        ApplySide(m, s, false);
    }
    m = std::move(now);
    for (int k = position + 1; k <= int(steps.size()); ++k) {
        const HistoryStep& s = steps[k - 1];
        if (!MatchesSide(m, s, false)) return false;
        ApplySide(m, s, true);
    }
    return true;
}

}  // namespace

std::string HistoryFileBytes(Editor& ed) {
    std::string body;
    PutLong(body, ModelCrc(ed.model));
    PutWord(body, ed.history.HistoryPosition);
    PutWord(body, ed.history.SavedPosition);
    PutWord(body, int(ed.history.HistorySteps.size()));
    for (const HistoryStep& s : ed.history.HistorySteps) {
        // ReadStep refuses a name over 64 bytes, and the whole file with it, so a 70-byte name
        // loses its last 6 here.
        std::string_view name(s.name.data(), std::min(s.name.size(), kLongestStepName));
        PutWord(body, int(name.size()));
        body.append(name);
        PutWord(body, s.oldCount);
        PutWord(body, s.newCount);
        PutWord(body, s.whole ? 1 : 0);
        if (!s.whole) PutWords(body, s.faces);
        if (s.whole) {
            for (const FaceRecord& r : s.before) PutRecord(body, r);
            for (const FaceRecord& r : s.after) PutRecord(body, r);
        } else {
            // The face numbers went out together; the two records of each face now stand side by
            // side, as ReadStep takes them.
            for (size_t j = 0; j < s.faces.size(); ++j) {
                PutRecord(body, s.before[j]);
                PutRecord(body, s.after[j]);
            }
        }
        PutWord(body, s.layersChanged ? 1 : 0);
        if (s.layersChanged) {
            PutLayers(body, s.layersBefore);
            PutLayers(body, s.layersAfter);
        }
        PutWords(body, s.selectionBefore);
        PutWords(body, s.selectionAfter);
    }
    std::string out(kHistoryMagic);
    PutLong(out, Crc(body));
    return out + body;
}

bool WriteHistoryFile(Editor& ed, const std::string& nativePath, std::string& error) {
    return platform::ReplaceFile(ed.machine, nativePath, HistoryFileBytes(ed), error);
}

void TakeBackHistory(Editor& ed, const std::string& nativePath) {
    std::string bytes, error;
    bool read = platform::ReadWholeFile(nativePath, bytes, error, kLongestHistoryFile);
    // Done before the contents are looked at, and after a failed read too, so a refused history is
    // not offered again.
    std::remove(nativePath.c_str());
    if (read) TakeBackHistoryBytes(ed, bytes);
}

void TakeBackHistoryBytes(Editor& ed, std::string_view bytes) {
    HistoryReader in(bytes);
    std::string_view magic;
    uint32_t fileCrc = 0, modelCrc = 0;
    // The order of the tests counts: once the magic and fileCrc are read there are at least 12
    // bytes, so substr cannot throw. modelCrc lies in the part that fileCrc covers.
    if (!in.Bytes(kHistoryMagic.size(), magic) || magic != kHistoryMagic || !in.Long(fileCrc) ||
        fileCrc != Crc(bytes.substr(kHistoryMagic.size() + 4)) || !in.Long(modelCrc) ||
        modelCrc != ModelCrc(ed.model))
        return;
    int16_t position = 0, saved = 0, count = 0;
    // position is the number of done steps, so 0 and count are both valid; saved may also be -1.
    if (!in.Word(position) || !in.Word(saved) || !in.Count(count, kHistoryStepCap) || position < 0 ||
        position > count || saved < -1 || saved > count)
        return;
    const LayerRecord spare = LayerRecordOf(ed);
    std::deque<HistoryStep> steps;
    steps.resize(size_t(count));
    size_t total = 0;
    for (HistoryStep& s : steps) {
        if (!ReadStep(in, s, ed.model.FaceLimit, spare)) return;
        total += StepBytes(s);
    }
    // Only a history of one step may be larger than the cap.
    if (!in.AtEnd() || (total > kHistoryByteCap && count > 1) || !StepsFitTheModel(ed.model, steps, position)) return;
    // No line above assigns to ed.history, so each earlier return leaves the present history as it
    // was.
    ed.history.HistorySteps = std::move(steps);
    ed.history.HistoryBytes = total;
    // An unmodified model makes this position the saved one. With a modified model, position 3 and
    // saved 3 give -1, while saved 1 stays 1.
    ed.history.HistoryPosition = position;
    // The session file says whether the model came back as saved.
    ed.history.SavedPosition = !ed.model.Modified() ? position : (saved == position ? -1 : saved);
}

}  // namespace editor
