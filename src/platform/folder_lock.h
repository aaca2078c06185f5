// One running editor per program folder: an advisory lock on the folder
// itself. It needs no lock file (none to leave behind, none another program
// could delete under a holder) and works in a read-only folder; the system
// drops it when the holder ends, also by a crash.
#pragma once

#include <string>

namespace platform {

class FolderLock {
public:
    // acrossExec: the lock stays with the programs started in this one's
    // place (the editor's preview relay), and a lock inherited that way is
    // taken over instead of taken again.
    explicit FolderLock(bool acrossExec) : acrossExec_(acrossExec) {}
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // True when this program holds the folder now (a folder held before is
    // let go); false when another one does. A file system that cannot lock
    // answers true: nothing can be told there.
    bool Hold(const std::string& nativeFolder);
    // Lets the folder go.
    void Release();

private:
    bool acrossExec_;
    int fd_ = -1;
};

}  // namespace platform
