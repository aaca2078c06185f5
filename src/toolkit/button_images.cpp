#include "toolkit/button_images.h"

#include <string_view>

#include "platform/dos_path.h"
#include "platform/host_files.h"
#include "toolkit/fatal_error.h"
#include "toolkit/raster.h"

namespace toolkit {

namespace {

constexpr char kFileId[] = "ZEPT_GRAPHICALBUTTONS";
constexpr size_t kFileIdLength = sizeof kFileId - 1;
constexpr size_t kSlotBytes = kWordsPerImage * 4;
// Far more than a full table needs: a larger file is not a buttons file.
constexpr size_t kLargestFile = 65536;

// Bytes of one image as the raster-save layout has them: the 4-byte size
// header and, per row, four planes of whole bytes.
size_t ImageBytes(int width, int height) { return 4 + size_t(height) * 4 * size_t((width + 7) / 8); }

uint8_t SlotByte(const Toolkit& tk, int slot, size_t at) {
    uint32_t word = tk.ButtonImages[size_t(slot) * kWordsPerImage + at / 4];
    return uint8_t(word >> (8 * (at % 4)));
}

// Fills `table` from the file's bytes; otherwise says which check failed.
std::string ReadGraphicalButtons(std::string_view f, std::array<uint32_t, kImageSlots * kWordsPerImage>& table) {
    auto byte = [&](size_t i) { return uint32_t(uint8_t(f[i])); };
    size_t at = 0;
    auto has = [&](size_t bytes) { return f.size() - at >= bytes; };
    auto int16 = [&] {
        int16_t v = int16_t(byte(at) | byte(at + 1) << 8);
        at += 2;
        return v;
    };

    if (!has(kFileIdLength) || f.substr(0, kFileIdLength) != kFileId) return "does not begin with " + std::string(kFileId);
    at = kFileIdLength;
    if (!has(2)) return "cut short before the image count";
    int n = int16();
    if (n < 0 || n > kImageSlots) return "image count " + std::to_string(n) + " out of range";

    for (int i = 0; i < n; ++i) {
        const std::string image = "image " + std::to_string(i);
        if (!has(2)) return "cut short before " + image;
        int words = int16() + 1;
        if (words < 0 || words > kWordsPerImage) return image + ": word count out of range";
        if (!has(size_t(words) * 4 + 1)) return "cut short in " + image;
        for (int j = 0; j < words; ++j) {
            table[size_t(kWordsPerImage) * i + j] =
                byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
            at += 4;
        }
        ++at;  // separator
        // An image whose size claims more rows than its record holds would
        // be drawn from the next slot.
        if (words > 0) {
            int width = int(table[size_t(kWordsPerImage) * i] & 0xFFFF);
            int height = int(table[size_t(kWordsPerImage) * i] >> 16);
            if (ImageBytes(width, height) > size_t(words) * 4) return image + " larger than its record";
        }
    }
    return {};
}

}  // namespace

void LoadGraphicalButtons(Toolkit& tk, const std::string& path) {
    std::string bytes, error;
    if (!platform::ReadWholeFile(path, bytes, error, kLargestFile))
        FatalError(tk, 100, platform::NativeToDos(path) + ": " + error);
    LoadGraphicalButtonBytes(tk, bytes, path);
}

void LoadGraphicalButtonBytes(Toolkit& tk, std::string_view bytes, const std::string& path) {
    // Filled aside and taken over whole, so a damaged file changes nothing.
    std::array<uint32_t, kImageSlots * kWordsPerImage> table{};
    const std::string failed = ReadGraphicalButtons(bytes, table);
    if (!failed.empty()) FatalError(tk, 100, platform::NativeToDos(path) + ": " + failed);
    tk.ButtonImages = table;
}

void PutImage(Toolkit& tk, int slot, int x, int y) {
    if (slot < 0 || slot >= kImageSlots) return;
    int width = SlotByte(tk, slot, 0) | SlotByte(tk, slot, 1) << 8;
    int height = SlotByte(tk, slot, 2) | SlotByte(tk, slot, 3) << 8;
    if (ImageBytes(width, height) > kSlotBytes) return;
    size_t planeBytes = size_t((width + 7) / 8);
    for (int row = 0; row < height; ++row) {
        size_t rowStart = 4 + size_t(row) * 4 * planeBytes;
        for (int col = 0; col < width; ++col) {
            int colour = 0;
            for (int plane = 0; plane < 4; ++plane) {
                uint8_t b = SlotByte(tk, slot, rowStart + size_t(plane) * planeBytes + size_t(col / 8));
                if (b & (0x80 >> (col % 8))) colour |= 1 << plane;
            }
            SetPixel(tk, x + col, y + row, colour);
        }
    }
}

}  // namespace toolkit
