// The machine layer: everything the three programs ask of the computer.
// It stands in for the VGA, the mouse driver, the keyboard BIOS and the DOS
// calls. Raster drawing is not here: the toolkit draws into the frame buffer
// itself so that every backend shows the same pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class VideoMode { Text80x25, Vga640x480x16, Mcga320x200x256 };

struct Rgb6 {
    uint8_t r = 0, g = 0, b = 0;  // 0..63 each
};

// The program ended (exit, exec in place) on a machine without processes:
// thrown by the headless backend while a test drives a program, and by the
// web backend, which runs the programs one after another in one page. The
// desktop backend never throws it.
struct ProgramEnded {
    int status = 0;
};

// Mouse button bits as the mouse driver reports them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

// Shift-state bits as the keyboard BIOS reports them.
constexpr int kRightShift = 1;
constexpr int kLeftShift = 2;

// What the user asked of a program from outside its screen: the controls
// of the web page around it.
struct OutsideRequest {
    enum Kind { None, OpenModel, ImportModel, DownloadModel } kind = None;
    std::string path;    // OpenModel, ImportModel: the file, a native path
    std::string format;  // DownloadModel: "3DP", or the extension of a mesh format
};

class Machine {
public:
    virtual ~Machine() = default;

    // Video. Setting a mode clears the frame buffer to colour 0; the
    // 640x480 mode loads the standard 16-colour palette, the others leave
    // the palette black.
    virtual void SetVideoMode(VideoMode mode) = 0;
    virtual VideoMode Mode() const = 0;
    virtual int Width() const = 0;   // 640, 320, or 80 in text mode
    virtual int Height() const = 0;  // 480, 200, or 25 in text mode
    // One byte per pixel holding the colour number, row by row.
    virtual uint8_t* Frame() = 0;
    virtual void SetPalette(int index, int red, int green, int blue) = 0;
    virtual Rgb6 Palette(int index) const = 0;

    // The text screen: one line of text, printed to standard output.
    virtual void PrintLine(std::string_view line) = 0;
    // A fatal report for a user who may not be watching a terminal: shown
    // in a native message box where the backend can.
    virtual void ShowFatalReport(std::string_view text) = 0;

    // Pointer. Position in frame-buffer pixels, clamped to the range.
    virtual bool ResetPointer() = 0;  // false when there is no pointing device
    virtual void ShowPointer() = 0;   // hides and shows nest, as the driver counts
    virtual void HidePointer() = 0;
    virtual bool PointerVisible() const = 0;
    virtual void ReadPointer(int& buttons, int& x, int& y) = 0;
    virtual void SetPointerRange(int xmin, int ymin, int xmax, int ymax) = 0;
    // 16 words of AND mask then 16 of XOR mask, most significant bit leftmost.
    virtual void SetPointerShape(const uint16_t masks[32], int hotX, int hotY) = 0;

    // Keyboard: one byte of the DOS character stream, or -1 when nothing
    // waits. Extended keys arrive as 0 followed by the PC scan code.
    virtual int ReadKey() = 0;
    virtual bool KeyWaiting() = 0;
    virtual int ShiftState() = 0;  // kLeftShift | kRightShift

    virtual double SecondsSinceMidnight() = 0;

    // One pass of a waiting loop: present the frame if it changed, then
    // sleep to the next 70 Hz tick.
    virtual void Tick() = 0;
    // Present at once without waiting (progress shown inside one pass).
    virtual void Present() = 0;

    virtual uint64_t FreeMemory() = 0;

    // 0 when path names a program this machine can start, else the
    // system's error number (asked before anything is handed over).
    virtual int CheckProgram(const std::string& path) = 0;
    // Start a program in place of this one; returns only on failure, with
    // the system's error number.
    virtual int ExecInPlace(const std::string& path) = 0;
    // Run a program as a child and wait: its exit status, or -1 with
    // errorNumber set when it could not be started.
    virtual int RunChild(const std::string& path, int& errorNumber) = 0;
    [[noreturn]] virtual void EndProgram(int status) = 0;

    // The window manager asked the window to close: true once per request.
    virtual bool CloseRequested() = 0;
    // The window's title (and the fatal report box's), for one of several
    // windows of the same program to tell itself apart.
    virtual void SetTitle(const std::string& title) {}

    // Holds the program folder for this program, and for those started in
    // its place: false when another running program holds it. A machine
    // that runs one program at a time always holds its folder.
    virtual bool HoldFolder(const std::string& nativeFolder) { return true; }

    // A file was replaced or written in place. A machine whose files live
    // in memory (the web page's) keeps them from here: false, with the
    // reason, when it could not, and the write has then failed.
    virtual bool FileWritten(const std::string& nativePath, std::string& error) { return true; }
    // False for a folder whose files do not outlive the program (the web
    // page keeps only its home).
    virtual bool KeepsFolder(const std::string& nativeFolder) { return true; }
    // The file to write should the program be left without its Exit (the
    // browser's tab closed), as it stands now; handed over again on every
    // pass, and forgotten when the program ends.
    virtual void WriteOnLeaving(const std::string& nativePath, std::string_view bytes) {}
    // Whether the model has changes not saved, told on every pass: the web
    // page asks before it reloads itself onto a new version.
    virtual void TellUnsavedChanges(bool unsaved) {}
    // The next request from outside the screen, once each.
    virtual OutsideRequest TakeOutsideRequest() { return {}; }
    // A model asked for from outside was not opened (refused, or kept
    // out by the user's answer): what was put there for it can go.
    virtual void ModelNotOpened(const std::string& nativePath) {}
    // Hands the user a copy of a file (the browser's download).
    virtual void OfferDownload(const std::string& name, std::string_view bytes) {}
    // A machine without processes (the web page) parses a foreign mesh
    // file apart from the program, given at most seconds: true with the
    // importer's answer (plain faces' bytes, not to be trusted), false
    // with why there is none.
    virtual bool ParseForeignFile(const std::string& nativePath, int seconds, std::string& answer, std::string& reason) {
        reason = "this machine has no importer";
        return false;
    }
};

constexpr double kTicksPerSecond = 70.0;

}  // namespace platform
