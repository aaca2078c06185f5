#include "platform/host_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

constexpr std::string_view kSavePrefix = ".zept-save-";
// Longer than any save takes between making its temporary file and locking it.
constexpr time_t kStaleSeconds = 10;

// ".zept-save-" and the six letters or digits mkstemp puts in.
bool IsSaveName(std::string_view name) {
    if (name.size() != kSavePrefix.size() + 6 || !name.starts_with(kSavePrefix)) return false;
    for (char c : name.substr(kSavePrefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// A save killed between writing and renaming leaves its temporary file, as
// large as the model. The next save into the folder removes such files of
// ours that no running save holds, plain files of this user only.
void RemoveStaleSaves(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        if (!IsSaveName(e->d_name)) continue;
        const std::string path = (folder / e->d_name).string();
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            now - st.st_mtime > kStaleSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

bool ReplaceFile(Machine& machine, const std::string& nativePath, std::string_view bytes, std::string& error) {
    return ReplaceFile(nativePath, bytes, error) && machine.FileWritten(nativePath, error);
}

bool ReplaceFile(const std::string& nativePath, std::string_view bytes, std::string& error) {
    const std::string& target = nativePath;
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) folder = ".";

    // What is at the name itself: a link is replaced as rename replaces it,
    // never written through, and a device, pipe or socket is never replaced.
    struct stat old {};
    const bool present = ::lstat(target.c_str(), &old) == 0;
    const bool existed = present && S_ISREG(old.st_mode);
    if (present && S_ISDIR(old.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (present && !existed && !S_ISLNK(old.st_mode)) {
        error = "not a plain file";
        return false;
    }
    // A read-only file stays as it is, as it would on DOS.
    if (existed && ::access(target.c_str(), W_OK) != 0) {
        error = std::strerror(errno);
        return false;
    }

    RemoveStaleSaves(folder);
    std::string temp = (folder / (std::string(kSavePrefix) + "XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Held until the file has its name, so no other save takes it for stale.
    int lock = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock >= 0) ::flock(lock, LOCK_EX);
    mode_t mode = 0666;
    if (existed) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    bool ok = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) ::unlink(temp.c_str());
    if (lock >= 0) ::close(lock);
    if (!ok) {
        error = std::strerror(saved);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

namespace {

// A plain file opened for reading, or -1 with error set. Not blocking on the
// open: a pipe of that name would wait for a writer.
int OpenPlainFile(const std::string& nativePath, std::string& error) {
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "not a plain file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// Appends up to `most` bytes (and one more, to tell a longer file); false
// with error set on a read error.
bool ReadUpTo(int fd, std::string& bytes, size_t most, std::string& error) {
    char buffer[65536];
    while (bytes.size() <= most) {
        ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, most + 1 - bytes.size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, size_t(n));
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& nativePath, std::string& bytes, std::string& error, size_t limit) {
    bytes.clear();
    int fd = OpenPlainFile(nativePath, error);
    if (fd < 0) return false;
    bool ok = ReadUpTo(fd, bytes, limit, error);
    ::close(fd);
    if (ok && bytes.size() > limit) {
        error = "the file is too large";
        ok = false;
    }
    return ok;
}

bool ReadFileStart(const std::string& nativePath, std::string& bytes, size_t count, std::string& error) {
    bytes.clear();
    int fd = OpenPlainFile(nativePath, error);
    if (fd < 0) return false;
    bool ok = ReadUpTo(fd, bytes, count, error);
    ::close(fd);
    if (bytes.size() > count) bytes.resize(count);
    return ok;
}

bool CurrentNativeFolder(std::string& folder, std::string& error) {
    std::error_code ec;
    folder = std::filesystem::current_path(ec).string();
    if (!ec) return true;
    error = ec.message();
    // A deleted folder is still the process's: the system names it with a mark.
    folder = std::filesystem::read_symlink("/proc/self/cwd", ec).string();
    constexpr std::string_view kDeleted = " (deleted)";
    if (ec) folder.clear();
    if (folder.size() > kDeleted.size() && folder.ends_with(kDeleted)) folder.resize(folder.size() - kDeleted.size());
    return false;
}

}  // namespace platform
