/*
 * Writes or reads one byte at an offset of a file, leaving its other bytes as they are.
 */
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int WriteByteInPlace(Machine& machine, const std::string& nativePath, int64_t offset, uint8_t value) {
    int fd = ::open(nativePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    // A short write need not set errno; EIO then keeps the failure from being returned as 0.
    if (::pwrite(fd, &value, 1, off_t(offset)) != 1) error = errno ? errno : EIO;
    if (::close(fd) != 0 && error == 0) error = errno;
    std::string reason;
    if (error == 0 && !machine.FileWritten(nativePath, reason)) error = EIO;
    return error;
}

int ReadByteAt(const std::string& nativePath, int64_t offset) {
    int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    uint8_t value = 0;
    ssize_t n = ::pread(fd, &value, 1, off_t(offset));
    ::close(fd);
    // An offset at or past the end reads 0 bytes and gives -1, which no byte value 0..255 can
    // equal.
    return n == 1 ? value : -1;
}

}  // namespace platform
