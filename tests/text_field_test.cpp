/*
 * Plays scripted clicks and keys into the text field's edit loop on a headless screen, then checks
 * the edit's result, the stored text and the pixels. The fixture draws one field in slot 1; a
 * script is played, ReadMouse takes in the pointer, and EditTextField runs until Enter or Esc ends
 * the edit or the script runs dry and ScriptExhausted stops it half way. What the field shows is
 * compared with the same text drawn on a second machine. Tables drive the editing and scrolling
 * cases, single tests the clicks, the blinking and a golden screen.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "golden.h"
#include "test_machine.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"
#include "toolkit/text_field.h"

namespace {

using platform::InputScript;

// A headless machine that lets a test look at the screen on every tick of
// the edit loop.
struct WatchedMachine : zept_test::TestMachine {
    // Called after the base class has ticked; empty means nobody watches. A lambda that captures a
    // test's locals has to be removed before they go out of scope.
    std::function<void()> onTick;
    void Tick() override {
        HeadlessMachine::Tick();
        if (onTick) onTick();
    }
};

// Keys of a case: characters, or an extended key as 256 + scan code.
constexpr int Ext(int scan) { return 256 + scan; }
constexpr int kLeft = Ext(toolkit::kScanLeft), kRight = Ext(toolkit::kScanRight), kHome = Ext(toolkit::kScanHome),
              kEnd = Ext(toolkit::kScanEnd), kDelete = Ext(toolkit::kScanDelete);
// Below 256, so Typing sends these as plain characters.
constexpr int kBackspace = 8, kEnter = 13, kEsc = 27;

struct TextFieldTest : ::testing::Test {
    static constexpr int kTop = 54, kFieldLeft = 70;
    WatchedMachine machine;
    toolkit::Toolkit tk{machine};

    // The video mode is set before anything is drawn, and the pointer is shown because the key
    // tests expect it visible again after an edit. Ends with a default field holding "abc", which
    // a test can replace through Place.
    void SetUp() override {
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(tk);
        toolkit::InitMouse(tk);
        toolkit::ShowMouse(tk);
        toolkit::SetPaletteEntry(tk, 3, 30, 30, 30);
        toolkit::SetPaletteEntry(tk, 11, 37, 37, 37);
        toolkit::FillRect(tk, 0, 0, 639, 479, 3);
        Place(153, 12, "abc");
    }
    // Overwrites record 1 and redraws it; both sizes are narrowed to 16 bits.
    void Place(int width, int maxLength, const std::string& text) {
        toolkit::TextFieldRec& f = tk.TextFields[1];
        f.top = kTop;
        f.left = kFieldLeft;
        f.width = int16_t(width);
        f.maxLength = int16_t(maxLength);
        f.text.Set(text);
        toolkit::DrawTextField(tk, 1);
    }
    // The button is held over one Wait before its release, so the press lasts long enough to be
    // read. Row kTop + 7 is about halfway down the field's 14 interior rows.
    static InputScript Typing(int clickX, const std::vector<int>& keys) {
        InputScript s;
        s.Move(clickX, kTop + 7).Press().Wait().Release();
        // Values from 256 up lose that offset and go in as extended keys: Ext(59) is 315 and
        // arrives as scan code 59.
        for (int k : keys) k >= 256 ? s.ExtendedKey(k - 256) : s.Key(k);
        return s.Wait();
    }
    // Clicks at x and types the keys; the result of the edit.
    int Edit(int clickX, const std::vector<int>& keys) {
        // The order matters: the script has to be playing before ReadMouse can pick up its press,
        // and the edit starts from that press.
        machine.Play(Typing(clickX, keys));
        toolkit::ReadMouse(tk);
        toolkit::EditTextField(tk, 1);
        return tk.WidgetResult;
    }
    // Types the keys and stops the program while the edit still runs.
    void EditAndHold(int clickX, const std::vector<int>& keys) {
        // These keys hold no Enter or Esc, so the edit ends by exception and the screen keeps its
        // mid-edit look, scroll position included.
        machine.SetGraceTicks(1);
        machine.Play(Typing(clickX, keys));
        toolkit::ReadMouse(tk);
        EXPECT_THROW(toolkit::EditTextField(tk, 1), platform::ScriptExhausted);
    }
    // The stored text comes back filled with spaces to 20 characters, so compare it with Padded.
    std::string Stored() { return tk.TextFields[1].text.Str(); }
    int Px(int x, int y) { return toolkit::GetPixel(tk, x, y); }
    // True when the field's interior shows exactly `text`, the text cursor
    // at column `cursor` aside.
    ::testing::AssertionResult Shows(const std::string& text, int cursor) {
        // The expected picture is drawn on a machine of its own, so the screen under test stays
        // untouched.
        zept_test::TestMachine other;
        other.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::Toolkit ref{other};
        toolkit::BuildBitMaskTable(ref);
        const toolkit::TextFieldRec& f = tk.TextFields[1];
        toolkit::FillRect(ref, f.left + 1, f.top + 1, f.left + f.width - 1, f.top + 14, 7);
        // Clipped as the field is: at width 153 the 19th character starts at left + 147 and would
        // run to left + 154, but the interior ends at left + 152.
        toolkit::SetClip(ref, f.left + 1, f.top + 1, f.left + f.width - 1, f.top + 14);
        toolkit::DrawText(ref, text, 0, f.top + 3, f.left + 3);
        // The cursor is one pixel column wide and is skipped because it may be on or off. A cursor
        // of -1 gives left - 5, outside the loop, so then the whole interior is compared.
        int cursorX = f.left + 3 + 8 * cursor;
        for (int y = f.top + 1; y <= f.top + 14; ++y)
            for (int x = f.left + 1; x <= f.left + f.width - 1; ++x)
                if (x != cursorX && Px(x, y) != toolkit::GetPixel(ref, x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        return ::testing::AssertionSuccess();
    }
};

// Takes at most 20 characters; a longer string would make the unsigned difference wrap round.
std::string Padded(const std::string& s) { return s + std::string(20 - s.size(), ' '); }

// One edit from click to closing key; result is 1 when Enter ended it and 0 for Esc.
struct KeyCase {
    const char* name;
    const char* text;
    int maxLength;
    int clickColumn;  // 0-based character cell clicked
    std::vector<int> keys;
    std::string stored;
    int result;
};

struct TextKeyTest : TextFieldTest, ::testing::WithParamInterface<KeyCase> {};

TEST_P(TextKeyTest, EditsTheText) {
    const KeyCase& c = GetParam();
    Place(153, c.maxLength, c.text);
    // Text starts 3 pixels inside the field, so the click lands on the second pixel of its cell:
    // column 1 gives x 82, in the cell from 81 to 88.
    EXPECT_EQ(Edit(kFieldLeft + 8 * c.clickColumn + 4, c.keys), c.result);
    EXPECT_EQ(Stored(), Padded(c.stored));
    // The edit must have taken the whole script, closing key included.
    EXPECT_FALSE(machine.KeyWaiting());
    EXPECT_TRUE(Shows(c.result == 1 ? c.stored : c.text, -1));
    // The edit has to hand back shared state: the pointer visible and the clip rectangle at full
    // screen again.
    EXPECT_TRUE(machine.PointerVisible());
    EXPECT_EQ(tk.ClipX1, 0);
    EXPECT_EQ(tk.ClipY2, 479);
}

// The keys in before come first: Repeat(kRight, 19, {kHome}) is Home, then 19 times Right.
std::vector<int> Repeat(int key, int times, std::vector<int> before = {}) {
    before.insert(before.end(), size_t(times), key);
    return before;
}

// Where char is signed, codes from 128 up would turn negative here, so the case for them lists
// plain numbers.
std::vector<int> Chars(const std::string& s, std::vector<int> then = {}) {
    std::vector<int> keys(s.begin(), s.end());
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

// In the Home and End case "abc" loses its "a" to Delete and its "c" to Backspace, leaving "b".
// With a maximum of 24, 26 typed letters are cut twice: the edit takes 24 and the record keeps 20.
// The names become test names, so they hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextKeyTest,
    ::testing::Values(
        KeyCase{"click_right_of_the_text_appends", "abc", 12, 10, {'d', kEnter}, "abcd", 1},
        KeyCase{"click_on_a_character_inserts_before_it", "abc", 12, 1, {'X', kEnter}, "aXbc", 1},
        KeyCase{"backspace_removes_before_the_cursor", "abc", 12, 2, {kBackspace, kEnter}, "ac", 1},
        KeyCase{"backspace_at_the_start_does_nothing", "abc", 12, 0, {kBackspace, kEnter}, "abc", 1},
        KeyCase{"delete_at_the_end_does_nothing", "abc", 12, 9, {kDelete, kEnter}, "abc", 1},
        KeyCase{"left_then_delete", "abc", 12, 9, {kLeft, kLeft, kDelete, kEnter}, "ac", 1},
        KeyCase{"home_end_and_both_deletions", "abc", 12, 1, {kHome, kDelete, kEnd, kBackspace, kEnter}, "b", 1},
        KeyCase{"left_at_the_start_and_right_at_the_end_stay", "abc", 12, 0,
                {kLeft, '1', kEnd, kRight, '2', kEnter}, "1abc2", 1},
        KeyCase{"typing_stops_at_the_maximum_length", "", 4, 0, Chars("12345", {kEnter}), "1234", 1},
        KeyCase{"twenty_four_typed_twenty_stored", "", 24, 0, Chars("abcdefghijklmnopqrstuvwxyz", {kEnter}),
                "abcdefghijklmnopqrst", 1},
        KeyCase{"escape_restores_and_reports_nothing", "abc", 12, 3, {kBackspace, 'q', kHome, 'z', kEsc}, "abc", 0},
        KeyCase{"enter_without_changes_reports_one", "*.3DP", 12, 2, {kEnter}, "*.3DP", 1},
        KeyCase{"codes_from_128_are_typed", "", 12, 0, {'a', 130, 200, 255, kEnter}, "a\x82\xC8\xFF", 1},
        KeyCase{"other_keys_are_ignored", "abc", 12, 3, {9, 7, Ext(59), Ext(72), Ext(80), kEnter}, "abc", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// At width 221 all 24 accepted letters fit in view, so "uvwx" would still be seen if Enter did not
// redraw from the stored 20.
TEST_F(TextFieldTest, EnterAfterLongTypingShowsWhatWasStored) {
    Place(221, 24, "");
    EXPECT_EQ(Edit(kFieldLeft + 4, Chars("abcdefghijklmnopqrstuvwxyz", {kEnter})), 1);
    EXPECT_TRUE(Shows("abcdefghijklmnopqrst", -1));
}

// Width 6 leaves 5 interior pixels, less than one 8-pixel character. The "c" added at the end is
// removed again after Home and three Rights, which shows that the cursor still moves correctly.
TEST_F(TextFieldTest, AFieldNarrowerThanACharacterStillEdits) {
    Place(6, 12, "ab");
    EXPECT_EQ(Edit(kFieldLeft + 2, {kEnd, 'c', kHome, kRight, kRight, kRight, kBackspace, kEnter}), 1);
    EXPECT_EQ(Stored(), Padded("ab"));
}

TEST_F(TextFieldTest, APressOutsideTheFieldStartsNoEdit) {
    auto before = std::vector<uint8_t>(machine.Frame(), machine.Frame() + 640 * 480);
    // The field ends about 153 pixels from its left edge, so 160 is just outside. The key must
    // stay in the queue for whoever reads it next.
    machine.Play(InputScript().Move(kFieldLeft + 160, kTop + 7).Press().Key('x'));
    toolkit::ReadMouse(tk);
    toolkit::EditTextField(tk, 1);
    EXPECT_EQ(tk.WidgetResult, 0);
    EXPECT_TRUE(machine.KeyWaiting());
    EXPECT_EQ(std::vector<uint8_t>(machine.Frame(), machine.Frame() + 640 * 480), before);
}

// The second click falls on the first character; had it moved the cursor, "e" would not end up
// behind "d".
TEST_F(TextFieldTest, TheMouseIsIgnoredDuringAnEdit) {
    InputScript s;
    s.Move(kFieldLeft + 100, kTop + 7).Press().Wait().Release().Key('d').Wait(3);
    s.Click(400, 300).Click(kFieldLeft + 4, kTop + 7).Key('e').Wait(3).Key(kEnter).Wait();
    machine.Play(s);
    toolkit::ReadMouse(tk);
    toolkit::EditTextField(tk, 1);
    EXPECT_EQ(tk.WidgetResult, 1);
    EXPECT_EQ(Stored(), Padded("abcde"));
}

// The column in cursor counts from the first visible character, not from the start of the text.
struct ScrollCase {
    const char* name;
    std::vector<int> keys;
    std::string shown;
    int cursor;
};

struct FieldScrollTest : TextFieldTest, ::testing::WithParamInterface<ScrollCase> {};

// A 153-pixel field (19 characters) and 25 characters typed into it.
TEST_P(FieldScrollTest, ShowsThePartAroundTheCursor) {
    const ScrollCase& c = GetParam();
    Place(153, 30, "");
    EditAndHold(kFieldLeft + 4, Chars("ABCDEFGHIJKLMNOPQRSTUVWXY", c.keys));
    EXPECT_TRUE(Shows(c.shown, c.cursor));
}

// The view moves just far enough to keep the cursor in columns 0 to 18. After 25 letters the
// cursor is at 25, so the first one shown is number 7, "H", counting from 0. Nineteen Lefts bring
// it to 6, which puts "G" in column 0; three Backspaces bring it to 22, so "E" leads.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldScrollTest,
    ::testing::Values(ScrollCase{"typed", {}, "HIJKLMNOPQRSTUVWXY", 18},
                      ScrollCase{"end", {kHome, kEnd}, "HIJKLMNOPQRSTUVWXY", 18},
                      ScrollCase{"home", {kHome}, "ABCDEFGHIJKLMNOPQRS", 0},
                      ScrollCase{"right_past_the_edge", Repeat(kRight, 19, {kHome}), "BCDEFGHIJKLMNOPQRST", 18},
                      ScrollCase{"left_past_the_edge", Repeat(kLeft, 19), "GHIJKLMNOPQRSTUVWXY", 0},
                      ScrollCase{"backspaces_bring_text_back", {kBackspace, kBackspace, kBackspace},
                                 "EFGHIJKLMNOPQRSTUV", 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFieldTest, TheCursorBlinksEveryTenthOfASecondFirstShownAfterTwo) {
    // The cursor after "abc": column 3.
    int x = kFieldLeft + 3 + 24;
    std::vector<int> colours;
    // Samples one pixel of the cursor's column on each tick, giving a timeline of its colour.
    machine.onTick = [&] { colours.push_back(Px(x, kTop + 7)); };
    machine.Play(InputScript().Move(kFieldLeft + 100, kTop + 7).Press().Wait().Release().Wait(60).Key(kEnter).Wait());
    toolkit::ReadMouse(tk);
    toolkit::EditTextField(tk, 1);
    machine.onTick = nullptr;

    // Runs of equal colour: off for 0.2 s, then 0.1 s on and 0.1 s off.
    std::vector<std::pair<int, int>> runs;
    // Packs the samples into colour and length pairs: 7, 7, 0 becomes (7, 2), (0, 1).
    for (int c : colours) {
        if (runs.empty() || runs.back().first != c) runs.push_back({c, 0});
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 6u);
    EXPECT_EQ(runs[0].first, 7);
    EXPECT_NEAR(runs[0].second, 14, 1);
    // Odd runs are the cursor in colour 0, even ones the background in 7. The last run is left out
    // because Enter may cut it short.
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, i % 2 ? 0 : 7) << i;
        EXPECT_NEAR(runs[i].second, 7, 1) << i;
    }
    EXPECT_EQ(Px(x, kTop + 7), 7);  // Enter's redraw leaves no cursor
}

TEST_F(TextFieldTest, MidEditGolden) {
    Place(153, 12, "*.3DP");
    machine.SetPointer(kFieldLeft + 40, kTop + 7, 0);
    // EditAndHold is not used because it sets a single grace tick; the hold here must end in a
    // blink phase that shows the cursor, as the pixel check and the golden screen expect it.
    machine.SetGraceTicks(10);
    machine.Play(Typing(kFieldLeft + 4, {kRight, kRight, 'X', 'Y', 'Z'}));
    toolkit::ReadMouse(tk);
    EXPECT_THROW(toolkit::EditTextField(tk, 1), platform::ScriptExhausted);
    EXPECT_TRUE(Shows("*.XYZ3DP", 5));
    EXPECT_EQ(Px(kFieldLeft + 3 + 8 * 5, kTop + 7), 0);  // the cursor after "Z"
    EXPECT_TRUE(ScreenMatchesGolden(machine, "text_field_mid_edit"));
}

}  // namespace
