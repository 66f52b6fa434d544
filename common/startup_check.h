// The start-up check of programs that use a feature newer than OpenGL 1.1: the version from
// GL_VERSION, whether a feature is offered as core OpenGL or as an extension, and fetching its
// entry point by name into a variable named like the core function. A program's
// ExtensionSetup strings these together in the order its requirements are checked, and ends
// with a Polish message to the user (exit status 0) when one is not met.
#pragma once

#include "common/platform.h"

#include <initializer_list>

// "major.minor..." as major * 10 + minor (1.5.0 and a vendor's text give 15). Returns false
// when the text does not start with two numbers separated by a dot.
bool ParseGLVersion(const char *text, int *version);

// The running implementation's version; ends the program with `bad_format_message` when
// GL_VERSION cannot be parsed.
int OpenGLVersion(const char *bad_format_message = "Błędny format wersji OpenGL");

// How a feature is offered: as core OpenGL from its version on, or through an extension.
enum FeaturePath { NOT_OFFERED, CORE, EXTENSION };

// CORE when `version` has reached `core_version`, else EXTENSION when every listed extension
// is supported (tested in the order given), else NOT_OFFERED.
FeaturePath FeatureOffered(int version, int core_version,
                           std::initializer_list<const char *> extensions);

// Stores in `*entry_point` the function `core_name` on the core path, `extension_name` on the
// extension path, or null when the feature is not offered. It is also null when the loader has
// no address for the name, so callers test the variable rather than the path.
template <typename EntryPoint>
void FetchEntryPoint(EntryPoint *entry_point, FeaturePath path, const char *core_name,
                     const char *extension_name)
{
    *entry_point = nullptr;
    if (path != NOT_OFFERED)
        *entry_point = reinterpret_cast<EntryPoint>(
            LookUpEntryPoint(path == CORE ? core_name : extension_name));
}

// Whether the current window has an accumulation buffer. Where the system has no pixel format
// with one, GLUT may give an ordinary window although the display mode asked for it.
bool HasAccumulationBuffer();

// Tells the user the lines, each with its line end (TellUser, common/platform.h), and ends
// the program with status 0. On Windows' own generic OpenGL one more line says where the same
// lesson runs on the software OpenGL (common/software_opengl.h).
[[noreturn]] void StartupFailure(std::initializer_list<const char *> lines);
