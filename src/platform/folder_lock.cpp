#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// The descriptor of the held folder, for the program started in this one's place.
constexpr const char* kInheritedLock = "ZEPT_FOLDER_LOCK";

bool SameFolder(int fd, const struct stat& folder) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == folder.st_dev && st.st_ino == folder.st_ino;
}

// The lock this program was started with, when it is one on this folder.
int InheritedLock(const struct stat& folder) {
    const char* named = std::getenv(kInheritedLock);
    if (!named || !*named) return -1;
    char* end = nullptr;
    long fd = std::strtol(named, &end, 10);
    if (*end != '\0' || fd < 0 || fd > 65535 || !SameFolder(int(fd), folder)) return -1;
    // The same open folder: locking it again only confirms the lock held.
    return ::flock(int(fd), LOCK_EX | LOCK_NB) == 0 ? int(fd) : -1;
}

}  // namespace

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool FolderLock::Hold(const std::string& nativeFolder) {
    struct stat folder {};
    if (::stat(nativeFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return true;
    if (fd_ >= 0 && SameFolder(fd_, folder)) return true;

    int fd = acrossExec_ ? InheritedLock(folder) : -1;
    if (fd < 0) {
        fd = ::open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | (acrossExec_ ? 0 : O_CLOEXEC));
        if (fd < 0) return true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            if (held) return false;
            fd = -1;
        }
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    if (acrossExec_) {
        if (fd_ >= 0)
            ::setenv(kInheritedLock, std::to_string(fd_).c_str(), 1);
        else
            ::unsetenv(kInheritedLock);
    }
    return true;
}

}  // namespace platform
