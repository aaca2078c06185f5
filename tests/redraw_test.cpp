/*
 * Checks the bookkeeping between editing operations and the screen. An operation records what
 * needs drawing in ed.view.Redraw, and DrawRequested draws that record and clears it. The tests
 * compare whole frames to tell when drawing really happened, and read the record to see what was
 * asked.
 */
#include "editor/screen/redraw.h"

#include "editor/edit/edit_operations.h"
#include "editor/edit/history.h"
#include "editor/screen/main_screen.h"
#include "view_fixture.h"

namespace {

using editor::ViewPaint;

struct RedrawTest : ViewTest {
    // EditViewPaint is not looked at, so a paint left over from an earlier request does not count
    // as something asked.
    bool NothingAsked() const {
        const editor::RedrawRequest& r = ed.view.Redraw;
        return r.ErasedFaces.empty() && !r.EditView && !r.LayerList && !r.ScreenFrame && !r.TitleBar;
    }
};

// An operation only asks; the redraw comes when its dispatcher draws the
// request, once, and leaves nothing asked.
TEST_F(RedrawTest, AnOperationAsksAndTheRequestIsDrawnOnce) {
    AddRect(5, 5, 4, 4);
    Select({1});
    editor::RepaintMainScreen(ed);
    const auto before = Frame();
    editor::FlipSelectionHorizontal(ed);
    EXPECT_EQ(Frame(), before) << "the operation drew by itself";
    EXPECT_TRUE(ed.view.Redraw.EditView);
    EXPECT_EQ(ed.view.Redraw.EditViewPaint, ViewPaint::Fresh);
    editor::DrawRequested(ed);
    EXPECT_TRUE(NothingAsked());
    const auto flipped = Frame();
    EXPECT_NE(flipped, before);
    editor::DrawRequested(ed);
    EXPECT_EQ(Frame(), flipped);

    // RunStep draws the request itself, so no DrawRequested follows. Mirroring a second time
    // restores the first picture.
    editor::RunStep(ed, "Flip Horizontal", editor::FlipSelectionHorizontal);
    EXPECT_TRUE(NothingAsked());
    EXPECT_EQ(Frame(), before) << "flipped back and drawn";
}

// Two asks for the view in one step: the fuller paint is the one drawn.
TEST_F(RedrawTest, TheFullerPaintWins) {
    const struct {
        ViewPaint first, second, drawn;
    } cases[] = {{ViewPaint::FacesOnly, ViewPaint::Over, ViewPaint::Over},
                 {ViewPaint::Over, ViewPaint::FacesOnly, ViewPaint::Over},
                 {ViewPaint::Over, ViewPaint::Fresh, ViewPaint::Fresh},
                 {ViewPaint::Fresh, ViewPaint::FacesOnly, ViewPaint::Fresh}};
    for (const auto& c : cases) {
        editor::RequestEditView(ed, c.first);
        editor::RequestEditView(ed, c.second);
        EXPECT_EQ(ed.view.Redraw.EditViewPaint, c.drawn) << int(c.first) << " " << int(c.second);
        // Drawing empties the request. Without it the paint of this case would compete with those
        // of the next.
        editor::DrawRequested(ed);
    }
}

}  // namespace
