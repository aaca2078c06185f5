// The graphical-buttons file: a file that is not a whole, well-formed set
// of images ends the program with fatal error 100 and leaves the table as
// it was; whatever loads is put on the screen slot by slot.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "toolkit/button_images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor;
    toolkit::Toolkit& tk = h->ed;
    const std::string path =
        zept_fuzz::WriteInput("GRBUTTNS.DAT", std::string_view(reinterpret_cast<const char*>(data), size));

    const auto before = tk.ButtonImages;
    try {
        toolkit::LoadGraphicalButtons(tk, path);
    } catch (const platform::ProgramEnded& e) {
        ZEPT_FUZZ_CHECK(e.status == 100);
        ZEPT_FUZZ_CHECK(tk.ButtonImages == before);
        return 0;
    }
    for (int slot = 0; slot < toolkit::kImageSlots; ++slot) toolkit::PutImage(tk, slot, 620 - 20 * slot, 470 - slot);
    return 0;
}
