// Free memory as the host can give it to this process.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The MemAvailable line of /proc/meminfo, in bytes.
std::optional<uint64_t> ParseMemAvailable(std::string_view meminfo);
// Room left under a cgroup limit: memory.max ("max" means none) less
// memory.current.
std::optional<uint64_t> CgroupRoom(std::string_view memoryMax, std::string_view memoryCurrent);

// The smallest of what the system has available, what the process's cgroup
// still allows and the address-space limit; 0 only if nothing can be read.
uint64_t HostFreeMemory();

}  // namespace platform
