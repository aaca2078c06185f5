// Import of a foreign mesh file into the model: parsed in a child, mapped
// to faces, added all at once or not at all.
#pragma once

#include <string>

#include "editor/editor.h"
#include "editor/exchange/child_parse.h"
#include "editor/exchange/import_mapping.h"

namespace editor {

struct ImportedModel {
    std::string name;  // the file's name, for messages
    PlainFaces plain;
    MeshUp up = MeshUp::Y;
    Placement fit;            // the placement of ImportScale::Fit
    bool keepLoses = false;   // keeping the units loses faces or area that the fit keeps
    std::string notKept;      // what the format could not carry, for the message
};

// The scale when the user is not asked: the units where that loses nothing.
ImportScale UnaskedScale(const ImportedModel& model);

// Reads the file through the import child. False with a message
// "NAME could not be imported: why" (lines split by character 13).
bool ReadForeignModel(const std::string& nativePath, ImportedModel& model, std::string& message,
                      const ChildLimits& limits = {});

// Adds the model's faces after the model's own, its groups on the layers
// that hold no faces (those whose colour shows first), labelled from their
// names and enabled; a layer that holds faces keeps its label. Refused as a whole, with
// nothing changed, when they do not fit; otherwise the model is marked
// changed and message says what came in.
bool AddImportedFaces(Model& m, const ImportedModel& model, ImportScale scale, std::string& message);
// The same in the editor's model, its isometric view then redrawn.
bool AddImportedFaces(Editor& ed, const ImportedModel& model, ImportScale scale, std::string& message);

}  // namespace editor
