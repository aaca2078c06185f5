#include "renderer/scene.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/dos_path.h"

namespace renderer {

namespace {

constexpr int kCtrlZ = 26;
constexpr size_t kMaxToken = 32;

// Reads the numbers of a text file as the runtime's Read of an integer
// does: separators are codes up to 32, Ctrl-Z or the end ends the file.
class NumberReader {
public:
    explicit NumberReader(std::FILE* f) : file_(f) {}

    // 0 on success (value 0 past the end), else an error number with the
    // offending token in badToken.
    int ReadInteger(int& value) {
        value = 0;
        int c;
        while ((c = Peek()) >= 0 && c <= 32 && c != kCtrlZ) Next();
        if (error_) return error_;
        if (c < 0 || c == kCtrlZ) {
            ended_ = true;
            return 0;
        }
        char token[kMaxToken];
        size_t length = 0;
        while (length < kMaxToken && (c = Peek()) > 32) {
            token[length++] = char(c);
            Next();
        }
        if (error_) return error_;
        if (!ParseInteger(std::string_view(token, length), value)) {
            badToken.assign(token, length);
            return kBadNumber;
        }
        return 0;
    }

    // Skips the rest of the current line and its line end.
    int SkipLine() {
        int c;
        while ((c = Peek()) >= 0 && c != '\n' && c != '\r' && c != kCtrlZ) Next();
        if (c == '\r') {
            Next();
            c = Peek();
        }
        if (c == '\n') Next();
        return error_;
    }

    // Past the end every number reads as 0.
    bool Ended() const { return ended_; }

    std::string badToken;

private:
    static bool ParseInteger(std::string_view token, int& value) {
        size_t i = 0;
        bool negative = false;
        if (token[0] == '+' || token[0] == '-') {
            negative = token[0] == '-';
            i = 1;
        }
        if (i == token.size()) return false;
        long magnitude = 0;
        for (; i < token.size(); ++i) {
            if (token[i] < '0' || token[i] > '9') return false;
            magnitude = magnitude * 10 + (token[i] - '0');
            if (magnitude > 32768) return false;
        }
        long v = negative ? -magnitude : magnitude;
        if (v > 32767) return false;
        value = int(v);
        return true;
    }

    int Peek() {
        if (ended_) return -1;
        if (pos_ == len_) {
            len_ = std::fread(buffer_, 1, sizeof buffer_, file_);
            pos_ = 0;
            if (len_ == 0) {
                if (std::ferror(file_)) error_ = errno ? errno : EIO;
                ended_ = true;
                return -1;
            }
        }
        return static_cast<unsigned char>(buffer_[pos_]);
    }
    // Past the character Peek gave.
    void Next() { ++pos_; }

    std::FILE* file_;
    char buffer_[16384];
    size_t pos_ = 0, len_ = 0;
    bool ended_ = false;
    int error_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A token from a hostile file goes to the terminal: printable ASCII only.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 32 && c < 127) {
            out.push_back(char(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string OpenFailure(int error, const std::string& name) {
    return "zeptfx: error " + std::to_string(error) + ": cannot read " + name + " (" +
           std::strerror(error) + ")";
}

}  // namespace

int LoadFile(Renderer& r, const std::string& FileName, int16_t Index, std::string& report) {
    std::string found = platform::FindEntryCaseInsensitive(".", FileName);
    std::string name = found.empty() ? FileName : found;
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(name.c_str(), "rb"));
    if (!file) {
        int error = errno == ENOENT || errno == 0 ? kFileNotFound : errno;
        report = OpenFailure(error, FileName);
        return error;
    }
    return LoadStream(r, file.get(), FileName, Index, report);
}

int LoadStream(Renderer& r, std::FILE* file, const std::string& FileName, int16_t Index, std::string& report) {
    NumberReader in(file);
    auto fail = [&](int error) {
        if (error == kBadNumber)
            report = "zeptfx: error 106: bad number \"" + Printable(in.badToken) + "\" in " + FileName;
        else
            report = OpenFailure(error, FileName);
        return error;
    };

    // Read into a scratch copy so a bad file leaves the store as it was.
    // It holds only the faces the file has: past its end every number is 0,
    // so the faces after those are all 0.
    std::vector<FaceCorners> faces(1);
    std::vector<int16_t> colors(1);
    int count = 0;
    if (int e = in.ReadInteger(count)) return fail(e);
    if (int e = in.SkipLine()) return fail(e);
    for (int f = 1; f <= count && !in.Ended(); ++f) {
        int v = 0;
        if (int e = in.ReadInteger(v)) return fail(e);
        colors.push_back(int16_t(v));
        FaceCorners& face = faces.emplace_back();
        for (int c = 1; c <= 4; ++c) {
            RoundPoint& p = face[c];
            if (int e = in.ReadInteger(v)) return fail(e);
            p.x = int16_t(v);
            if (int e = in.ReadInteger(v)) return fail(e);
            p.y = Saturate16(-v);  // -32768 has no 16-bit negation: it becomes 32767
            if (int e = in.ReadInteger(v)) return fail(e);
            p.z = int16_t(v);
        }
    }

    r.NumOfPolys[Index] = int16_t(count);
    if (count > 0) {
        const auto set = r.PolygonSet[Index].begin();
        const auto color = r.PolygonColor[Index].begin();
        std::fill(std::copy(faces.begin() + 1, faces.end(), set + 1), set + 1 + count, FaceCorners{});
        std::fill(std::copy(colors.begin() + 1, colors.end(), color + 1), color + 1 + count, int16_t(0));
    }
    return 0;
}

void SelectSet(Renderer& r, int16_t Index) { r.SelectedSet = Index; }

}  // namespace renderer
