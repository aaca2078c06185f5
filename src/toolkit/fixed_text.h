// Fixed-length text fields of the control records and files: always exactly
// N bytes, cut or padded with spaces when set.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace toolkit {

template <size_t N>
struct FixedText {
    std::array<char, N> bytes;

    FixedText() { bytes.fill(' '); }
    FixedText(std::string_view text) { Set(text); }  // NOLINT: records are filled from literals

    void Set(std::string_view text) {
        bytes.fill(' ');
        std::copy_n(text.begin(), std::min(N, text.size()), bytes.begin());
    }
    // Every byte given, without padding rules (empty list items are NULs).
    void Fill(char c) { bytes.fill(c); }
    std::string Str() const { return std::string(bytes.begin(), bytes.end()); }
    // Leading and trailing spaces removed, as the routines use the text.
    std::string Trimmed() const { return Trim(std::string_view(bytes.data(), N)); }
    char& operator[](size_t i) { return bytes[i]; }
    char operator[](size_t i) const { return bytes[i]; }
    bool operator==(const FixedText&) const = default;

    static std::string Trim(std::string_view s) {
        size_t a = s.find_first_not_of(' ');
        if (a == std::string_view::npos) return {};
        size_t b = s.find_last_not_of(' ');
        return std::string(s.substr(a, b - a + 1));
    }
};

inline std::string Trim(std::string_view s) { return FixedText<1>::Trim(s); }

}  // namespace toolkit
