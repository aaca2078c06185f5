// The page's import worker: the mesh library's reading of a foreign file,
// as the desktop program's import child runs it.
#include "editor/exchange/foreign_file.h"
#include "platform/web/import_worker.h"

namespace {

std::string Answer(const std::string& nativePath) {
    return editor::ImporterAnswer(nativePath, editor::ParseForeignFile, platform::kImportWorkerMemory);
}

}  // namespace

int main() { platform::ServeImports(Answer); }
