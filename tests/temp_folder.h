// A fresh temporary folder made the current directory for one test.
#pragma once

#include <filesystem>
#include <string>

namespace zept_test {

class TempFolder {
public:
    TempFolder() : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zept-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // The built program's DATA folder copied in, as an installed editor has it.
    void CopyProgramData() const {
        std::filesystem::copy(std::filesystem::path(ZEPT_PROGRAM_DIR) / "DATA", path_ / "DATA",
                              std::filesystem::copy_options::recursive);
    }

private:
    std::filesystem::path previous_, path_;
};

}  // namespace zept_test
