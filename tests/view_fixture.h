// An editor on a headless screen with its main screen records built, for
// the views, picking and message-box tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <string>

#include "editor/editor.h"
#include "editor/model/model_data.h"
#include "editor/screen/main_screen.h"
#include "test_machine.h"
#include "toolkit/button_images.h"
#include "toolkit/graphics.h"
#include "toolkit/mouse.h"
#include "toolkit/raster.h"

#include "play_passes.h"

// A headless machine that can keep a copy of the frame at one tick, to see
// what a modal loop shows while it waits.
// It can also look at every tick (atEveryTick), between two passes.
struct PeekingMachine : zept_test::TestMachine {
    int64_t peekAt = -1;
    std::vector<uint8_t> peeked;
    std::function<void()> atEveryTick;
    void Tick() override {
        zept_test::TestMachine::Tick();
        if (Ticks() == peekAt) peeked.assign(Frame(), Frame() + 640 * 480);
        if (atEveryTick) atEveryTick();
    }
};

struct ViewTest : ::testing::Test {
    PeekingMachine machine;
    editor::Editor ed{machine};

    void SetUp() override {
        machine.SetVideoMode(platform::VideoMode::Vga640x480x16);
        toolkit::BuildBitMaskTable(ed);
        toolkit::SetPaletteEntry(ed, 3, 30, 30, 30);
        toolkit::SetPaletteEntry(ed, 11, 37, 37, 37);
        toolkit::InitMouse(ed);
        editor::CreateFaceArrays(ed);
        editor::BuildInterface(ed);
        ed.settings.GridSize = 10;
        ed.view.GridRows = 43;
        ed.view.GridColumns = 41;
        ed.settings.RowOffset = 0;
        ed.settings.ColumnOffset = 0;
        toolkit::ShowMouse(ed);
    }

    void LoadButtonImages() {
        toolkit::LoadGraphicalButtons(ed, std::string(ZEPT_PROGRAM_DIR) + "/DATA/GRBUTTNS.DAT");
    }

    // Appends a face with corners given as (x, y, z) triples.
    int AddFace(std::initializer_list<std::array<int, 3>> corners, int layer = 0) {
        int f = editor::AppendFace(ed, layer);
        int k = 1;
        for (const auto& c : corners) {
            ed.model.FaceCorners[f][k] = {int16_t(c[0]), int16_t(c[1]), int16_t(c[2])};
            ++k;
        }
        return f;
    }
    // A flat face in the front view: corners (h, v), (h + w, v), (h + w, v + d), (h, v + d).
    int AddRect(int h, int v, int w, int d, int layer = 0) {
        return AddFace({{h, v, 0}, {h + w, v, 0}, {h + w, v + d, 0}, {h, v + d, 0}}, layer);
    }

    void Select(const std::vector<int>& faces) {
        ed.model.SelectionCount = 0;
        for (int f : faces) ed.model.SelectedFaces[++ed.model.SelectionCount] = int16_t(f);
    }
    std::vector<int> Selection() const {
        std::vector<int> s;
        for (int i = 1; i <= ed.model.SelectionCount; ++i) s.push_back(ed.model.SelectedFaces[i]);
        return s;
    }

    std::vector<uint8_t> Frame() { return std::vector<uint8_t>(machine.Frame(), machine.Frame() + 640 * 480); }
    int Px(int x, int y) { return toolkit::GetPixel(ed, x, y); }
    int Count(int x1, int y1, int x2, int y2, int c) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += Px(x, y) == c;
        return n;
    }

    // Pixel of a grid point in the editing view.
    int ColumnOf(int h) const { return (h + ed.settings.ColumnOffset) * ed.settings.GridSize + ed.view.EditViewLeft; }
    int RowOf(int v) const { return (v + ed.settings.RowOffset) * ed.settings.GridSize + ed.view.EditViewTop; }

    // Plays the script and runs `pass` once per tick until it is used up.
    void RunPasses(const platform::InputScript& script, const std::function<void()>& pass, int extraPasses = 2) {
        zept_test::PlayPasses(machine, script, extraPasses, [&] {
            toolkit::ReadMouse(ed);
            pass();
        });
    }
};
