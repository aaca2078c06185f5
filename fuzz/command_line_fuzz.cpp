// The editor's command line: arguments (split at each zero byte) to the
// files a command would read and write. Every name is one the user gave,
// unchanged; an import writes only a .3dp, an export only a mesh file and
// its MTL beside it, which differs from the named file only in its
// extension. The host path of such a name, made in a scratch folder, goes
// back to the same file through the DOS names only when no backslash is in
// it (otherwise a model opened by it is saved under a new name).
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/app/command_line.h"
#include "editor/exchange/model_export.h"
#include "fuzz_support.h"
#include "platform/dos_path.h"

namespace {

using namespace editor;
namespace fs = std::filesystem;

bool Given(const std::vector<std::string>& arguments, const std::string& name) {
    return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A name of one entry in the scratch folder: the DOS names lead back to it
// exactly when they can hold it.
void CheckDosRoundTrip(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos || name.size() > 200)
        return;
    const std::string path = zept_fuzz::WriteInput(name, "x");
    const bool back = platform::DosToNative(platform::NativeToDos(path)) == path;
    ::unlink(path.c_str());
    ZEPT_FUZZ_CHECK(back == (name.find('\\') == std::string::npos));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zept_fuzz::ScratchFolder();
    std::vector<std::string> arguments;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty())
        for (size_t at = 0;;) {
            const size_t end = std::min(bytes.find('\0', at), bytes.size());
            arguments.emplace_back(bytes.substr(at, end - at));
            if (end == bytes.size() || arguments.size() > 16) break;
            at = end + 1;
        }

    const CommandLine line = ReadCommandLine(arguments);
    const std::vector<std::string> written = FilesToWrite(line);
    switch (line.action) {
        case CommandAction::Wrong: ZEPT_FUZZ_CHECK(!line.wrong.empty() && written.empty()); return 0;
        case CommandAction::Help: ZEPT_FUZZ_CHECK(arguments.size() == 1 && written.empty()); return 0;
        case CommandAction::Edit:
            ZEPT_FUZZ_CHECK(written.empty());
            ZEPT_FUZZ_CHECK(line.from.empty() || Given(arguments, line.from));
            ZEPT_FUZZ_CHECK(arguments.size() <= 2);
            if (!line.from.empty()) CheckDosRoundTrip(line.from);
            return 0;
        case CommandAction::Export:
        case CommandAction::Import: break;
    }
    ZEPT_FUZZ_CHECK(Given(arguments, line.from) && Given(arguments, line.to));
    ZEPT_FUZZ_CHECK(!written.empty() && written[0] == line.to);
    if (line.action == CommandAction::Import) {
        ZEPT_FUZZ_CHECK(written.size() == 1);
        ZEPT_FUZZ_CHECK(line.to.size() >= 4 && Lower(line.to.substr(line.to.size() - 4)) == ".3dp");
    } else {
        ZEPT_FUZZ_CHECK(MeshFormatOf(line.to) != MeshFormat::Unknown);
        ZEPT_FUZZ_CHECK(written.size() == (MeshFormatOf(line.to) == MeshFormat::Obj ? 2u : 1u));
        if (written.size() == 2) {
            const std::string& mtl = written[1];
            ZEPT_FUZZ_CHECK(mtl.size() == line.to.size() && mtl.compare(0, mtl.size() - 3, line.to, 0, mtl.size() - 3) == 0);
            ZEPT_FUZZ_CHECK(Lower(mtl.substr(mtl.size() - 4)) == ".mtl");
        }
    }
    // The folder a name is written in is the one the name says.
    for (const std::string& file : written) {
        std::error_code ec;
        const fs::path full = fs::absolute(file, ec);
        ZEPT_FUZZ_CHECK(ec || full.filename() == fs::path(file).filename());
    }
    CheckDosRoundTrip(line.to);
    return 0;
}
