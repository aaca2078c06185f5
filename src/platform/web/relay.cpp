/*
 * Finds a program by its path and runs it as a plain call, with exceptions in the place of exec
 * and exit. ProgramAt returns a pointer into the caller's table, so the table must outlive the
 * chain that runs from it.
 */
#include "platform/web/relay.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view WithoutTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path;
}

}  // namespace

const Program* ProgramAt(std::span<const Program> programs, std::string_view programFolder, std::string_view path) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    std::string_view folder = slash == 0 ? std::string_view("/") : path.substr(0, slash);
    if (WithoutTrailingSlashes(folder) != WithoutTrailingSlashes(programFolder)) return nullptr;
    std::string_view name = path.substr(slash + 1);
    // A name that is just ".exe" is left whole, so it never shrinks to an empty one.
    if (name.size() > 4 && SameIgnoringCase(name.substr(name.size() - 4), ".exe")) name.remove_suffix(4);
    for (const Program& p : programs)
        if (SameIgnoringCase(name, p.name)) return &p;
    return nullptr;
}

int RunInPlaceChain(Machine& machine, const Program& first, const std::function<void()>& fresh) {
    const Program* running = &first;
    for (;;) {
        // Runs before each program of the chain, not only the first.
        fresh();
        try {
            return running->entry(machine);
        } catch (const StartInPlace& next) {
            // The old program's stack is already unwound here, so a long chain does not nest
            // calls.
            running = next.program;
        } catch (const ProgramEnded& end) {
            return end.status;
        }
    }
}

}  // namespace platform
