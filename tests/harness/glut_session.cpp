// A scripted GLUT session, loaded into an unmodified program with LD_PRELOAD.
//
// The library stands in front of freeglut and libGL: it records what the program sets up
// (window, display mode, callbacks, menus), captures every frame at glutSwapBuffers (the back
// buffer's pixels, the bitmap text and the GLUT solids and wireframes drawn into it, any
// pending OpenGL error), and replaces glutMainLoop with the steps of a script, after which it
// ends the program. It can also make the implementation look older or poorer than it is, for
// the programs' start-up checks.
//
// Environment:
//   GLUT_SESSION_SCRIPT  the script (one step per line, see RunStep)
//   GLUT_SESSION_REPORT  the report file, written line by line as things happen
//   GLUT_SESSION_FRAMES  the folder for the captured frames' pixels (raw RGB, bottom row first)
//                        and stencil values (one byte a pixel, bottom row first)
//
// Script lines that set up the session from the start, whatever their place:
//   gl_version TEXT           GL_VERSION reads TEXT
//   gl_renderer TEXT          GL_RENDERER reads TEXT
//   gl_extensions "TEXT"      GL_EXTENSIONS reads TEXT (quoted: exactly, spaces kept), and
//                             glutExtensionSupported answers from it
//   glu_extensions "TEXT"     GLU_EXTENSIONS reads TEXT
//   remove_extension NAME     NAME is gone from GL_EXTENSIONS and glutExtensionSupported
//   null_proc NAME            glXGetProcAddress(ARB) gives null for NAME
//   max_texture_size N        GL_MAX_TEXTURE_SIZE reads N
//   no_accumulation_buffer    the accumulation buffer's bit depths read 0, as in a window
//                             whose system offered no pixel format with one
//   time N                    time() reads N: a fixed calendar time, so that a program that
//                             seeds its random numbers with it does the same in every run
//   glu_tess_property P V     each gluTessProperty call first sets property P (a number,
//                             100142 the tolerance) to V on the same tessellator, as if the
//                             program had: GLU checks the value and reports one it rejects
//                             through the program's error callback
//   capture off               (before any step) frames are recorded without their pixels
//   window_limit N | W H      the window is never wider than W or higher than H pixels (N
//                             both): the size the program asks for at start-up and every
//                             resize are cut to them
//   watch_enabled CAP         each GLUT shape's record says whether capability CAP (a number,
//                             0x809D GL_MULTISAMPLE; one glIsEnabled accepts) was enabled when
//                             the shape was drawn; one line for each capability watched
// Steps, run in order once the window has been drawn for the first time; after each one the
// session lets GLUT handle what is pending (events, posted redisplays):
//   pump | idle N | timer N | redisplay N
//   menu LABEL > LABEL ...    the entry a user reaches through these labels (as shown: UTF-8)
//   menu_id N                 the right-button menu's callback with N
//   key C | key N             a character, or its code (decimal or 0x..)
//   special NAME | special N  LEFT, UP, F1, PAGE_UP, ...
//   press BUTTON X Y | release BUTTON X Y | move X Y | drag X0 Y0 X1 Y1 MOVES
//   click BUTTON X Y          a press and a release of the button at one place, as a user's
//                             click (BUTTON left, middle, right or a number, as for press)
//   resize W H                the real window, waiting until it has that size
//   reshape W H               the program's reshape callback with any size, 0 x N included
//   save PATH                 the last captured frame as PNG
//   props                     records the window's WM_NAME and _NET_WM_NAME
//   capture on|off
//   contents on|off           frames are recorded with or without their bitmap text and GLUT
//                             shapes, for runs that only count frames (thousands of frames of
//                             a program that draws much text make a report of many megabytes)
//   stencil on|off            captured frames also keep the back buffer's stencil values
//   random SEED N             N random user actions (never the exit entry)
//   STEP * N                  STEP, N times in a row
//
// A frame's record holds the monotonic clock's time in milliseconds when the program called
// glutSwapBuffers, so that a frame rate can be counted from outside the program.
//
// Report records are tab-separated; text fields are escaped (\\, \t, \n and bytes outside
// printable ASCII as \xNN).

#include "monotonic_clock.h"
#include "window_property.h"

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <png.h>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// The real functions behind the ones this library defines.

template <typename Function> Function Real(const char *name)
{
    void *address = dlsym(RTLD_NEXT, name);
    if (address == nullptr) {
        std::fprintf(stderr, "glut_session: no real %s\n", name);
        std::_Exit(97);
    }
    return reinterpret_cast<Function>(address);
}

// Looked up once for each place that calls it: some run for every character or shape drawn,
// where a lookup each time would cost more than the call.
#define REAL(name)                                                                                 \
    ([] {                                                                                          \
        static const auto real = Real<decltype(&::name)>(#name);                                   \
        return real;                                                                               \
    }())

// ---------------------------------------------------------------------------------------------
// Report.

FILE *report = nullptr;
const char *frames_folder = nullptr;

std::string Escape(const char *text, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            out += code;
        }
    }
    return out;
}

std::string Escape(const std::string &text)
{
    return Escape(text.data(), text.size());
}

void WriteRecord(bool flush, const char *format, va_list arguments)
{
    if (report == nullptr)
        return;
    std::vfprintf(report, format, arguments);
    std::fputc('\n', report);
    if (flush)
        std::fflush(report);
}

// A record, written at once, so that a program that dies leaves its report whole up to there.
void Record(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Record(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteRecord(true, format, arguments);
    va_end(arguments);
}

// A record that goes out with the next one written at once: a frame's text and shapes, which
// count only with the frame's own record after them. A write to the file for each of them
// would cost more than the program's frame where it draws many lines of text.
void RecordHeld(const char *format, ...) __attribute__((format(printf, 1, 2)));
void RecordHeld(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteRecord(false, format, arguments);
    va_end(arguments);
}

[[noreturn]] void Fail(const std::string &message)
{
    Record("harness_error\t%s", Escape(message).c_str());
    std::fprintf(stderr, "glut_session: %s\n", message.c_str());
    std::_Exit(97);
}

// ---------------------------------------------------------------------------------------------
// Script: configuration lines apply from the start, the rest are steps for glutMainLoop.

std::vector<std::string> steps;
std::string version_override;
bool version_overridden = false;
std::string renderer_override;
bool renderer_overridden = false;
std::vector<std::string> removed_extensions;
bool extensions_overridden = false;
std::string extensions_override;
bool glu_extensions_overridden = false;
std::string glu_extensions_override;
std::vector<std::string> null_procs;
bool max_texture_size_overridden = false;
GLint max_texture_size = 0;
bool no_accumulation_buffer = false;
bool time_fixed = false;
time_t fixed_time = 0;
bool tess_property_set = false;
GLenum tess_property = 0;
GLdouble tess_property_value = 0.0;
bool capture = true;
bool capture_stencil = false;
bool record_contents = true;
int window_limit_width = 0, window_limit_height = 0; // 0: no limit
std::vector<GLenum> watched_capabilities;

std::string Trim(const std::string &text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits "word rest of line" into the word and the trimmed rest.
void SplitCommand(const std::string &line, std::string *command, std::string *rest)
{
    const size_t space = line.find_first_of(" \t");
    *command = line.substr(0, space);
    *rest = space == std::string::npos ? "" : Trim(line.substr(space));
}

// A value as written, or, in double quotes, exactly what stands between them (spaces kept).
std::string Value(const std::string &rest)
{
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        return rest.substr(1, rest.size() - 2);
    return rest;
}

// A step, or "STEP * N" for N of it in a row (N a whole number, STEP not empty).
void AddStep(const std::string &line)
{
    const size_t star = line.rfind(" * ");
    const std::string count = star == std::string::npos ? "" : Trim(line.substr(star + 3));
    const std::string step = star == std::string::npos ? "" : Trim(line.substr(0, star));
    if (step.empty() || count.empty() ||
        count.find_first_not_of("0123456789") != std::string::npos) {
        steps.push_back(line);
        return;
    }
    const long copies = std::strtol(count.c_str(), nullptr, 10);
    if (copies > 100000)
        Fail("too many copies of a step: " + line);
    steps.insert(steps.end(), static_cast<size_t>(copies), step);
}

void LoadScript(const char *path)
{
    FILE *file = std::fopen(path, "r");
    if (file == nullptr)
        Fail(std::string("cannot read the script ") + path);
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        std::string command, rest;
        SplitCommand(line, &command, &rest);
        if (command == "gl_version") {
            version_override = rest;
            version_overridden = true;
        } else if (command == "gl_renderer") {
            renderer_override = rest;
            renderer_overridden = true;
        } else if (command == "gl_extensions") {
            extensions_override = Value(rest);
            extensions_overridden = true;
        } else if (command == "glu_extensions") {
            glu_extensions_override = Value(rest);
            glu_extensions_overridden = true;
        } else if (command == "remove_extension") {
            removed_extensions.push_back(rest);
        } else if (command == "null_proc") {
            null_procs.push_back(rest);
        } else if (command == "capture" && steps.empty()) {
            capture = rest != "off"; // before any step: from the first frame on
        } else if (command == "max_texture_size") {
            max_texture_size = std::atoi(rest.c_str());
            max_texture_size_overridden = true;
        } else if (command == "no_accumulation_buffer") {
            no_accumulation_buffer = true;
        } else if (command == "window_limit") {
            if (std::sscanf(rest.c_str(), "%d %d", &window_limit_width, &window_limit_height) < 2)
                window_limit_height = window_limit_width;
        } else if (command == "watch_enabled") {
            watched_capabilities.push_back(
                static_cast<GLenum>(std::strtoul(rest.c_str(), nullptr, 0)));
        } else if (command == "time") {
            fixed_time = static_cast<time_t>(std::strtoll(rest.c_str(), nullptr, 10));
            time_fixed = true;
        } else if (command == "glu_tess_property") {
            char *end = nullptr;
            tess_property = static_cast<GLenum>(std::strtoul(rest.c_str(), &end, 10));
            tess_property_value = std::strtod(end, nullptr);
            tess_property_set = true;
        } else {
            AddStep(line);
        }
    }
    std::fclose(file);
}

// Runs while the library is loaded, before the program's main; see the end of the file.
bool Start()
{
    const char *report_path = std::getenv("GLUT_SESSION_REPORT");
    if (report_path != nullptr) {
        report = std::fopen(report_path, "w");
        if (report == nullptr) {
            std::fprintf(stderr, "glut_session: cannot write %s\n", report_path);
            std::_Exit(97);
        }
    }
    frames_folder = std::getenv("GLUT_SESSION_FRAMES");
    const char *script_path = std::getenv("GLUT_SESSION_SCRIPT");
    if (script_path != nullptr)
        LoadScript(script_path);
    return true;
}

bool Listed(const std::vector<std::string> &names, const char *name)
{
    for (const std::string &listed : names) {
        if (listed == name)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// What the program registered.

struct MenuEntry {
    std::string label; // the bytes handed to GLUT
    int value;         // identifier, or the submenu's id
    bool submenu;
};

struct Menu {
    int id;
    void (*callback)(int);
    std::vector<MenuEntry> entries;
};

std::vector<Menu> menus;
int current_menu = 0;
int right_button_menu = 0;

void (*display_callback)() = nullptr;
void (*reshape_callback)(int, int) = nullptr;
void (*keyboard_callback)(unsigned char, int, int) = nullptr;
void (*special_callback)(int, int, int) = nullptr;
void (*mouse_callback)(int, int, int, int) = nullptr;
void (*motion_callback)(int, int) = nullptr;
void (*idle_callback)() = nullptr;

struct Timer {
    void (*callback)(int);
    int value;
};
std::vector<Timer> timers;

Menu *FindMenu(int id)
{
    for (Menu &menu : menus) {
        if (menu.id == id)
            return &menu;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Frames.

struct TextLine {
    void *font;
    float x, y; // raster position where the line starts, window pixels
    bool valid;
    std::string text;
    float next_x, next_y; // raster position after the last character
};

std::vector<TextLine> frame_text;
std::vector<std::string> frame_shapes; // GLUT's solids and wireframes, as called
std::vector<std::array<double, 3>> frame_shape_origins; // each one's origin, eye coordinates
// The watched capabilities enabled for each shape, as the report writes them.
std::vector<std::string> frame_shape_enabled;
bool raster_moved = false; // a raster or window position was set since the last character
int frame_count = 0;
std::vector<unsigned char> last_pixels;
int last_width = 0, last_height = 0;

const char *FontName(void *font)
{
    struct Named {
        void *font;
        const char *name;
    };
    static const Named FONTS[] = {
        {GLUT_BITMAP_9_BY_15, "9_BY_15"},
        {GLUT_BITMAP_8_BY_13, "8_BY_13"},
        {GLUT_BITMAP_TIMES_ROMAN_10, "TIMES_ROMAN_10"},
        {GLUT_BITMAP_TIMES_ROMAN_24, "TIMES_ROMAN_24"},
        {GLUT_BITMAP_HELVETICA_10, "HELVETICA_10"},
        {GLUT_BITMAP_HELVETICA_12, "HELVETICA_12"},
        {GLUT_BITMAP_HELVETICA_18, "HELVETICA_18"},
    };
    for (const Named &named : FONTS) {
        if (named.font == font)
            return named.name;
    }
    return "unknown";
}

void RasterPosition(float *x, float *y, bool *valid)
{
    static const auto get_floatv = REAL(glGetFloatv);
    static const auto get_integerv = REAL(glGetIntegerv);
    GLfloat position[4];
    GLint is_valid = 0;
    get_floatv(GL_CURRENT_RASTER_POSITION, position);
    get_integerv(GL_CURRENT_RASTER_POSITION_VALID, &is_valid);
    *x = position[0];
    *y = position[1];
    *valid = is_valid != 0;
}

// Reads the back buffer as the frame about to be shown, leaving the program's read buffer and
// pixel-store state as they were.
void CaptureBackBuffer(int width, int height)
{
    static const auto get_integerv = REAL(glGetIntegerv);
    GLint read_buffer = GL_BACK;
    get_integerv(GL_READ_BUFFER, &read_buffer);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_SWAP_BYTES, GL_FALSE);
    glPixelStorei(GL_PACK_LSB_FIRST, GL_FALSE);
    glReadBuffer(GL_BACK);
    last_pixels.assign(static_cast<size_t>(width) * height * 3, 0);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, last_pixels.data());
    glReadBuffer(static_cast<GLenum>(read_buffer));
    glPopClientAttrib();
    last_width = width;
    last_height = height;
}

// Reads the stencil buffer as the frame leaves it, one byte a pixel, into `values`.
void CaptureStencil(int width, int height, std::vector<unsigned char> *values)
{
    static const auto get_integerv = REAL(glGetIntegerv);
    GLint bits = 0;
    get_integerv(GL_STENCIL_BITS, &bits);
    if (bits == 0)
        Fail("stencil: the window has no stencil buffer");
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    values->assign(static_cast<size_t>(width) * height, 0);
    glReadPixels(0, 0, width, height, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, values->data());
    glPopClientAttrib();
}

// Writes one captured buffer of frame `index` into the frames folder; returns its path.
std::string WriteFrameFile(int index, const char *extension, const std::vector<unsigned char> &data)
{
    char path[4096];
    std::snprintf(path, sizeof path, "%s/frame-%06d.%s", frames_folder, index, extension);
    FILE *file = std::fopen(path, "wb");
    if (file == nullptr)
        Fail(std::string("cannot write ") + path);
    std::fwrite(data.data(), 1, data.size(), file);
    std::fclose(file);
    return path;
}

void EndFrame()
{
    const double swap_time = session::MonotonicMilliseconds();
    static const auto get_error = REAL(glGetError);
    // The program's errors first, before our own reads could add any.
    GLenum first_error = get_error();
    for (int i = 0; i < 16 && get_error() != GL_NO_ERROR; ++i) {
    }
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    const int index = frame_count++;
    std::string pixel_file = "-";
    if (capture && width > 0 && height > 0) {
        CaptureBackBuffer(width, height);
        if (frames_folder != nullptr)
            pixel_file = WriteFrameFile(index, "rgb", last_pixels);
        if (capture_stencil) {
            std::vector<unsigned char> stencil;
            CaptureStencil(width, height, &stencil);
            if (frames_folder != nullptr)
                Record("stencil\t%d\t%s", index,
                       Escape(WriteFrameFile(index, "stencil", stencil)).c_str());
        }
        while (get_error() != GL_NO_ERROR) {
        }
    }
    for (const TextLine &line : frame_text) {
        RecordHeld("text\t%d\t%s\t%.2f\t%.2f\t%d\t%s", index, FontName(line.font), line.x, line.y,
                   line.valid ? 1 : 0, Escape(line.text).c_str());
    }
    frame_text.clear();
    for (size_t i = 0; i < frame_shapes.size(); ++i) {
        const std::array<double, 3> &origin = frame_shape_origins[i];
        RecordHeld("shape\t%d\t%s\t%.17g\t%.17g\t%.17g\t%s", index, Escape(frame_shapes[i]).c_str(),
                   origin[0], origin[1], origin[2], frame_shape_enabled[i].c_str());
    }
    frame_shapes.clear();
    frame_shape_origins.clear();
    frame_shape_enabled.clear();
    Record("frame\t%d\t%d\t%d\t%u\t%s\t%.3f", index, width, height, first_error,
           Escape(pixel_file).c_str(), swap_time);
}

void SavePng(const std::string &path)
{
    if (last_pixels.empty())
        Fail("save: no frame has been captured");
    FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        Fail("save: cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        Fail("save: libpng failed on " + path);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, last_width, last_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // OpenGL's rows run bottom to top, PNG's top to bottom.
    for (int row = last_height - 1; row >= 0; --row)
        png_write_row(png, &last_pixels[static_cast<size_t>(row) * last_width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    Record("saved\t%s", Escape(path).c_str());
}

// ---------------------------------------------------------------------------------------------
// Driving the program.

Display *XDisplay()
{
    Display *display = glXGetCurrentDisplay();
    if (display == nullptr)
        Fail("no current GLX display");
    return display;
}

// Lets freeglut handle everything that is pending (events, posted redisplays) until the X
// server has nothing more to say.
void Pump()
{
    static const auto main_loop_event = REAL(glutMainLoopEvent);
    Display *display = XDisplay();
    int quiet = 0;
    for (int round = 0; quiet < 2 && round < 10000; ++round) {
        main_loop_event();
        XSync(display, False);
        quiet = XPending(display) > 0 ? 0 : quiet + 1;
    }
}

// Pumps until `done` holds or about five seconds have passed.
template <typename Condition> bool PumpUntil(Condition done)
{
    for (int round = 0; round < 5000; ++round) {
        Pump();
        if (done())
            return true;
        usleep(1000);
    }
    return false;
}

std::string Decoded(const std::string &latin1)
{
    std::string utf8;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

void ChooseMenuValue(Menu *menu, int value)
{
    if (menu == nullptr || menu->callback == nullptr)
        Fail("menu: no menu to choose from");
    Record("chose\t%d\t%d", menu->id, value);
    glutSetMenu(menu->id);
    menu->callback(value);
}

// Chooses an entry by the path of labels a user follows from the right-button menu, labels
// separated by ">" and compared as the user reads them (GLUT's Latin-1 shown as UTF-8).
void ChooseMenuPath(const std::string &path)
{
    Menu *menu = FindMenu(right_button_menu);
    size_t start = 0;
    while (menu != nullptr) {
        const size_t end = path.find('>', start);
        const std::string label = Trim(path.substr(start, end - start));
        const MenuEntry *found = nullptr;
        for (const MenuEntry &entry : menu->entries) {
            if (Decoded(entry.label) == label) {
                found = &entry;
                break;
            }
        }
        if (found == nullptr)
            Fail("menu: no entry \"" + label + "\"");
        if (end == std::string::npos) {
            if (found->submenu)
                Fail("menu: \"" + label + "\" opens a submenu");
            ChooseMenuValue(menu, found->value);
            return;
        }
        if (!found->submenu)
            Fail("menu: \"" + label + "\" has no submenu");
        menu = FindMenu(found->value);
        start = end + 1;
    }
    Fail("menu: no menu on the right button");
}

struct SpecialName {
    const char *name;
    int key;
};

const SpecialName SPECIAL_KEYS[] = {
    {"F1", GLUT_KEY_F1},     {"F2", GLUT_KEY_F2},           {"F3", GLUT_KEY_F3},
    {"F4", GLUT_KEY_F4},     {"F5", GLUT_KEY_F5},           {"F6", GLUT_KEY_F6},
    {"F7", GLUT_KEY_F7},     {"F8", GLUT_KEY_F8},           {"F9", GLUT_KEY_F9},
    {"F10", GLUT_KEY_F10},   {"F11", GLUT_KEY_F11},         {"F12", GLUT_KEY_F12},
    {"LEFT", GLUT_KEY_LEFT}, {"UP", GLUT_KEY_UP},           {"RIGHT", GLUT_KEY_RIGHT},
    {"DOWN", GLUT_KEY_DOWN}, {"PAGE_UP", GLUT_KEY_PAGE_UP}, {"PAGE_DOWN", GLUT_KEY_PAGE_DOWN},
    {"HOME", GLUT_KEY_HOME}, {"END", GLUT_KEY_END},         {"INSERT", GLUT_KEY_INSERT},
};

int ParseNumber(const std::string &text, const char *what)
{
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (text.empty() || *end != '\0')
        Fail(std::string(what) + ": not a number: " + text);
    return static_cast<int>(value);
}

// "x" alone is that character; anything longer is a number (decimal or 0x hexadecimal).
unsigned char ParseKey(const std::string &text)
{
    if (text.size() == 1)
        return static_cast<unsigned char>(text[0]);
    return static_cast<unsigned char>(ParseNumber(text, "key"));
}

int ParseSpecial(const std::string &text)
{
    for (const SpecialName &special : SPECIAL_KEYS) {
        if (text == special.name)
            return special.key;
    }
    return ParseNumber(text, "special");
}

int ParseButton(const std::string &text)
{
    if (text == "left")
        return GLUT_LEFT_BUTTON;
    if (text == "middle")
        return GLUT_MIDDLE_BUTTON;
    if (text == "right")
        return GLUT_RIGHT_BUTTON;
    return ParseNumber(text, "button");
}

std::vector<std::string> Words(const std::string &text)
{
    std::vector<std::string> words;
    size_t start = text.find_first_not_of(" \t");
    while (start != std::string::npos) {
        const size_t end = text.find_first_of(" \t", start);
        words.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(" \t", end);
    }
    return words;
}

std::vector<int> Numbers(const std::string &text, size_t count, const char *what)
{
    const std::vector<std::string> words = Words(text);
    if (words.size() != count)
        Fail(std::string(what) + ": expected " + std::to_string(count) + " numbers");
    std::vector<int> numbers;
    for (const std::string &word : words)
        numbers.push_back(ParseNumber(word, what));
    return numbers;
}

void Key(unsigned char key, int x, int y)
{
    if (keyboard_callback != nullptr)
        keyboard_callback(key, x, y);
}

void Special(int key, int x, int y)
{
    if (special_callback != nullptr)
        special_callback(key, x, y);
}

void Mouse(int button, int state, int x, int y)
{
    if (mouse_callback != nullptr)
        mouse_callback(button, state, x, y);
}

void Motion(int x, int y)
{
    if (motion_callback != nullptr)
        motion_callback(x, y);
}

void Idle(int count)
{
    for (int i = 0; i < count && idle_callback != nullptr; ++i) {
        idle_callback();
        Pump();
    }
}

// One tick fires every timer that is armed now; a callback that re-arms runs on the next tick.
void Ticks(int count)
{
    for (int i = 0; i < count; ++i) {
        std::vector<Timer> due;
        due.swap(timers);
        for (const Timer &timer : due)
            timer.callback(timer.value);
        Pump();
    }
}

// A window extent as the session's window limit for it (0 for none) lets it be.
int Limited(int extent, int limit)
{
    return limit > 0 ? std::min(extent, limit) : extent;
}

void Resize(int width, int height)
{
    width = Limited(width, window_limit_width);
    height = Limited(height, window_limit_height);
    glutReshapeWindow(width, height);
    if (!PumpUntil([&] {
            return glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height;
        }))
        Fail("resize: the window did not reach " + std::to_string(width) + "x" +
             std::to_string(height));
}

// Runs the program for `count` more frames the way it runs itself: an idle call where it has
// an idle callback, a tick where a timer is armed, and a posted redisplay when neither drew.
void Frames(int count)
{
    const int target = frame_count + count;
    for (int stalled = 0; frame_count < target;) {
        const int before = frame_count;
        Idle(1);
        if (!timers.empty())
            Ticks(1);
        if (frame_count == before) {
            glutPostRedisplay();
            Pump();
        }
        stalled = frame_count == before ? stalled + 1 : 0;
        if (stalled == 100)
            Fail("frames: the program stopped drawing");
    }
}

// The resident memory of the process, in bytes, from /proc/self/statm.
long ResidentBytes()
{
    FILE *file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr)
        Fail("rss: cannot read /proc/self/statm");
    long size = 0, resident = 0;
    const int read = std::fscanf(file, "%ld %ld", &size, &resident);
    std::fclose(file);
    if (read != 2)
        Fail("rss: unexpected /proc/self/statm");
    return resident * sysconf(_SC_PAGESIZE);
}

void Drag(int x0, int y0, int x1, int y1, int moves)
{
    Mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x0, y0);
    Pump();
    for (int i = 1; i <= moves; ++i) {
        Motion(x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves);
        Pump();
    }
    Mouse(GLUT_LEFT_BUTTON, GLUT_UP, x1, y1);
}

// press, release or click BUTTON X Y. A click is a press and a release at one place, with
// what the press left pending (a redisplay it posted) handled between them, as it is between
// a press step and a release step.
void ButtonStep(const std::string &command, const std::string &rest)
{
    const std::vector<std::string> words = Words(rest);
    if (words.size() != 3)
        Fail(command + ": expected a button and a position");
    const int button = ParseButton(words[0]);
    const int x = ParseNumber(words[1], "x"), y = ParseNumber(words[2], "y");
    if (command != "release")
        Mouse(button, GLUT_DOWN, x, y);
    if (command == "click")
        Pump();
    if (command != "press")
        Mouse(button, GLUT_UP, x, y);
}

std::string WindowProperty(const char *name)
{
    Display *display = XDisplay();
    Atom type = None;
    const std::string value = TextProperty(display, glXGetCurrentDrawable(), name, &type);
    char *type_name = type == None ? nullptr : XGetAtomName(display, type);
    std::string result = std::string(type_name ? type_name : "None") + "\t" + Escape(value);
    if (type_name != nullptr)
        XFree(type_name);
    return result;
}

void RecordProperties()
{
    Record("property\tWM_NAME\t%s", WindowProperty("WM_NAME").c_str());
    Record("property\t_NET_WM_NAME\t%s", WindowProperty("_NET_WM_NAME").c_str());
}

// A small generator of our own, so that a seed means the same session everywhere.
struct Random {
    uint64_t state;
};

uint32_t Next(Random *random)
{
    random->state = random->state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<uint32_t>(random->state >> 33);
}

int RandomBelow(Random *random, int limit)
{
    return limit <= 0 ? 0 : static_cast<int>(Next(random) % static_cast<uint32_t>(limit));
}

bool IsExitEntry(const MenuEntry &entry)
{
    const std::string label = Decoded(entry.label);
    return label == "Wyjscie" || label == "Wyjście";
}

// A seeded stream of user actions: keys, special keys, drags, clicks of other buttons, menu
// choices other than the exit entry, window resizes and reshapes no window system would send.
void RandomSession(uint64_t seed, int count)
{
    Random random = {seed * 2654435761ULL + 1};
    std::vector<std::pair<Menu *, int>> choices;
    for (Menu &menu : menus) {
        for (const MenuEntry &entry : menu.entries) {
            if (!entry.submenu && !IsExitEntry(entry))
                choices.push_back({&menu, entry.value});
        }
    }
    static const int SIZES[] = {1, 2, 50, 99, 100, 101, 333, 640, 1000, 1500};
    for (int i = 0; i < count; ++i) {
        const int width = glutGet(GLUT_WINDOW_WIDTH);
        const int height = glutGet(GLUT_WINDOW_HEIGHT);
        const int x = RandomBelow(&random, width + 20) - 10;
        const int y = RandomBelow(&random, height + 20) - 10;
        switch (RandomBelow(&random, 20)) {
        case 0:
        case 1:
        case 2:
        case 3:
            Key(static_cast<unsigned char>(RandomBelow(&random, 256)), x, y);
            break;
        case 4:
        case 5:
        case 6:
            Special(SPECIAL_KEYS[RandomBelow(&random, std::size(SPECIAL_KEYS))].key, x, y);
            break;
        case 7:
        case 8:
        case 9:
            Drag(x, y, RandomBelow(&random, width + 1), RandomBelow(&random, height + 1),
                 1 + RandomBelow(&random, 4));
            break;
        case 10:
            Mouse(GLUT_MIDDLE_BUTTON, RandomBelow(&random, 2) ? GLUT_DOWN : GLUT_UP, x, y);
            Motion(RandomBelow(&random, width), RandomBelow(&random, height));
            break;
        case 11:
        case 12:
        case 13:
            if (!choices.empty()) {
                const auto &choice =
                    choices[RandomBelow(&random, static_cast<int>(choices.size()))];
                ChooseMenuValue(choice.first, choice.second);
            }
            break;
        case 14:
            Resize(SIZES[RandomBelow(&random, std::size(SIZES))],
                   SIZES[RandomBelow(&random, std::size(SIZES))]);
            break;
        case 15:
            Resize(1 + RandomBelow(&random, 800), 1 + RandomBelow(&random, 800));
            break;
        case 16:
            if (reshape_callback != nullptr) {
                const int size = RandomBelow(&random, 600);
                if (RandomBelow(&random, 2))
                    reshape_callback(0, size);
                else
                    reshape_callback(size, 0);
            }
            break;
        case 17:
            Idle(1);
            break;
        case 18:
            Ticks(1);
            break;
        default:
            glutPostRedisplay();
            break;
        }
        Pump();
    }
}

void RunStep(const std::string &line)
{
    std::string command, rest;
    SplitCommand(line, &command, &rest);
    Record("step\t%s", Escape(line).c_str());
    if (command == "pump") {
        Pump();
    } else if (command == "idle") {
        Idle(ParseNumber(rest, "idle"));
    } else if (command == "timer") {
        Ticks(ParseNumber(rest, "timer"));
    } else if (command == "redisplay") {
        const int count = ParseNumber(rest, "redisplay");
        for (int i = 0; i < count; ++i) {
            glutPostRedisplay();
            Pump();
        }
    } else if (command == "menu") {
        ChooseMenuPath(rest);
    } else if (command == "menu_id") {
        ChooseMenuValue(FindMenu(right_button_menu), ParseNumber(rest, "menu_id"));
    } else if (command == "key") {
        Key(ParseKey(rest), 0, 0);
    } else if (command == "special") {
        Special(ParseSpecial(rest), 0, 0);
    } else if (command == "press" || command == "release" || command == "click") {
        ButtonStep(command, rest);
    } else if (command == "move") {
        const std::vector<int> at = Numbers(rest, 2, "move");
        Motion(at[0], at[1]);
    } else if (command == "drag") {
        const std::vector<int> at = Numbers(rest, 5, "drag");
        Drag(at[0], at[1], at[2], at[3], at[4]);
    } else if (command == "resize") {
        const std::vector<int> size = Numbers(rest, 2, "resize");
        Resize(size[0], size[1]);
    } else if (command == "reshape") {
        const std::vector<int> size = Numbers(rest, 2, "reshape");
        if (reshape_callback == nullptr)
            Fail("reshape: the program has no reshape callback");
        reshape_callback(size[0], size[1]);
    } else if (command == "save") {
        SavePng(rest);
    } else if (command == "props") {
        RecordProperties();
    } else if (command == "capture") {
        capture = rest != "off";
    } else if (command == "contents") {
        record_contents = rest != "off";
    } else if (command == "stencil") {
        capture_stencil = rest != "off";
    } else if (command == "random") {
        const std::vector<int> numbers = Numbers(rest, 2, "random");
        RandomSession(static_cast<uint64_t>(numbers[0]), numbers[1]);
    } else if (command == "frames") {
        Frames(ParseNumber(rest, "frames"));
    } else if (command == "rss") {
        Record("rss\t%d\t%ld", frame_count, ResidentBytes());
    } else {
        Fail("unknown step: " + line);
    }
    Pump();
}

// freeglut calls some of its own public functions (its menus have a display callback of
// their own); only the program's calls are recorded.
int glut_depth = 0;

struct InsideGlut {
    InsideGlut()
    {
        ++glut_depth;
    }
    ~InsideGlut()
    {
        --glut_depth;
    }
};

#ifdef __SANITIZE_ADDRESS__
// LeakSanitizer's own check runs late in exit, after freeglut, GLX and Mesa have torn down
// their state and unloaded the driver, and it reports their half-freed structures from
// modules it can no longer name. Checking first thing in exit sees the program as it ran.
void CheckLeaksBeforeTeardown()
{
    __lsan_do_leak_check();
}
#endif

#define FROM_GLUT_PASS(name, ...)                                                                  \
    if (glut_depth > 0)                                                                            \
        return REAL(name)(__VA_ARGS__);                                                            \
    InsideGlut inside_glut

} // namespace

// ---------------------------------------------------------------------------------------------
// GLUT, as the program sees it.

extern "C" {

void glutInitDisplayMode(unsigned int mode)
{
    FROM_GLUT_PASS(glutInitDisplayMode, mode);
    Record("init_display_mode\t%u", mode);
    REAL(glutInitDisplayMode)(mode);
}

void glutInitWindowSize(int width, int height)
{
    FROM_GLUT_PASS(glutInitWindowSize, width, height);
    Record("init_window_size\t%d\t%d", width, height);
    const auto real = REAL(glutInitWindowSize);
    real(Limited(width, window_limit_width), Limited(height, window_limit_height));
}

int glutCreateWindow(const char *title)
{
    FROM_GLUT_PASS(glutCreateWindow, title);
    Record("create_window\t%s", Escape(title, std::strlen(title)).c_str());
    const int window = REAL(glutCreateWindow)(title);
#ifdef __SANITIZE_ADDRESS__
    // Registered after GLUT and GLX have registered theirs, so that it runs before them.
    std::atexit(CheckLeaksBeforeTeardown);
#endif
    return window;
}

void glutSetWindowTitle(const char *title)
{
    FROM_GLUT_PASS(glutSetWindowTitle, title);
    Record("set_title\t%s", Escape(title, std::strlen(title)).c_str());
    REAL(glutSetWindowTitle)(title);
}

void glutDisplayFunc(void (*callback)())
{
    FROM_GLUT_PASS(glutDisplayFunc, callback);
    Record("callback\tdisplay");
    display_callback = callback;
    REAL(glutDisplayFunc)(callback);
}

void glutReshapeFunc(void (*callback)(int, int))
{
    FROM_GLUT_PASS(glutReshapeFunc, callback);
    Record("callback\treshape");
    reshape_callback = callback;
    REAL(glutReshapeFunc)(callback);
}

void glutKeyboardFunc(void (*callback)(unsigned char, int, int))
{
    FROM_GLUT_PASS(glutKeyboardFunc, callback);
    Record("callback\tkeyboard");
    keyboard_callback = callback;
    REAL(glutKeyboardFunc)(callback);
}

void glutSpecialFunc(void (*callback)(int, int, int))
{
    FROM_GLUT_PASS(glutSpecialFunc, callback);
    Record("callback\tspecial");
    special_callback = callback;
    REAL(glutSpecialFunc)(callback);
}

void glutMouseFunc(void (*callback)(int, int, int, int))
{
    FROM_GLUT_PASS(glutMouseFunc, callback);
    Record("callback\tmouse");
    mouse_callback = callback;
    REAL(glutMouseFunc)(callback);
}

void glutMotionFunc(void (*callback)(int, int))
{
    FROM_GLUT_PASS(glutMotionFunc, callback);
    Record("callback\tmotion");
    motion_callback = callback;
    REAL(glutMotionFunc)(callback);
}

void glutPassiveMotionFunc(void (*callback)(int, int))
{
    FROM_GLUT_PASS(glutPassiveMotionFunc, callback);
    Record("callback\tpassive_motion");
    REAL(glutPassiveMotionFunc)(callback);
}

// Idle and timer callbacks are run by the script, not by freeglut, so that a session is the
// same on a fast machine and a slow one.
void glutIdleFunc(void (*callback)())
{
    FROM_GLUT_PASS(glutIdleFunc, callback);
    Record("callback\tidle");
    idle_callback = callback;
}

void glutTimerFunc(unsigned int milliseconds, void (*callback)(int), int value)
{
    FROM_GLUT_PASS(glutTimerFunc, milliseconds, callback, value);
    Record("timer\t%u\t%d", milliseconds, value);
    timers.push_back({callback, value});
}

int glutCreateMenu(void (*callback)(int))
{
    FROM_GLUT_PASS(glutCreateMenu, callback);
    const int id = REAL(glutCreateMenu)(callback);
    menus.push_back({id, callback, {}});
    current_menu = id;
    Record("menu\t%d", id);
    return id;
}

void glutSetMenu(int id)
{
    FROM_GLUT_PASS(glutSetMenu, id);
    current_menu = id;
    REAL(glutSetMenu)(id);
}

void glutAddMenuEntry(const char *label, int value)
{
    FROM_GLUT_PASS(glutAddMenuEntry, label, value);
    if (Menu *menu = FindMenu(current_menu))
        menu->entries.push_back({label, value, false});
    Record("entry\t%d\t%s\t%d", current_menu, Escape(label, std::strlen(label)).c_str(), value);
    REAL(glutAddMenuEntry)(label, value);
}

void glutAddSubMenu(const char *label, int submenu)
{
    FROM_GLUT_PASS(glutAddSubMenu, label, submenu);
    if (Menu *menu = FindMenu(current_menu))
        menu->entries.push_back({label, submenu, true});
    Record("submenu\t%d\t%s\t%d", current_menu, Escape(label, std::strlen(label)).c_str(), submenu);
    REAL(glutAddSubMenu)(label, submenu);
}

void glutAttachMenu(int button)
{
    FROM_GLUT_PASS(glutAttachMenu, button);
    if (button == GLUT_RIGHT_BUTTON)
        right_button_menu = current_menu;
    Record("attach\t%d\t%d", current_menu, button);
    REAL(glutAttachMenu)(button);
}

void glutBitmapCharacter(void *font, int character)
{
    FROM_GLUT_PASS(glutBitmapCharacter, font, character);
    if (!record_contents)
        return REAL(glutBitmapCharacter)(font, character);
    float x, y;
    bool valid;
    RasterPosition(&x, &y, &valid);
    const bool continues = !raster_moved && !frame_text.empty() && frame_text.back().font == font &&
                           std::fabs(frame_text.back().next_x - x) < 0.01f &&
                           std::fabs(frame_text.back().next_y - y) < 0.01f;
    if (!continues)
        frame_text.push_back({font, x, y, valid, "", x, y});
    raster_moved = false;
    frame_text.back().text += static_cast<char>(character);
    REAL(glutBitmapCharacter)(font, character);
    RasterPosition(&frame_text.back().next_x, &frame_text.back().next_y, &valid);
}

// GLUT's solids and wireframes: each call is recorded with its arguments, as the program wrote
// it ("glutWireSphere(1, 20, 10)"), for the frame it draws into, together with where the
// shape's origin lies in eye coordinates (the modelview matrix's translation) and which of the
// watched capabilities are enabled ("0x809d,0xb71", or "-" for none).
void RecordShape(const char *format, ...) __attribute__((format(printf, 1, 2)));
void RecordShape(const char *format, ...)
{
    if (!record_contents)
        return;
    char call[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(call, sizeof call, format, arguments);
    va_end(arguments);
    frame_shapes.push_back(call);

    static const auto get_doublev = REAL(glGetDoublev);
    GLdouble modelview[16];
    get_doublev(GL_MODELVIEW_MATRIX, modelview);
    frame_shape_origins.push_back({modelview[12], modelview[13], modelview[14]});

    static const auto is_enabled = REAL(glIsEnabled);
    std::string enabled;
    for (const GLenum capability : watched_capabilities) {
        if (is_enabled(capability) == GL_TRUE) {
            char number[16];
            std::snprintf(number, sizeof number, "%s0x%x", enabled.empty() ? "" : ",", capability);
            enabled += number;
        }
    }
    frame_shape_enabled.push_back(enabled.empty() ? "-" : enabled);
}

#define SHAPE(name, params, format, ...)                                                           \
    void name params                                                                               \
    {                                                                                              \
        FROM_GLUT_PASS(name, __VA_ARGS__);                                                         \
        RecordShape(#name "(" format ")", __VA_ARGS__);                                            \
        REAL(name)(__VA_ARGS__);                                                                   \
    }
#define SHAPE_OF_FIXED_SIZE(name)                                                                  \
    void name()                                                                                    \
    {                                                                                              \
        FROM_GLUT_PASS(name);                                                                      \
        RecordShape(#name "()");                                                                   \
        REAL(name)();                                                                              \
    }

SHAPE(glutWireSphere, (double r, GLint slices, GLint stacks), "%g, %d, %d", r, slices, stacks)
SHAPE(glutSolidSphere, (double r, GLint slices, GLint stacks), "%g, %d, %d", r, slices, stacks)
SHAPE(glutWireCone, (double base, double height, GLint slices, GLint stacks), "%g, %g, %d, %d",
      base, height, slices, stacks)
SHAPE(glutSolidCone, (double base, double height, GLint slices, GLint stacks), "%g, %g, %d, %d",
      base, height, slices, stacks)
SHAPE(glutWireCube, (double size), "%g", size)
SHAPE(glutSolidCube, (double size), "%g", size)
SHAPE(glutWireTorus, (double inner, double outer, GLint sides, GLint rings), "%g, %g, %d, %d",
      inner, outer, sides, rings)
SHAPE(glutSolidTorus, (double inner, double outer, GLint sides, GLint rings), "%g, %g, %d, %d",
      inner, outer, sides, rings)
SHAPE(glutWireTeapot, (double size), "%g", size)
SHAPE(glutSolidTeapot, (double size), "%g", size)
SHAPE_OF_FIXED_SIZE(glutWireDodecahedron)
SHAPE_OF_FIXED_SIZE(glutSolidDodecahedron)
SHAPE_OF_FIXED_SIZE(glutWireOctahedron)
SHAPE_OF_FIXED_SIZE(glutSolidOctahedron)
SHAPE_OF_FIXED_SIZE(glutWireTetrahedron)
SHAPE_OF_FIXED_SIZE(glutSolidTetrahedron)
SHAPE_OF_FIXED_SIZE(glutWireIcosahedron)
SHAPE_OF_FIXED_SIZE(glutSolidIcosahedron)

void glutSwapBuffers()
{
    FROM_GLUT_PASS(glutSwapBuffers);
    EndFrame();
    REAL(glutSwapBuffers)();
}

int glutExtensionSupported(const char *name)
{
    if (extensions_overridden) {
        for (const std::string &word : Words(extensions_override)) {
            if (word == name)
                return 1;
        }
        return 0;
    }
    if (Listed(removed_extensions, name))
        return 0;
    return REAL(glutExtensionSupported)(name);
}

void glutMainLoop()
{
    Record("main_loop");
    // Like the first turns of GLUT's own loop: map the window and draw it once.
    if (!PumpUntil([] { return frame_count > 0; }))
        Fail("the window was never drawn");
    for (const std::string &step : steps)
        RunStep(step);
    RecordProperties();
    Record("end");
    std::exit(0);
}

// ---------------------------------------------------------------------------------------------
// OpenGL, as the program's start-up checks see it.

const GLubyte *glGetString(GLenum name)
{
    static const auto get_string = REAL(glGetString);
    if (name == GL_VERSION && version_overridden)
        return reinterpret_cast<const GLubyte *>(version_override.c_str());
    if (name == GL_RENDERER && renderer_overridden)
        return reinterpret_cast<const GLubyte *>(renderer_override.c_str());
    if (name == GL_EXTENSIONS && extensions_overridden)
        return reinterpret_cast<const GLubyte *>(extensions_override.c_str());
    if (name == GL_EXTENSIONS && !removed_extensions.empty()) {
        const char *real = reinterpret_cast<const char *>(get_string(name));
        if (real == nullptr)
            return nullptr;
        static std::string filtered;
        filtered.clear();
        for (const std::string &word : Words(real)) {
            if (!Listed(removed_extensions, word.c_str()))
                filtered += word + " ";
        }
        return reinterpret_cast<const GLubyte *>(filtered.c_str());
    }
    return get_string(name);
}

const GLubyte *gluGetString(GLenum name)
{
    if (name == GLU_EXTENSIONS && glu_extensions_overridden)
        return reinterpret_cast<const GLubyte *>(glu_extensions_override.c_str());
    return REAL(gluGetString)(name);
}

// Every projection set through GLU's perspective, with its arguments as they arrive (an
// infinite or NaN aspect included).
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble near, GLdouble far)
{
    Record("glu_perspective\t%.17g\t%.17g\t%.17g\t%.17g", fovy, aspect, near, far);
    REAL(gluPerspective)(fovy, aspect, near, far);
}

// The program's tessellator properties, after the session's own where it sets one.
void gluTessProperty(GLUtesselator *tess, GLenum which, GLdouble value)
{
    static const auto real = REAL(gluTessProperty);
    if (tess_property_set)
        real(tess, tess_property, tess_property_value);
    real(tess, which, value);
}

// ---------------------------------------------------------------------------------------------
// The calendar time, as a program that seeds its random numbers sees it.

time_t time(time_t *result) noexcept
{
    if (!time_fixed)
        return REAL(time)(result);
    if (result != nullptr)
        *result = fixed_time;
    return fixed_time;
}

void glGetIntegerv(GLenum name, GLint *values)
{
    static const auto get_integerv = REAL(glGetIntegerv);
    if (name == GL_MAX_TEXTURE_SIZE && max_texture_size_overridden) {
        *values = max_texture_size;
        return;
    }
    if (no_accumulation_buffer && name >= GL_ACCUM_RED_BITS && name <= GL_ACCUM_ALPHA_BITS) {
        *values = 0;
        return;
    }
    get_integerv(name, values);
}

// ---------------------------------------------------------------------------------------------
// Raster and window positions: each one starts a new line of bitmap text, even where the
// position is invalid and so reads back unchanged.

#define RASTER_POS(name, params, args)                                                             \
    void name params                                                                               \
    {                                                                                              \
        static const auto real = REAL(name);                                                       \
        raster_moved = true;                                                                       \
        real args;                                                                                 \
    }

RASTER_POS(glRasterPos2i, (GLint x, GLint y), (x, y))
RASTER_POS(glRasterPos2f, (GLfloat x, GLfloat y), (x, y))
RASTER_POS(glRasterPos2d, (GLdouble x, GLdouble y), (x, y))
RASTER_POS(glRasterPos2s, (GLshort x, GLshort y), (x, y))
RASTER_POS(glRasterPos3i, (GLint x, GLint y, GLint z), (x, y, z))
RASTER_POS(glRasterPos3f, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
RASTER_POS(glRasterPos3d, (GLdouble x, GLdouble y, GLdouble z), (x, y, z))
RASTER_POS(glRasterPos4f, (GLfloat x, GLfloat y, GLfloat z, GLfloat w), (x, y, z, w))
RASTER_POS(glRasterPos2iv, (const GLint *v), (v))
RASTER_POS(glRasterPos2fv, (const GLfloat *v), (v))
RASTER_POS(glRasterPos2dv, (const GLdouble *v), (v))
RASTER_POS(glRasterPos3fv, (const GLfloat *v), (v))
RASTER_POS(glRasterPos3dv, (const GLdouble *v), (v))

} // extern "C"

namespace {

// glWindowPos2i reaches the program through the entry-point lookup.
PFNGLWINDOWPOS2IPROC real_window_pos_2i = nullptr;

void APIENTRY WindowPos2i(GLint x, GLint y)
{
    raster_moved = true;
    real_window_pos_2i(x, y);
}

// The lookup's answer for `name`, through the session where it needs to be watched.
__GLXextFuncPtr LookUp(__GLXextFuncPtr (*real)(const GLubyte *), const GLubyte *name)
{
    const char *text = reinterpret_cast<const char *>(name);
    if (Listed(null_procs, text))
        return nullptr;
    const __GLXextFuncPtr address = real(name);
    if (address != nullptr &&
        (std::strcmp(text, "glWindowPos2i") == 0 || std::strcmp(text, "glWindowPos2iARB") == 0 ||
         std::strcmp(text, "glWindowPos2iMESA") == 0)) {
        real_window_pos_2i = reinterpret_cast<PFNGLWINDOWPOS2IPROC>(address);
        return reinterpret_cast<__GLXextFuncPtr>(WindowPos2i);
    }
    return address;
}

} // namespace

extern "C" {

__GLXextFuncPtr glXGetProcAddressARB(const GLubyte *name)
{
    static const auto real = REAL(glXGetProcAddressARB);
    return LookUp(real, name);
}

__GLXextFuncPtr glXGetProcAddress(const GLubyte *name)
{
    static const auto real = REAL(glXGetProcAddress);
    return LookUp(real, name);
}

} // extern "C"

// Set up after every global above has been initialised (they initialise in file order).
namespace {
const bool started = Start();
}
