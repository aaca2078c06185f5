/*
 * Estimates how many bytes this process can still get, as the smallest of several limits read from
 * the system. Small parsers turn the text of /proc and cgroup files into optional numbers, where
 * an empty optional means "no figure from this source". HostFreeMemory gathers the sources one by
 * one and lowers its running result with each that gives a figure, so an unreadable file drops out
 * instead of counting as zero.
 */
#include "platform/host_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// Stops at the first non-digit, so "  2048 kB" gives 2048. The word "max", empty text and a value
// beyond 64 bits all give nullopt.
std::optional<uint64_t> ParseNumber(std::string_view text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// A file that cannot be opened yields an empty string, which the parsers then turn into nullopt.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The cgroup v2 folder of this process, from /proc/self/cgroup ("0::/path").
std::string OwnCgroupFolder() {
    std::string text = ReadWholeFile("/proc/self/cgroup");
    size_t at = text.find("0::");
    if (at == std::string::npos) return {};
    size_t end = text.find('\n', at);
    // "0::/a/b" and a newline become "/sys/fs/cgroup/a/b"; the newline must stay out of the path.
    return "/sys/fs/cgroup" + text.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
}

}  // namespace

std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo) {
    constexpr std::string_view key = "MemAvailable:";
    for (size_t at = 0; at < meminfo.size();) {
        size_t end = meminfo.find('\n', at);
        std::string_view line = meminfo.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (line.substr(0, key.size()) == key) {
            auto kib = ParseNumber(line.substr(key.size()));
            // Checked before multiplying, since the product would wrap round to a small figure.
            if (!kib || *kib > UINT64_MAX / 1024) return std::nullopt;
            return *kib * 1024;
        }
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return std::nullopt;
}

std::optional<uint64_t> CgroupRoom(std::string_view memoryMax, std::string_view memoryCurrent) {
    auto limit = ParseNumber(memoryMax);
    auto used = ParseNumber(memoryCurrent);
    if (!limit || !used) return std::nullopt;
    // Usage can stand above the limit, for instance after the limit was lowered; the unsigned
    // difference would then wrap to a huge number.
    return *limit > *used ? *limit - *used : 0;
}

uint64_t HostFreeMemory() {
    std::optional<uint64_t> room = ParseMemAvailable(ReadWholeFile("/proc/meminfo"));
    if (!room) {
        long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
        if (pages > 0 && size > 0) room = uint64_t(pages) * uint64_t(size);
    }
    std::string cgroup = OwnCgroupFolder();
    if (!cgroup.empty()) {
        if (auto c = CgroupRoom(ReadWholeFile(cgroup + "/memory.max"), ReadWholeFile(cgroup + "/memory.current")))
            room = room ? std::min(*room, *c) : *c;
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        room = room ? std::min<uint64_t>(*room, limit.rlim_cur) : uint64_t(limit.rlim_cur);
    return room.value_or(0);
}

}  // namespace platform
