# What a Windows program of the suite needs beyond its sources.
#
# The cross build here (scripts/windows) links freeglut and GLU built static from their
# sources into LESSONS_WINDOWS_DEPS, so every .exe needs nothing but Windows' own DLLs. A
# native build (Visual Studio with a packaged freeglut) finds GLUT the ordinary way and
# Windows' own GLU.
enable_language(RC)

set(LESSONS_WINDOWS_DEPS "" CACHE PATH "Prefix of the static freeglut and GLU")
find_package(OpenGL REQUIRED)
if(LESSONS_WINDOWS_DEPS)
    # Looked up afresh at every configure: the prefix changes when the libraries are rebuilt.
    set(FreeGLUT_DIR ${LESSONS_WINDOWS_DEPS}/lib/cmake/FreeGLUT CACHE PATH "" FORCE)
    find_package(FreeGLUT CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH)
    find_library(LESSONS_GLU_LIBRARY NAMES libGLU.a PATHS ${LESSONS_WINDOWS_DEPS}/lib
                 NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH NO_CACHE REQUIRED)
    # GLU's own header (which freeglut's includes) declares the library's functions as
    # linked in, not imported from glu32.dll.
    target_link_libraries(opengl_stack INTERFACE ${LESSONS_GLU_LIBRARY}
                                                 FreeGLUT::freeglut_static OpenGL::GL)
    target_compile_definitions(opengl_stack INTERFACE GLU_STATIC)
    # The C and C++ runtimes go into each program too; symbols stay out of what is shipped.
    target_link_options(opengl_stack INTERFACE -static -s)
else()
    find_package(GLUT REQUIRED)
    target_link_libraries(opengl_stack INTERFACE GLUT::GLUT OpenGL::GLU OpenGL::GL)
endif()
# <windows.h>, which <GL/gl.h> includes here, would otherwise define min and max as macros.
target_compile_definitions(opengl_stack INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN)

# A windowed program (no console of its own opens beside it), with the manifest that makes
# UTF-8 the code page of its narrow-text calls, so the titles keep their Polish letters.
function(windows_program name)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE TRUE)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/windows/program.rc)
    if(MSVC)
        # A windowed program starts at main() too, and the manifest is our own.
        target_link_options(${name} PRIVATE /ENTRY:mainCRTStartup /MANIFEST:NO)
    endif()
    if(LESSONS_SOFTWARE_OPENGL)
        install(TARGETS ${name} RUNTIME DESTINATION ${LESSONS_SOFTWARE_OPENGL_FOLDER})
    endif()
endfunction()

# The zip that a learner unzips and double-clicks in: the programs at its top, the README files,
# the lesson pages, the sources, the same programs again beside Mesa's software OpenGL, each in
# a folder of their own (named in zip_folders.json), and the licences of what is linked into the
# programs and of Mesa (found beside the libraries we build). scripts/windows hands over the
# pages and the README files, which scripts/site writes from the lesson catalogue, and Mesa's
# DLLs.
#
# The software OpenGL has a folder of its own because a program loads an opengl32.dll in its
# own folder ahead of Windows' (it is not one of Windows' known DLLs): beside the programs at
# the top it would take the graphics driver away from every learner who has one. A launcher
# cannot point a program at it from elsewhere, since Windows looks in the system folder before
# the current folder and the PATH; so the folder holds copies of the programs, which a zip
# cannot share between two folders (about 6 MB zipped, beside Mesa's 5).
set(LESSONS_PROGRAM_DESTINATION .)
set(LESSONS_SOFTWARE_OPENGL "" CACHE PATH
    "Mesa's software OpenGL for Windows: its DLLs in bin/, its licence in licences/")
set(LESSONS_PAGES "" CACHE PATH "The lesson pages that the zip carries (scripts/site)")
set(LESSONS_READMES "" CACHE PATH "The folder of the zip's README files (scripts/site)")
if(LESSONS_READMES)
    install(FILES ${LESSONS_READMES}/README.txt ${LESSONS_READMES}/README-en.txt DESTINATION .)
endif()
if(LESSONS_PAGES)
    install(DIRECTORY ${LESSONS_PAGES}/ DESTINATION ${LESSONS_PAGES_FOLDER})
endif()
if(LESSONS_WINDOWS_DEPS)
    install(DIRECTORY ${LESSONS_WINDOWS_DEPS}/licences DESTINATION .)
endif()
if(LESSONS_SOFTWARE_OPENGL)
    install(DIRECTORY ${LESSONS_SOFTWARE_OPENGL}/bin/
            DESTINATION ${LESSONS_SOFTWARE_OPENGL_FOLDER})
    install(DIRECTORY ${LESSONS_SOFTWARE_OPENGL}/licences DESTINATION .)
endif()

# The sources of the programs in the zip, as they stand here, with what builds them: the
# top-level CMake files, the common frame, the subsystems' folders and this folder.
function(windows_zip_sources)
    install(FILES ${PROJECT_SOURCE_DIR}/CMakeLists.txt ${PROJECT_SOURCE_DIR}/CMakePresets.json
            DESTINATION ${LESSONS_SOURCES_FOLDER})
    foreach(folder IN LISTS ARGN)
        install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${LESSONS_SOURCES_FOLDER})
    endforeach()
endfunction()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME opengl-lessons)
set(CPACK_PACKAGE_FILE_NAME opengl-lessons-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
