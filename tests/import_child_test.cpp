// The import child runs apart from its caller: none of the caller's
// descriptors, no core file, its own clock, and it ends with the caller.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "editor/exchange/child_parse.h"
#include "temp_folder.h"

namespace {

using editor::PlainFaces;

std::string Target(const std::string& fd) {
    char buffer[256];
    const ssize_t n = ::readlink(("/proc/self/fd/" + fd).c_str(), buffer, sizeof buffer);
    return n < 0 ? "?" : std::string(buffer, size_t(n));
}

// A stand-in for the mesh library that says what the child runs with.
bool Surroundings(const std::string&, PlainFaces&, std::string& reason) {
    rlimit core{};
    ::getrlimit(RLIMIT_CORE, &core);
    int deathSignal = 0;
    ::prctl(PR_GET_PDEATHSIG, &deathSignal);
    reason = "core " + std::to_string(core.rlim_cur) + ", death signal " + std::to_string(deathSignal) + ", alarm " +
             (::alarm(0) > 0 ? "set" : "none") + ", descriptors";
    DIR* dir = ::opendir("/proc/self/fd");
    const int own = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || name == std::to_string(own)) continue;
        reason += " " + name + (std::stoi(name) <= 2 ? "=" + Target(name) : "");
    }
    ::closedir(dir);
    return false;
}

bool Crash(const std::string&, PlainFaces&, std::string&) {
    std::raise(SIGSEGV);
    return false;
}

TEST(ImportChild, KeepsNothingOfItsCallerAndDiesWithIt) {
    // Held as an editor holds its folder lock: open, not closed on exec.
    const int held = ::open("/", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    editor::ChildLimits limits;
    limits.parser = Surroundings;
    PlainFaces faces;
    std::string reason;
    EXPECT_FALSE(editor::ParseInChild("x.obj", limits, faces, reason));
    ::close(held);
    // Descriptor 3 in the list, the pipe the answer comes through.
    EXPECT_EQ(reason, "core 0, death signal 9, alarm set, descriptors 0=/dev/null 1=/dev/null 2=/dev/null 3");
}

TEST(ImportChild, ACrashLeavesNoCoreFileWithCoreDumpsOn) {
    zept_test::TempFolder folder;
    rlimit before{};
    ::getrlimit(RLIMIT_CORE, &before);
    rlimit unlimited{before.rlim_max, before.rlim_max};
    ::setrlimit(RLIMIT_CORE, &unlimited);
    editor::ChildLimits limits;
    limits.parser = Crash;
    PlainFaces faces;
    std::string reason;
    EXPECT_FALSE(editor::ParseInChild("x.obj", limits, faces, reason));
    ::setrlimit(RLIMIT_CORE, &before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().filename().string().rfind("core", 0), 0u) << entry.path();
}

}  // namespace
