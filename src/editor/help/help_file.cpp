#include "editor/help/help_file.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/host_files.h"

namespace editor {

// No help file comes near it; it keeps a huge stray file out of memory.
constexpr size_t kLargestHelpFile = size_t(16) << 20;

bool HelpFile::Open(const std::string& nativePath) {
    Close();
    // Only a plain file: a folder of that name would open, and a pipe would
    // wait for a writer.
    std::string bytes, error;
    if (!platform::ReadWholeFile(nativePath, bytes, error, kLargestHelpFile)) return false;
    OpenBytes(std::move(bytes));
    return true;
}

void HelpFile::OpenBytes(std::string bytes) {
    bytes_ = std::move(bytes);
    position_ = 1;
    hitEnd_ = false;
}

void HelpFile::Close() { OpenBytes(std::string()); }

void HelpFile::Seek(int64_t position) {
    position_ = std::clamp<int64_t>(position, 1, Length() + 1);
    hitEnd_ = false;
}

std::string ReadUntil(HelpFile& file, char d) {
    std::string text;
    for (int c = file.ReadByte(); c >= 0 && c != static_cast<unsigned char>(d); c = file.ReadByte())
        if (text.size() < kHelpTextLimit) text.push_back(char(c));
    return text;
}

void SkipUntil(HelpFile& file, char d) {
    for (int c = file.ReadByte(); c >= 0 && c != static_cast<unsigned char>(d); c = file.ReadByte()) {
    }
}

bool FindHelpChapter(HelpFile& file, std::string_view name) {
    static constexpr std::string_view kMark = "<chunk>";
    const int64_t n = int64_t(name.size());
    file.Seek(1);
    // Bytes are read one after the other; only a header whose name does not
    // match sends the file back, to just after its mark.
    size_t matched = 0;
    for (int c = file.ReadByte(); c >= 0; c = file.ReadByte()) {
        if (c != static_cast<unsigned char>(kMark[matched])) {
            matched = (c == '<') ? 1 : 0;
            continue;
        }
        if (++matched < kMark.size()) continue;
        matched = 0;
        const int64_t w = file.Position() - int64_t(kMark.size());
        if (w + 7 > file.Length()) return false;
        bool same = true;
        for (int64_t i = 0; i < n && same; ++i) {
            int b = file.ReadByte();
            same = b >= 0 && std::toupper(b) == std::toupper(static_cast<unsigned char>(name[i]));
        }
        if (same) {
            file.Seek(w + 7 + n + 1);
            return true;
        }
        file.Seek(w + 7);
    }
    return false;
}

}  // namespace editor
