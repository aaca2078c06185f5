#include "platform/web/import_worker.h"

#include <emscripten.h>

namespace platform {

namespace {

ImportAnswerer answerer = nullptr;

EM_JS(void, WorkerAnswer, (const char* bytes, size_t size), {
    const answer = HEAPU8.slice(bytes, bytes + size);
    postMessage(answer, [answer.buffer]);
});

}  // namespace

void ServeImports(ImportAnswerer answer) { answerer = answer; }

}  // namespace platform

// Called by the worker's script (import_worker.js) with the file it put
// into the worker's file system.
extern "C" EMSCRIPTEN_KEEPALIVE void ZeptImportFile(const char* nativePath) {
    const std::string answer = platform::answerer(nativePath);
    platform::WorkerAnswer(answer.data(), answer.size());
}
