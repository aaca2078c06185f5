// An editor on a headless screen whose drive H is a fresh folder of its
// own, for the file dialogs and the File menu's commands.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "editor/files/directory.h"
#include "view_fixture.h"

struct FileTest : ViewTest {
    std::filesystem::path home;
    std::string savedHome;
    bool hadHome = false;

    void SetUp() override {
        ViewTest::SetUp();
        // Unique per run: test processes run side by side.
        std::string pattern = (std::filesystem::temp_directory_path() / "zept_files_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home = pattern;
        if (const char* h = std::getenv("HOME")) {
            hadHome = true;
            savedHome = h;
        }
        ::setenv("HOME", home.c_str(), 1);
        editor::BuildDriveList(ed, 1);
        ed.folders.CurrentDrive = ed.folders.ModelDrive = "H";
        ed.folders.CurrentFolder = ed.folders.ModelFolder = "";
    }
    void TearDown() override {
        if (hadHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
        std::filesystem::remove_all(home);
    }

    void MakeFile(const std::filesystem::path& rel, const std::string& bytes = "x") {
        std::filesystem::create_directories((home / rel).parent_path());
        std::ofstream(home / rel, std::ios::binary) << bytes;
    }
    std::string Slurp(const std::filesystem::path& rel) {
        std::ifstream in(home / rel, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Plays the script and runs a modal routine; it must finish within a
    // few ticks of the script's end.
    template <typename F>
    auto Run(const platform::InputScript& script, F routine) {
        machine.SetGraceTicks(5);
        machine.Play(script);
        return routine(ed);
    }

    // The striped title bar of a window at (x, y), left of its title: two
    // pixels of colour 11 over one of colour 8, which no dimmed screen fakes.
    static bool TitleStripesAt(const std::vector<uint8_t>& f, int x, int y) {
        auto px = [&](int px, int py) { return f.empty() ? -1 : int(f[py * 640 + px]); };
        return px(x, y) == 11 && px(x + 1, y) == 11 && px(x, y + 1) == 8;
    }

    // Row r (from 1) of a list box whose top is given.
    static int RowY(int top, int r) { return top + 10 * r - 5; }
    // Two clicks 0.06 s apart, the button up for a few passes between them
    // as under a real hand; then a pause longer than a double click.
    static platform::InputScript& DoubleClick(platform::InputScript& s, int x, int y) {
        return s.Click(x, y).Wait(2).Click(x, y).Wait(30);
    }
};
