#include "editor/commands/unsaved_changes.h"
#include "view_fixture.h"

using UnsavedChangesTest = ViewTest;

TEST_F(UnsavedChangesTest, AsksOnlyWhenThereIsSomethingToLose) {
    struct Case { int16_t modified; int key; int result; };
    // Enter answers Yes (go on), Escape No (stop); -1 means no key at all:
    // the question must not be asked.
    const Case cases[] = {{1, 13, 0}, {1, 27, 1}, {-1, -1, 0}};
    for (const Case& c : cases) {
        ed.model.ModelModified = c.modified;
        platform::InputScript s;
        if (c.key >= 0) s.Wait(2).Key(c.key);
        machine.SetGraceTicks(5);
        machine.Play(s.Wait(2));
        EXPECT_EQ(editor::ConfirmDiscardChanges(ed), c.result) << c.modified << " " << c.key;
        EXPECT_EQ(ed.model.ModelModified, c.modified);
    }
}
