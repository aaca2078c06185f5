/*
 * Turns the program's arguments into a CommandLine and carries out the commands that need no
 * screen. ReadCommandLine sorts options from file names and refuses combinations that make no
 * sense; RunCommand then hands the result to Export or Import. Both first refuse to write over
 * their own input, then work on a model of their own and write only after the checks before it
 * have passed. Success is one line on standard output and status 0, failure one line on standard
 * error and status 1.
 */
#include "editor/app/command_line.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <iostream>

#include "editor/exchange/model_export.h"
#include "editor/exchange/model_import.h"
#include "editor/model/model_data.h"
#include "editor/model/model_file.h"
#include "model/model.h"

namespace editor {

namespace {

// The rules told here are enforced in ReadCommandLine, Export and Import, so a changed option has
// to be changed in both places.
constexpr const char* kUsage =
    "Usage: zept [MODEL.3DP]            start ZEPT Designer, with the model open\n"
    "       zept --export [--ascii] [--enabled-layers] [--force] [--] MODEL.3DP OUT.obj|OUT.stl|OUT.ply|OUT.glb\n"
    "       zept --import [--fit | --keep-units [--allow-loss]] [--] IN.ext OUT.3DP\n"
    "       zept --help\n"
    "\n"
    "  --export          write the model in another program's mesh format, chosen by\n"
    "                    the extension: Wavefront OBJ (with its MTL), STL, PLY or glTF\n"
    "                    binary; one group and material per layer; a face with the\n"
    "                    same corners as another is written once, and counted;\n"
    "                    axes as the front view shows the model:\n"
    "                      OBJ, glTF  x right, y up, z toward the viewer\n"
    "                      STL, PLY   x right, z up, y away from the viewer\n"
    "  --ascii           STL as text rather than binary\n"
    "  --enabled-layers  only the faces of the enabled layers\n"
    "  --force           replace the MTL file an OBJ comes with when one of its name\n"
    "                    is there already (without it, the export is refused)\n"
    "  --import          read a mesh file of any format the mesh library knows and save\n"
    "                    it as a model; STL and PLY are read +Z up, the others +Y up;\n"
    "                    the file's units are kept when that loses no face on the\n"
    "                    grid, otherwise the model is centred and scaled by a round\n"
    "                    factor to fill the editing view at the standard zoom, or\n"
    "                    more where that would lose faces (\"scaled by 100 to fit\n"
    "                    the grid\")\n"
    "  --fit             scale to fit even when keeping the units loses nothing\n"
    "  --keep-units      keep the units even when that loses faces: the loss is said\n"
    "                    and nothing is written (status 1)\n"
    "  --allow-loss      with --keep-units: write what is left all the same\n"
    "  --help            show this text\n"
    "  --                the names that follow are files, also when they begin with -\n"
    "\n"
    "File names are taken as they are given: a backslash is part of a name and\n"
    "case matters. Only a plain file or a missing name is written; a folder,\n"
    "device or pipe is refused, and a symbolic link is replaced, not followed.\n";

// Looks at the last path component only and wants at least one character before the extension:
// "a.3dp" has five and passes, "dir/.3dp" leaves ".3dp" with four and is refused. Case does not
// matter.
bool IsModelFileName(const std::string& name) {
    const size_t slash = name.rfind('/');
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.size() < 5) return false;
    std::string ext = base.substr(base.size() - 4);
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".3dp";
}

// A parse error travels as an ordinary CommandLine; its text is printed only when RunCommand gets
// to it.
CommandLine Wrong(const std::string& why) {
    CommandLine line;
    line.action = CommandAction::Wrong;
    line.wrong = why;
    return line;
}

// The path against the current folder; as given when that folder is gone,
// so the file's reader says why it cannot be read instead of a throw.
std::string Absolute(const std::string& given) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(given, ec);
    // Normalising works on the text alone: "x/../b.3dp" and "b.3dp" come out the same, but
    // symbolic links are not resolved.
    return ec ? given : full.lexically_normal().string();
}

// The command's model, alone: room for as many faces as a file holds.
Model CommandModel() {
    Model model;
    CreateFaceArrays(model, kFaceCeiling);
    ResetLayers(model);
    return model;
}

// A message box text (lines split by character 13) as one line; a file's
// name may hold line ends too.
std::string OneLine(std::string text) {
    // Each line end becomes one space, so a pair of them leaves two and the length stays the same.
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

// Returns the failure status itself, so that callers can report and leave in one statement.
int Fail(const std::string& why) {
    std::cerr << "zept: " << OneLine(why) << "\n";
    return 1;
}

// The same file by name, or (both there) by what a name leads to.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // The names are compared first because equivalent cannot match files that do not exist yet. It
    // catches what names cannot show, such as hard or symbolic links to one file; an error from it
    // counts as "not the same".
    return Absolute(a) == Absolute(b) || std::filesystem::equivalent(a, b, ec);
}

// Refuses a command that would write over the file it reads.
bool WritesOverItsInput(const CommandLine& line, std::string& why) {
    // Goes through every file the command writes, so an export whose MTL would land on the input
    // is refused too. The reason is set only when the answer is true.
    for (const std::string& written : FilesToWrite(line))
        if (SameFile(written, line.from)) {
            why = written + " is the file read: choose another name to write";
            return true;
        }
    return false;
}

// Reading comes before the check for an existing MTL, and writing comes last, so a refusal up to
// that point leaves the disk as it was.
int Export(const CommandLine& line) {
    std::string why;
    if (WritesOverItsInput(line, why)) return Fail(why);
    Model model = CommandModel();
    std::string reason;
    int16_t result = ReadModelHostFile(model, Absolute(line.from), reason);
    if (result != kModelFileOk) return Fail(line.from + ": " + ModelFileMessage(model, reason, result));
    // The MTL is written without being named: one already there is the
    // user's to give up.
    const std::string companion = CompanionFile(line.to);
    struct stat st {};
    // lstat looks at the name itself, so even a symbolic link that leads nowhere counts as being
    // there; stat would report it missing.
    if (!companion.empty() && !line.force && ::lstat(companion.c_str(), &st) == 0)
        return Fail(companion + " is there already: --force replaces it");
    std::string message;
    ExportChoice choice{line.asciiStl, line.enabledLayersOnly};
    if (!ExportModelFile(model, nullptr, Absolute(line.to), choice, message)) return Fail(message);
    std::cout << OneLine(message) << "\n";
    return 0;
}

// Reads the foreign file, settles the scale, refuses a loss nobody agreed to, and only then builds
// the model and saves it.
int Import(const CommandLine& line) {
    std::string why;
    if (WritesOverItsInput(line, why)) return Fail(why);
    ImportedModel model;
    std::string message;
    if (!ReadForeignModel(Absolute(line.from), model, message)) return Fail(message);
    // An option given by the user decides; UnaskedScale is asked only when there is neither. The
    // order of the first two does not matter, as ReadCommandLine refuses them together.
    ImportScale scale = line.fitToGrid   ? ImportScale::Fit
                        : line.keepUnits ? ImportScale::Keep
                                         : UnaskedScale(model);
    if (scale == ImportScale::Keep && model.keepLoses) {
        // Tested before allowLoss, so --allow-loss cannot force through coordinates that do not
        // fit the grid at all.
        if (!FitsGrid(model.plain, model.up))
            return Fail(model.name + " could not be imported: its coordinates do not fit the grid as they are "
                                     "(leave out --keep-units to fit them)");
        if (!line.allowLoss)
            return Fail(model.name + " could not be imported: keeping its units loses faces or detail on the grid "
                                     "(--allow-loss keeps what is left, without --keep-units it is fitted)");
    }
    Model made = CommandModel();
    if (!AddImportedFaces(made, model, scale, message)) return Fail(message);
    // Added after AddImportedFaces, which supplies the message this is the tail of, so an accepted
    // loss still shows in the success line.
    if (scale == ImportScale::Keep && model.keepLoses) message += ", kept in its units at a loss on the grid";
    std::string reason;
    int16_t result = WriteModelHostFile(made, Absolute(line.to), kModelBinary, reason);
    if (result != kModelFileOk) return Fail(line.to + ": " + ModelFileMessage(made, reason, result));
    std::cout << OneLine(message) << "\n";
    return 0;
}

}  // namespace

// The first argument decides the form: none or a file name means opening a model, anything else
// must be a known action. After an action, options and files may be mixed in any order. The first
// problem found is the one returned.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    if (arguments.empty()) return line;
    // A model to open; after "--" its name may begin with a minus.
    const bool marked = arguments[0] == "--";
    // An empty argument or a lone "-" is shorter than two characters and so is taken as a name,
    // while "-x" goes on to be read as an action.
    if (marked || arguments[0].size() < 2 || arguments[0][0] != '-') {
        // For "-- -a.3dp" first is 1 and the size 2, so "-a.3dp" becomes the model; "--" alone
        // names none and returns like an empty command line.
        const size_t first = marked ? 1 : 0;
        if (arguments.size() > first + 1) return Wrong("one model at a time (see zept --help)");
        if (arguments.size() == first + 1) line.from = arguments[first];
        return line;
    }
    const std::string& action = arguments[0];
    if (action == "--help" || action == "-h") {
        line.action = arguments.size() == 1 ? CommandAction::Help : CommandAction::Wrong;
        // Set in both cases, but RunCommand reads it only when the action is Wrong.
        line.wrong = "--help takes no further arguments";
        return line;
    }
    if (action == "--export")
        line.action = CommandAction::Export;
    else if (action == "--import")
        line.action = CommandAction::Import;
    else
        return Wrong("unknown argument " + action + " (see zept --help)");
    std::vector<std::string> files;
    bool onlyFiles = false;
    // Each option is matched together with its action, so --ascii after --import ends as an
    // unknown option instead of being ignored.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Tested before everything else, so after the first "--" even a second one is a file name.
        if (onlyFiles)
            files.push_back(a);
        else if (a == "--")
            onlyFiles = true;
        else if (line.action == CommandAction::Export && a == "--ascii")
            line.asciiStl = true;
        else if (line.action == CommandAction::Export && a == "--enabled-layers")
            line.enabledLayersOnly = true;
        else if (line.action == CommandAction::Export && a == "--force")
            line.force = true;
        else if (line.action == CommandAction::Import && a == "--fit")
            line.fitToGrid = true;
        else if (line.action == CommandAction::Import && a == "--keep-units")
            line.keepUnits = true;
        else if (line.action == CommandAction::Import && a == "--allow-loss")
            line.allowLoss = true;
        else if (a.size() > 1 && a[0] == '-')
            return Wrong("unknown option " + a + " for " + action + " (see zept --help)");
        else
            files.push_back(a);
    }
    // Has to come before the two names are taken from the list; it also catches a third name.
    if (files.size() != 2) return Wrong(action + " needs two files: what to read and what to write (see zept --help)");
    line.from = files[0];
    line.to = files[1];
    if (line.action == CommandAction::Export && MeshFormatOf(line.to) == MeshFormat::Unknown)
        return Wrong(line.to + ": the name must end in .obj, .stl, .ply or .glb");
    if (line.action == CommandAction::Import && !IsModelFileName(line.to))
        return Wrong(line.to + ": the name must end in .3dp");
    // Only the export branch can set asciiStl, so an import never fails here.
    if (line.asciiStl && MeshFormatOf(line.to) != MeshFormat::Stl) return Wrong("--ascii is for STL files only");
    if (line.fitToGrid && line.keepUnits) return Wrong("--fit and --keep-units exclude each other");
    if (line.allowLoss && !line.keepUnits) return Wrong("--allow-loss goes with --keep-units");
    return line;
}

// Gives the names as the user typed them, not made absolute. An export to OBJ yields two, the mesh
// and its MTL; an action that writes nothing yields an empty list.
std::vector<std::string> FilesToWrite(const CommandLine& line) {
    if (line.action == CommandAction::Import) return {line.to};
    if (line.action != CommandAction::Export) return {};
    std::vector<std::string> files{line.to};
    if (std::string companion = CompanionFile(line.to); !companion.empty()) files.push_back(companion);
    return files;
}

int RunCommand(const CommandLine& line) {
    switch (line.action) {
        case CommandAction::Help: std::cout << kUsage; return 0;
        case CommandAction::Export: return Export(line);
        case CommandAction::Import: return Import(line);
        case CommandAction::Wrong: return Fail(line.wrong);
        // Opening the editor is not done here: this action falls through to status 1 without a
        // message, so a caller has to handle it before calling.
        case CommandAction::Edit: break;
    }
    return 1;
}

}  // namespace editor
