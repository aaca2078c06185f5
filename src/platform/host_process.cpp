#include "platform/host_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace platform {

int ProgramAccessError(const std::string& path) { return ::access(path.c_str(), X_OK) == 0 ? 0 : errno; }

int ExecProgram(const std::string& path) {
    // The new program inherits stdout; what this one printed must not be lost.
    std::fflush(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    return errno;
}

int RunProgram(const std::string& path, int& errorNumber) {
    std::fflush(nullptr);
    errorNumber = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn reports a failed exec (missing file, no permission) as its
    // result, unlike a bare fork whose child could only exit with a code.
    int rc = posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        errorNumber = rc;
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            errorNumber = errno;
            return -1;
        }
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return status;
}

}  // namespace platform
