// The seconds clock the toolkit's delays are measured against (tool tips,
// double clicks, the text cursor's blink).
#pragma once

#include "toolkit/toolkit.h"

namespace toolkit {

inline float Now(Toolkit& tk) { return float(tk.machine.SecondsSinceMidnight()); }

// Seconds from then to now; the clock starts again at midnight, and a delay
// that spans it must not turn negative and stall a tip or a double click.
inline float SecondsSince(float then, float now) {
    float d = now - then;
    return d < 0 ? d + 86400.0f : d;
}

}  // namespace toolkit
