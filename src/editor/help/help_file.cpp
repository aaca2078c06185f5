#include "editor/help/help_file.h"

#include <sys/stat.h>

#include <cctype>

namespace editor {

bool HelpFile::Open(const std::string& nativePath) {
    Close();
    // Only a plain file: a folder of that name would open, and a pipe would
    // wait for a writer.
    struct stat st;
    if (::stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::FILE* f = std::fopen(nativePath.c_str(), "rb");
    if (!f) return false;
    file_.reset(f);
    if (std::fseek(f, 0, SEEK_END) != 0 || (length_ = std::ftell(f)) < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        Close();
        return false;
    }
    position_ = 1;
    hitEnd_ = false;
    return true;
}

void HelpFile::Close() {
    file_.reset();
    length_ = 0;
    position_ = 1;
    hitEnd_ = false;
}

void HelpFile::Seek(int64_t position) {
    if (position < 1) position = 1;
    if (position > length_ + 1) position = length_ + 1;
    if (file_ && position != position_) std::fseek(file_.get(), long(position - 1), SEEK_SET);
    position_ = position;
    hitEnd_ = false;
}

int HelpFile::ReadByte() {
    if (!file_ || AtEnd()) {
        hitEnd_ = true;
        return -1;
    }
    int c = std::fgetc(file_.get());
    if (c == EOF) {
        // The file shrank under us: treat what is left as its end.
        length_ = position_ - 1;
        hitEnd_ = true;
        return -1;
    }
    ++position_;
    return c;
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
            same = b >= 0 && std::toupper(b) == std::toupper(static_cast<unsigned char>(name[size_t(i)]));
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
