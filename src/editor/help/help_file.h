// The help file as the viewer reads it: a plain byte stream, positions
// counted from 1, opened for reading only, one chapter at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace editor {

class HelpFile {
public:
    // False when the file is missing or cannot be read; nothing is created.
    // The whole file is read at once: it is small, and read byte by byte.
    bool Open(const std::string& nativePath);
    // The same for the file's bytes, read already.
    void OpenBytes(std::string bytes);
    void Close();

    int64_t Length() const { return int64_t(bytes_.size()); }
    // The position of the next byte to read, from 1.
    int64_t Position() const { return position_; }
    void Seek(int64_t position);
    // The next byte, or -1 past the end.
    int ReadByte() {
        if (AtEnd()) {
            hitEnd_ = true;
            return -1;
        }
        return uint8_t(bytes_[position_++ - 1]);
    }
    bool AtEnd() const { return position_ > Length(); }
    // A read met the end since the last Seek: what was being read is cut.
    bool HitEnd() const { return hitEnd_; }

private:
    std::string bytes_;
    int64_t position_ = 1;
    bool hitEnd_ = false;
};

// No text of the help file is kept longer than this: a damaged file with
// no separators must not fill the memory. The rest is read and dropped.
constexpr size_t kHelpTextLimit = 4096;

// The bytes before d (at most kHelpTextLimit of them); d is consumed.
// Stops at the end of the file, which the caller sees as HitEnd().
std::string ReadUntil(HelpFile& file, char d);
void SkipUntil(HelpFile& file, char d);

// Finds the first "<chunk>" header whose next name.size() bytes equal name
// without regard to case, and leaves the file at the title, after the
// separator byte. False when there is none.
bool FindHelpChapter(HelpFile& file, std::string_view name);

}  // namespace editor
