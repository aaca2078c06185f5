#include "editor/exchange/child_parse.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "editor/exchange/foreign_file.h"

namespace editor {

namespace {

// The largest answer the plain form allows for, with room to spare.
constexpr size_t kMaxAnswerBytes = size_t(kMaxPlainPolygons) * (8 + 24 * 8) + (64u << 20);

// The child's address space when it starts: the limit comes on top, so a
// process that reserves much up front (a sanitizer's shadow) still works.
uint64_t AddressSpaceInUse() {
    // Stays 0 when the file can't be read; the limit is then memoryBytes alone.
    uint64_t pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * uint64_t(sysconf(_SC_PAGESIZE));
}

// The child's descriptors: the pipe as descriptor 3, the standard three
// on /dev/null, nothing else. An inherited one (the caller's output, the
// editor's folder lock) would otherwise stay held by a child that hangs.
int KeepOnlyPipe(int out) {
    constexpr int kPipe = 3;
    if (out != kPipe) {
        if (dup2(out, kPipe) < 0) _exit(1);
    }
    fcntl(kPipe, F_SETFD, 0);
    int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd)
        if (null >= 0 && null != fd) dup2(null, fd);
    if (close_range(kPipe + 1, ~0u, 0) != 0) {
        const long most = sysconf(_SC_OPEN_MAX);
        for (long fd = kPipe + 1; fd < (most > 0 ? most : 65536); ++fd) close(int(fd));
    }
    return kPipe;
}

[[noreturn]] void RunChild(int out, pid_t parent, const std::string& nativePath, const ChildLimits& limits) {
    // Ends with the parent, also when the parent ended before this took hold.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
    out = KeepOnlyPipe(out);
    // A reader blocked on a pipe named in the file uses no processor time:
    // its own clock ends it even when no parent watches any more.
    alarm(unsigned(limits.seconds) + 1);
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    rlimit cpu{rlim_t(limits.seconds), rlim_t(limits.seconds + 1)};
    setrlimit(RLIMIT_CPU, &cpu);
    rlimit memory{rlim_t(AddressSpaceInUse() + limits.memoryBytes), rlim_t(AddressSpaceInUse() + limits.memoryBytes)};
    setrlimit(RLIMIT_AS, &memory);
    const std::string answer =
        ImporterAnswer(nativePath, limits.parser ? limits.parser : ParseForeignFile, limits.memoryBytes);
    for (size_t done = 0; done < answer.size();) {
        ssize_t n = write(out, answer.data() + done, answer.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    _exit(0);
}

double Now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Reads the child's answer until it ends, the time is up or it grows
// beyond any answer; false unless it ended.
bool ReadAnswer(int in, double deadline, std::string& answer, bool& late) {
    char buffer[65536];
    for (;;) {
        double left = deadline - Now();
        if (left <= 0) {
            late = true;
            return false;
        }
        pollfd p{in, POLLIN, 0};
        // Rounded up: with 0.4 ms left the timeout is 1 ms, where 0 would make the loop spin. A
        // timeout just returns to the deadline test.
        int ready = poll(&p, 1, int(left * 1000) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        answer.append(buffer, size_t(n));
        if (answer.size() > kMaxAnswerBytes) return false;
    }
}

}  // namespace

bool ParseInChild(const std::string& nativePath, const ChildLimits& limits, PlainFaces& faces, std::string& reason) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        reason = std::string("no pipe to the importer (") + std::strerror(errno) + ")";
        return false;
    }
    const pid_t parent = getpid();
    pid_t child = fork();
    if (child < 0) {
        reason = std::string("the importer could not be started (") + std::strerror(errno) + ")";
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return false;
    }
    if (child == 0) {
        close(pipeEnds[0]);
        RunChild(pipeEnds[1], parent, nativePath, limits);
    }
    close(pipeEnds[1]);
    std::string answer;
    bool late = false;
    bool ended = ReadAnswer(pipeEnds[0], Now() + limits.seconds, answer, late);
    close(pipeEnds[0]);
    if (!ended) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string time = "it took the importer longer than " + std::to_string(limits.seconds) +
                             (limits.seconds == 1 ? " second" : " seconds");
    if (late) {
        reason = time;
        return false;
    }
    if (!ended) {
        reason = "the importer's answer is larger than any model";
        return false;
    }
    if (WIFSIGNALED(status)) {
        int sig = WTERMSIG(status);
        reason = sig == SIGXCPU || sig == SIGKILL || sig == SIGALRM ? time : std::string("the importer crashed (") + strsignal(sig) + ")";
        return false;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        reason = "the importer failed";
        return false;
    }
    return ReadPlainFaces(answer, faces, reason);
}

}  // namespace editor
