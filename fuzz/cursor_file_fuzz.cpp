// Cursor files: a file that is not a whole cursor is reported with the
// file's name and leaves the slot as it was; a whole one becomes the
// pointer.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor;
    toolkit::Toolkit& tk = h->ed;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = zept_fuzz::WriteInput("std.crs", bytes);

    const auto before = tk.CursorTable;
    const std::string message = toolkit::LoadCursorFile(tk, 2, path);
    const bool whole = bytes.size() >= 70 && bytes.substr(0, 6) == "BiNCRS";
    ZEPT_FUZZ_CHECK(message.empty() == whole);
    if (!whole) {
        ZEPT_FUZZ_CHECK(message.find(path) != std::string::npos);
        ZEPT_FUZZ_CHECK(tk.CursorTable == before);
        return 0;
    }
    for (int i = 0; i < 32; ++i)
        ZEPT_FUZZ_CHECK(tk.CursorTable[2][i] == uint16_t(data[6 + 2 * i] | data[7 + 2 * i] << 8));
    toolkit::SetMouseCursor(tk, 2);
    return 0;
}
