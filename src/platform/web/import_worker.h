// The page's import worker: a program of its own in a Web Worker, which
// parses one foreign mesh file the page hands it and answers with the
// importer's bytes. The page ends the worker when it takes too long.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The importer's answer for the file at nativePath.
using ImportAnswerer = std::string (*)(const std::string& nativePath);

// The worker's memory can grow to this and no further (its link's
// MAXIMUM_MEMORY).
constexpr uint64_t kImportWorkerMemory = 2ull << 30;

// Answers the page's files with answer, from when the program's main
// returns; the worker stays for them.
void ServeImports(ImportAnswerer answer);

}  // namespace platform
