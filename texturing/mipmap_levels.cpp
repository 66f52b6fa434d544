// The stored mipmap levels, worked out by the compiler from a few numbers written below:
//
// Level 0 runs in straight lines between ten telling texels, each component rounded to the
// nearest whole value. Two stretches are then moved by one unit off those lines, so that the
// three coarsest levels come out as the colours listed at the end of this file; no texel of
// level 0 lies more than 1.5 units from the straight lines.
//
// Level k (1 to 9) at texel i is the mean of level-0 texels i * 2^k to (i + 1) * 2^k - 1,
// rounded to the nearest whole value (a mean that ends in exactly one half rounds up). Each
// coarser level is taken from level 0 itself, not from the level above it, so no rounding
// builds up from level to level.

#include "texturing/mipmap_levels.h"

namespace {

constexpr unsigned char Texel::*const COMPONENTS[3] = {&Texel::r, &Texel::g, &Texel::b};
enum { RED, GREEN, BLUE };

// Level 0 passes through these texels exactly.
struct TellingTexel {
    int index;
    Texel colour;
};
constexpr TellingTexel TELLING_TEXELS[] = {
    {0, {255, 58, 1}},     // orange-red
    {64, {252, 129, 1}},   // orange
    {128, {249, 200, 1}},  // golden yellow
    {177, {246, 254, 1}},  // yellow
    {192, {228, 245, 10}}, // lemon
    {256, {148, 198, 50}}, // yellow-green
    {307, {82, 161, 82}},  // green
    {384, {55, 92, 138}},  // slate blue
    {445, {36, 36, 182}},  // blue
    {511, {64, 39, 124}},  // violet
};

// Texels first to last of level 0 have `offset` added to one component.
struct Nudge {
    int component;
    int first, last;
    int offset;
};
constexpr Nudge NUDGES[] = {
    // On the straight lines the last quarter's blue averages 156.16, which level 7 would
    // round to 156.
    {BLUE, 385, 444, +1},
    // On the straight lines the second half's red averages 67.66, which level 8 would round
    // to 68. This stretch lies in the third quarter, whose red (87.39) stays 87 in level 7.
    {RED, 257, 306, -1},
};

// All ten levels one after another, level 0 first.
constexpr int TEXEL_COUNT = 2 * BASE_WIDTH - 1;

constexpr int LevelOffset(int level)
{
    return 2 * BASE_WIDTH - 2 * LevelWidth(level);
}

struct LevelTable {
    Texel texels[TEXEL_COUNT];
};

// a / b rounded to the nearest whole number, halves upwards, for a >= 0 and b > 0.
constexpr int RoundedQuotient(int a, int b)
{
    return (2 * a + b) / (2 * b);
}

// Component c of level-0 texel i on the straight line between the telling texels around it.
constexpr int OnTheLine(int i, int c)
{
    int k = 0;
    while (TELLING_TEXELS[k + 1].index < i)
        ++k;
    const TellingTexel &from = TELLING_TEXELS[k], &to = TELLING_TEXELS[k + 1];
    const int a = from.colour.*COMPONENTS[c], b = to.colour.*COMPONENTS[c];
    const int span = to.index - from.index;
    // a + (b - a) * (i - from) / span, never negative since it lies between a and b.
    return RoundedQuotient(a * span + (b - a) * (i - from.index), span);
}

constexpr LevelTable BuildLevels()
{
    LevelTable table{};
    Texel *base = table.texels;
    for (int i = 0; i < BASE_WIDTH; ++i) {
        for (int c = 0; c < 3; ++c)
            base[i].*COMPONENTS[c] = static_cast<unsigned char>(OnTheLine(i, c));
    }
    for (const Nudge &nudge : NUDGES) {
        for (int i = nudge.first; i <= nudge.last; ++i) {
            unsigned char &value = base[i].*COMPONENTS[nudge.component];
            value = static_cast<unsigned char>(value + nudge.offset);
        }
    }
    for (int level = 1; level < LEVEL_COUNT; ++level) {
        const int covered = 1 << level; // level-0 texels under one texel of this level
        Texel *texels = table.texels + LevelOffset(level);
        for (int i = 0; i < LevelWidth(level); ++i) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int j = i * covered; j < (i + 1) * covered; ++j)
                    sum += base[j].*COMPONENTS[c];
                texels[i].*COMPONENTS[c] =
                    static_cast<unsigned char>(RoundedQuotient(sum, covered));
            }
        }
    }
    return table;
}

constexpr LevelTable TABLE = BuildLevels();

// The three coarsest levels: the ramp's quarters, halves and whole.
constexpr Texel LEVEL_7[] = {{252, 128, 1}, {217, 227, 16}, {87, 148, 92}, {48, 50, 157}};
constexpr Texel LEVEL_8[] = {{235, 178, 8}, {67, 99, 124}};
constexpr Texel LEVEL_9[] = {{151, 138, 66}};

template <int N> constexpr bool LevelIs(int level, const Texel (&expected)[N])
{
    if (LevelWidth(level) != N)
        return false;
    const Texel *texels = TABLE.texels + LevelOffset(level);
    for (int i = 0; i < N; ++i) {
        if (texels[i].r != expected[i].r || texels[i].g != expected[i].g ||
            texels[i].b != expected[i].b)
            return false;
    }
    return true;
}
static_assert(LevelIs(7, LEVEL_7), "level 7: the four quarters of the ramp");
static_assert(LevelIs(8, LEVEL_8), "level 8: the two halves of the ramp");
static_assert(LevelIs(9, LEVEL_9), "level 9: the whole ramp");

} // namespace

const Texel *const levels[LEVEL_COUNT] = {
    TABLE.texels + LevelOffset(0), TABLE.texels + LevelOffset(1), TABLE.texels + LevelOffset(2),
    TABLE.texels + LevelOffset(3), TABLE.texels + LevelOffset(4), TABLE.texels + LevelOffset(5),
    TABLE.texels + LevelOffset(6), TABLE.texels + LevelOffset(7), TABLE.texels + LevelOffset(8),
    TABLE.texels + LevelOffset(9),
};
