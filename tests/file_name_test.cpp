/*
 * Runs ValidFileName over a table of names and compares its answer, 1 or 0: one to eight
 * characters, then optionally a dot with up to three more; a space inside passes.
 */
#include <gtest/gtest.h>

#include "editor/files/file_name.h"

TEST(ValidFileName, AcceptsDosNamesAndRefusesTheRest) {
    struct Case { const char* name; int valid; };
    const Case cases[] = {
        {"BOX.3DP", 1},      {"BOX", 1},          {"ABCDEFGH.XYZ", 1}, {"MY BOX.3D", 1}, {"BOX.", 1},
        {"A.B.C", 0},        {"ABCDEFGHI.3DP", 0}, {"ABCDEFGHI", 0},   {"BOX.3DPX", 0}, {"BOX?.3DP", 0},
        {"A*.3DP", 0},       {"A\"B.3DP", 0},     {"A\\B", 0},         {"A|B", 0},      {"A\tB", 0},
        {"ABCDEFGH.XYZW", 0}, {"+.3DP", 0},       {"[X].3DP", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(editor::ValidFileName(c.name), c.valid) << c.name;
}
