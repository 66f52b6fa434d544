// The reliability checks themselves, on a probe program with one deliberate fault at a time:
// each check must pass the probe without a fault and report each fault it is there to catch.

#include "reliability.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

enum Check { SOAK, MEMORY };

struct FaultCase {
    const char *name;
    const char *fault; // the probe's FAULT_PROBE, or "" for none
    Check check;
    unsigned allowed;    // an OpenGL error the soak allows, or 0
    const char *finding; // a part of the expected finding, or nullptr for none
    bool sanitizers;     // only a sanitizer can see it
};

const FaultCase CASES[] = {
    {"soak_without_fault", "", SOAK, 0, nullptr, false},
    {"memory_without_fault", "", MEMORY, 0, nullptr, false},
    {"crash", "crash", SOAK, 0, "did not survive the session: signal 6", false},
    // The soak's window is small, but it still reaches these sizes.
    {"zero_size", "zero_size", SOAK, 0, "did not survive the session: signal 6", false},
    {"one_pixel", "one_pixel", SOAK, 0, "did not survive the session: signal 6", false},
    {"nan", "nan", SOAK, 0, "printed a non-number in frame", false},
    {"gl_error", "gl_error", SOAK, 0, "ended with an OpenGL error, the first 0x0501", false},
    {"allowed_gl_error", "gl_error", SOAK, 0x0501, nullptr, false},
    {"growth", "growth", MEMORY, 0, "resident memory grew by", false},
    {"overflow", "overflow", SOAK, 0, "AddressSanitizer: heap-buffer-overflow", true},
    {"lost_block", "lost_block", SOAK, 0, "LeakSanitizer: detected memory leaks", true},
    {"signed_overflow", "signed_overflow", SOAK, 0, "runtime error: signed integer overflow", true},
};

// Names the case in the test's listing.
void PrintTo(const FaultCase &c, std::ostream *out)
{
    *out << c.name;
}

#ifdef __SANITIZE_ADDRESS__
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

using FaultProbe = testing::TestWithParam<FaultCase>;

TEST_P(FaultProbe, ChecksReportTheFaultAndOnlyAFault)
{
    const FaultCase &c = GetParam();
    if (c.sanitizers && !SANITIZED)
        GTEST_SKIP() << "only the sanitizer build can see this fault";
    session::Options options;
    if (*c.fault != '\0')
        options.environment.push_back(std::string("FAULT_PROBE=") + c.fault);
    std::vector<unsigned> allowed;
    if (c.allowed != 0)
        allowed.push_back(c.allowed);
    const reliability::Findings findings =
        c.check == SOAK
            ? reliability::Soak("fault_probe", allowed, options)
            : reliability::MemoryGrowth("fault_probe", reliability::WARM_UP_FRAMES, options);
    if (c.finding == nullptr) {
        for (const std::string &finding : findings)
            ADD_FAILURE() << finding;
        return;
    }
    bool found = false;
    for (const std::string &finding : findings)
        found = found || finding.find(c.finding) != std::string::npos;
    EXPECT_TRUE(found) << "expected \"" << c.finding << "\" among the findings:\n"
                       << testing::PrintToString(findings);
}

INSTANTIATE_TEST_SUITE_P(Checks, FaultProbe, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<FaultCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(Checks, MemoryRunTakesItsFirstStepsBeforeTheFrames)
{
    // The probe's exit entry as the first step: the run ends there, before its frames.
    const reliability::Findings findings = reliability::MemoryGrowth(
        "fault_probe", reliability::WARM_UP_FRAMES, session::Options(), "menu_id 2\n");
    ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(findings);
    EXPECT_NE(findings[0].find("did not survive the session: exit status 0 after 2 frames"),
              std::string::npos)
        << findings[0];
}

TEST(Checks, SpotNonNumbersAsPrintfWritesThem)
{
    struct Line {
        const char *text;
        bool non_number;
    };
    const Line LINES[] = {
        {"skala: nan", true},
        {"gęstość -nan", true},
        {"x=inf y=1.00", true},
        {"-INF", true},
        {"NAN", true},
        {"odległość infinity", true},
        {"Informacje o OpenGL", false},
        {"skala: 1.00", false},
        {"Nanometry, infrastruktura", false},
        {"", false},
    };
    for (const Line &line : LINES)
        EXPECT_EQ(reliability::PrintsNonNumber(line.text), line.non_number) << line.text;
}

} // namespace
