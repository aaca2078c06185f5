/*
 * Checks the wording and the figures of the memory box, and the first line of the about box,
 * against an editor on a headless machine.
 */
#include <gtest/gtest.h>

#include "editor/app/info_boxes.h"
#include "editor/app/version.h"
#include "platform/headless/headless_machine.h"

using namespace editor;

TEST(InfoBoxes, TheMemoryBoxExplainsTheFaceLimit) {
    platform::HeadlessMachine machine;
    machine.SetFreeMemory(123456);
    Editor ed{machine};
    ed.model.FaceLimit = 1000;
    ed.model.FaceCount = 250;
    EXPECT_EQ(MemoryUsageText(ed),
              "The maximum number of faces you can use with\r"
              "the current amount of memory is 1000.\r"
              "The currently loaded model consists of 250 faces,\r"
              "thus allowing you to use another 750.\r"
              "The total amount of memory used by this program\r"
              "is 53600 bytes.\r"
              "123456 bytes of memory were not used.");
    // Both totals come to 53.6 bytes per face of the limit, not of the loaded model: 1000 gives
    // 53600, and 32767 gives 1756311.2, shown without its fraction.
    ed.model.FaceLimit = 32767;
    EXPECT_NE(MemoryUsageText(ed).find("is 1756311 bytes."), std::string::npos);
}

TEST(InfoBoxes, TheAboutBoxStartsWithVersionAndBuild) {
    platform::HeadlessMachine machine;
    Editor ed{machine};
    std::string text = AboutText(ed);
    // The box text separates its lines with '\r', so this compares the first line only.
    EXPECT_EQ(text.substr(0, text.find('\r')),
              std::string("ZEPT Designer v") + kVersion + " build " + std::to_string(kBuildNumber));
}
