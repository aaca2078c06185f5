// A toolkit on a headless 640x480 screen with the pointer shown, and a
// main-loop driver for scripted interactions.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "test_machine.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

struct ToolkitTest : ::testing::Test {
    zept_test::TestMachine machine;
    toolkit::Toolkit tk{machine};

    void SetUp() override {
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(tk);
        toolkit::InitMouse(tk);
        toolkit::ShowMouse(tk);
    }

    int Px(int x, int y) { return toolkit::GetPixel(tk, x, y); }

    // Counts the pixels of colour c in (x1, y1)-(x2, y2) inclusive.
    int Count(int x1, int y1, int x2, int y2, int c) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += Px(x, y) == c;
        return n;
    }

    std::vector<uint8_t> Frame() {
        return std::vector<uint8_t>(machine.Frame(), machine.Frame() + 640 * 480);
    }

    // Plays the script and runs one main-loop pass per tick until its end
    // (and extraPasses more): read the mouse, run the pass, tick. Returns every pass's
    // WidgetResult.
    std::vector<int> RunPasses(const platform::InputScript& script, const std::function<void()>& pass,
                               int extraPasses = 1) {
        machine.SetGraceTicks(script.Length() + extraPasses + 5);
        machine.Play(script);
        int64_t end = machine.Ticks() + script.Length();
        std::vector<int> results;
        for (;;) {
            toolkit::ReadMouse(tk);
            tk.WidgetResult = 0;
            pass();
            results.push_back(tk.WidgetResult);
            if (machine.ScriptDone() && machine.Ticks() >= end && extraPasses-- <= 0) break;
            machine.Tick();
        }
        return results;
    }

    static int CountOf(const std::vector<int>& results, int value) {
        int n = 0;
        for (int r : results) n += r == value;
        return n;
    }
};
