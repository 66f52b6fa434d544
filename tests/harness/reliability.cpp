#include "reliability.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

namespace reliability {

namespace {

// Long runs, slower still under the sanitizers.
constexpr int CHECK_TIMEOUT_SECONDS = 600;

std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

// Runs a check's script. The check reports a sanitizer's findings with its own.
session::Result RunCheck(const std::string &program, const std::string &script,
                         session::Options options, Findings *findings)
{
    options.sanitizer_report_fails = false;
    options.timeout_seconds = CHECK_TIMEOUT_SECONDS;
    session::Result run = session::RunProgram(program, script, options);
    if (!run.exited || run.status != 0 || !run.script_done) {
        std::ostringstream finding;
        finding << program
                << " did not survive the session: " << (run.exited ? "exit status " : "signal ")
                << run.status << " after " << run.frames.size() << " frames";
        if (!run.harness_error.empty())
            finding << ", harness error: " << run.harness_error;
        findings->push_back(finding.str());
    }
    if (!run.sanitizer_report.empty())
        findings->push_back(program + " made a sanitizer report:\n" + run.sanitizer_report);
    return run;
}

} // namespace

bool PrintsNonNumber(const std::string &text)
{
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? text[i] : ' ';
        if (std::isalpha(c)) {
            word += static_cast<char>(std::tolower(c));
            continue;
        }
        if (word == "nan" || word == "inf" || word == "infinity")
            return true;
        word.clear();
    }
    return false;
}

Findings Soak(const std::string &program, const std::vector<unsigned> &allowed_errors,
              session::Options options)
{
    const std::string script =
        "capture off\nrandom " + std::to_string(SOAK_SEED) + " " + std::to_string(SOAK_EVENTS);
    Findings findings;
    const session::Result run = RunCheck(program, script, options, &findings);

    int non_numbers = 0;
    int errors = 0;
    const session::Frame *first_error = nullptr;
    for (const session::Frame &frame : run.frames) {
        for (const session::TextLine &line : frame.text) {
            if (PrintsNonNumber(line.text) && non_numbers++ < 3)
                findings.push_back(program + " printed a non-number in frame " +
                                   std::to_string(frame.index) + ": \"" + line.text + "\"");
        }
        const bool allowed = std::find(allowed_errors.begin(), allowed_errors.end(),
                                       frame.gl_error) != allowed_errors.end();
        if (frame.gl_error != 0 && !allowed && errors++ == 0)
            first_error = &frame;
    }
    if (errors > 0)
        findings.push_back(
            program + ": " + std::to_string(errors) + " of " + std::to_string(run.frames.size()) +
            " frames ended with an OpenGL error, the first " + Hex(first_error->gl_error) +
            " in frame " + std::to_string(first_error->index));
    return findings;
}

Findings MemoryGrowth(const std::string &program, int warm_up_frames, session::Options options,
                      const std::string &first_steps)
{
    // AddressSanitizer holds freed blocks back from reuse, which grows resident memory by
    // design; the soak keeps that protection, this run measures the program alone.
    options.environment.push_back("ASAN_OPTIONS=quarantine_size_mb=0");
    // glibc's malloc raises its mmap threshold each time a large mapped block is freed, and
    // from then on serves blocks of that size from the heap, which keeps their pages: Mesa's
    // large per-frame buffers then grow the heap by a megabyte or so at a random frame, once,
    // with nothing leaked. A fixed threshold keeps large blocks mapped and returned on free,
    // so the heap grows only with what stays allocated.
    options.environment.push_back("GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072");
    // Samples: a few close together after the warm-up and a few at the end, each group read
    // by its lowest, so that memory the OpenGL implementation holds only for a moment (Mesa
    // now and then has a megabyte more while a frame is under way) counts at neither end; a
    // leak is there in every sample after it. In between, one every thousand frames.
    std::vector<int> samples;
    for (int i = 0; i < SAMPLES_AT_EACH_END; ++i)
        samples.push_back(warm_up_frames + i * SAMPLE_SPACING);
    for (int at = (warm_up_frames / 1000 + 1) * 1000; at < MEMORY_FRAMES - 1000; at += 1000)
        samples.push_back(at);
    for (int i = SAMPLES_AT_EACH_END - 1; i >= 0; --i)
        samples.push_back(MEMORY_FRAMES - i * SAMPLE_SPACING);
    // First, so that the caller's own window limit comes later and wins.
    options.setup.insert(options.setup.begin(),
                         "window_limit " + std::to_string(MEMORY_WINDOW_LIMIT));
    // Only the samples count: the frames are recorded without their pixels, text and shapes.
    std::string script = "capture off\ncontents off\n" + first_steps;
    int done = 0;
    for (const int at : samples) {
        script += "frames " + std::to_string(at - done) + "\nrss\n";
        done = at;
    }
    Findings findings;
    const session::Result run = RunCheck(program, script, options, &findings);
    if (!findings.empty())
        return findings;

    const auto lowest = [](auto first, auto last) {
        return std::min_element(first, last,
                                [](const session::MemorySample &a, const session::MemorySample &b) {
                                    return a.bytes < b.bytes;
                                })
            ->bytes;
    };
    const long start = lowest(run.memory.begin(), run.memory.begin() + SAMPLES_AT_EACH_END);
    const long end = lowest(run.memory.end() - SAMPLES_AT_EACH_END, run.memory.end());
    if (end - start >= MEMORY_GROWTH_LIMIT) {
        std::ostringstream finding;
        finding << program << ": resident memory grew by " << (end - start) / 1024
                << " KiB from frame " << warm_up_frames << " to frame " << MEMORY_FRAMES
                << " (KiB at frames";
        for (const session::MemorySample &sample : run.memory)
            finding << " " << sample.frames << ": " << sample.bytes / 1024;
        finding << ")";
        findings.push_back(finding.str());
    }
    return findings;
}

} // namespace reliability
