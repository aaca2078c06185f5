// The help file as the viewer reads it: the chapter search, then every page
// of the chapter laid out and drawn, as far as the viewer pages. Each page
// moves on through the file, and a page read again from its start (the
// "<<" button) looks the same.
//
// Input: the chapter name up to the first line feed (at most 24 bytes),
// then the help file; without a line feed the whole input is the file and
// the chapter is "Index".
#include <cstddef>
#include <cstdint>

#include "editor/help/help_file.h"
#include "editor/help/help_page.h"
#include "editor/screen/message_box.h"
#include "fuzz_support.h"

namespace {

using namespace editor;

bool SameMarks(const HelpPage& a, const HelpPage& b) {
    if (a.marks.size() != b.marks.size() || a.LinkCount != b.LinkCount || a.FurtherPage != b.FurtherPage)
        return false;
    for (size_t i = 0; i < a.marks.size(); ++i) {
        const HelpMark &m = a.marks[i], &n = b.marks[i];
        if (m.kind != n.kind || m.top != n.top || m.left != n.left || m.bottom != n.bottom || m.right != n.right ||
            m.text != n.text || m.colour != n.colour || m.slant != n.slant || m.bold != n.bold)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zept_fuzz::HeadlessEditor* h = new zept_fuzz::HeadlessEditor;
    Editor& ed = h->ed;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string name = "Index";
    size_t lf = input.substr(0, 25).find('\n');
    if (lf != std::string_view::npos) {
        name = std::string(input.substr(0, lf));
        input.remove_prefix(lf + 1);
    }
    // The viewer reads the whole file at once; the file around the bytes is
    // the same for every input.
    HelpFile file;
    file.OpenBytes(std::string(input));
    if (!FindHelpChapter(file, name)) return 0;
    ZEPT_FUZZ_CHECK(file.Position() <= file.Length() + 1);
    const std::string title = ReadUntil(file, '<');
    ZEPT_FUZZ_CHECK(title.size() <= kHelpTextLimit);
    file.Seek(file.Position() + 4);

    int16_t top = 0, left = 0;
    CentreBox(kHelpHeight, kHelpWidth, top, left);

    int64_t firstStart = file.Position();
    HelpPage first;
    for (int page = 1; page <= kHelpMaxPages; ++page) {
        const int64_t start = file.Position();
        HelpPage p = LayOutHelpPage(file, top, left);
        ZEPT_FUZZ_CHECK(p.LinkCount >= 0 && p.LinkCount <= kHelpMaxLinks);
        DrawHelpPage(ed, p, top, left);
        if (page == 1) first = p;
        if (!p.FurtherPage) break;
        ZEPT_FUZZ_CHECK(file.Position() > start);
    }
    file.Seek(firstStart);
    ZEPT_FUZZ_CHECK(SameMarks(LayOutHelpPage(file, top, left), first));
    return 0;
}
