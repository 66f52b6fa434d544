// The reliability checks that every program of the suite gets: a long seeded random session
// and a long run of frames. Each check runs the program under the scripted session and
// returns what it found wrong, one line a finding; an empty list means the program passed.
#pragma once

#include "session.h"

#include <string>
#include <vector>

namespace reliability {

using Findings = std::vector<std::string>;

// The random session: keys, special keys, drags, menu choices other than the exit entry,
// resizes from 1 x 1 to large windows, and reshapes to 0 x N and N x 0. It runs in the
// program's own window, so that its resizes reach the large sizes where a fault of the
// program's arithmetic or buffers at those sizes shows.
constexpr int SOAK_SEED = 1;
constexpr int SOAK_EVENTS = 3000;

// The memory run draws the program in a window of at most MEMORY_WINDOW_LIMIT pixels each
// way: a frame's cost grows with its pixels, while a leak from frame to frame does not. A
// program that does something else in a small window than in its own gets a limit of its own
// from the caller's set-up line ("window_limit W H", or "window_limit 0" for none), which
// takes the place of this one.
constexpr int MEMORY_WINDOW_LIMIT = 32;

// The memory run: resident memory after WARM_UP_FRAMES frames and after MEMORY_FRAMES.
constexpr int WARM_UP_FRAMES = 100;
constexpr int MEMORY_FRAMES = 5000;
// Mesa's software renderer allocates blocks of 1 MiB while it flushes a frame, and from some
// frame on it may keep one more of them for good (steps of 1028 KiB, at frames that vary from
// machine to machine, in programs that draw much text). The limit stands above one such
// step; a program that keeps a kilobyte a frame still fails it (measured: 1 KiB a frame grew
// by 4.2 MiB, while 512 bytes a frame grew by 1.8 MiB, the heap's free space taking the first
// thousand or so blocks). LeakSanitizer, in the sanitizer build, sees any block lost.
constexpr long MEMORY_GROWTH_LIMIT = 2 << 20; // bytes
// Resident memory is read at SAMPLES_AT_EACH_END points, SAMPLE_SPACING frames apart, after
// the warm-up and at the end.
constexpr int SAMPLES_AT_EACH_END = 3;
constexpr int SAMPLE_SPACING = 100;

// Soaks `program` in the random session. It must end alive, with no sanitizer report, no
// NaN or infinity in a line of text, and no frame that ends with an OpenGL error other than
// the `allowed_errors`.
Findings Soak(const std::string &program, const std::vector<unsigned> &allowed_errors,
              session::Options options = session::Options());

// Runs `program` for MEMORY_FRAMES frames (idle calls, timer ticks or redisplays, as the
// program animates itself). Its resident memory must grow by less than MEMORY_GROWTH_LIMIT
// after the first `warm_up_frames`. `first_steps` (script lines) run before the frames are
// counted, to set up the scene that is redrawn.
Findings MemoryGrowth(const std::string &program, int warm_up_frames = WARM_UP_FRAMES,
                      session::Options options = session::Options(),
                      const std::string &first_steps = "");

// Whether a line of text holds a NaN or an infinity as printf writes them ("nan", "-nan",
// "inf", "INF", "infinity"): a word of letters that is one of those, in any case.
bool PrintsNonNumber(const std::string &text);

} // namespace reliability
