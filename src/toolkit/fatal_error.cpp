#include "toolkit/fatal_error.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace toolkit {

namespace {

struct ErrorText {
    int code;
    const char* description;
    const char* remedy;
};

constexpr ErrorText kErrors[] = {
    {7, "Out of program memory", "Free up more conventional DOS memory..."},
    {9, "Index out of range / array index exceeded", "None, know beta error. Please wait for final release..."},
    {100, "File ID check failed", "Please reinstall the program..."},
    {101, "INI file corrupted", "Please reinstall the program..."},
    {102, "Test error for beta testing purposes", "Please ignore..."},
};
constexpr ErrorText kUnexpected = {0, "Unexpected error", "None, if error persists contact autor..."};

const ErrorText& Lookup(float code) {
    for (const ErrorText& e : kErrors)
        if (static_cast<float>(e.code) == code) return e;
    return kUnexpected;
}

// Printed numbers carry a leading space (the sign's place) and a trailing one.
std::string PrintedNumber(float code) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(std::fabs(code)));
    return std::string(code < 0 ? "-" : " ") + text + " ";
}

// A folder or file name goes to a terminal: its control codes must not act
// there, nor break the report's lines.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (uint8_t(c) < 32 || uint8_t(c) == 127) c = '?';
    return out;
}

}  // namespace

std::string FatalErrorReport(float code, std::string_view location) {
    const ErrorText& e = Lookup(code);
    return "** FATAL ERROR (" + PrintedNumber(code) + ") OCCURRED **\n"
           "\n"
           "Error location    : " + Printable(location) + "\n"
           "Error description : " + std::string(e.description) + "\n"
           "Error remedy      : " + std::string(e.remedy) + "\n"
           "\n";
}

void FatalError(Toolkit& tk, float code, std::string_view location) {
    tk.machine.SetVideoMode(platform::VideoMode::Text80x25);
    const std::string report = FatalErrorReport(code, location);
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        tk.machine.PrintLine(std::string_view(report).substr(start, end - start));
        start = end + 1;
    }
    tk.machine.ShowFatalReport(report);
    const long status = std::lrint(code);
    tk.machine.EndProgram(status > 0 && status < 256 ? static_cast<int>(status) : 1);
    std::abort();  // not reached: the compiler cannot see through the virtual call
}

}  // namespace toolkit
