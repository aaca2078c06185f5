// Where the frame goes in the window: a whole-factor, nearest-neighbour
// scale, letterboxed, and the way back from window to frame pixels.
#pragma once

namespace platform {

struct Extent {
    int width = 0, height = 0;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

// The shape the frame is shown at: 320x200 at 4:3 (pixels 1.2 times taller
// than wide, as on a VGA monitor), every other mode as it is.
Extent DisplayExtent(int frameWidth, int frameHeight);

// The largest whole factor by which the display fits into the area, at
// least 1.
int WholeScale(Extent display, Extent area);

// The window's first inner size: the display at the largest whole factor
// that fits the usable screen with room left for the window's frame.
Extent InitialWindowExtent(Extent display, Extent usableScreen);

// The picture's place in the output: the display at the largest whole
// factor that fits, centred with bars around it; an output smaller than the
// display gets the largest picture of the right shape instead.
Box LetterboxBox(Extent display, Extent output);

// The picture's place in a web page's screen area: as LetterboxBox while
// its whole factor fills at least 80 % of what the largest picture of the
// right shape would, else that largest picture (small screens of high
// density, where a whole factor would leave most of the room empty).
Box PageBox(Extent display, Extent output);

// The frame pixel under a point of the output, clamped to the frame.
void OutputToFrame(const Box& picture, int frameWidth, int frameHeight, int outX, int outY, int& frameX,
                   int& frameY);

}  // namespace platform
