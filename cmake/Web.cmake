# The browser build (emcmake): the libraries come as static archives from the prefix that
# scripts/web.sh builds from Debian's sources, each behind the target name the native build's
# pkg-config gives it, so the engine's and hosts' CMake files link them unchanged.
# NOTE: no -lSDL2 style flags and no -sUSE_SDL=2: those make emscripten fetch its own ports.
include_guard(GLOBAL)

set(TOLVAN_WEB_PREFIX "" CACHE PATH "Prefix holding the browser build's libraries")
if(NOT IS_DIRECTORY "${TOLVAN_WEB_PREFIX}/lib")
    message(FATAL_ERROR "TOLVAN_WEB_PREFIX must name the libraries' prefix (scripts/web.sh)")
endif()

function(tolvan_web_library name)
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(archives)
    foreach(archive ${ARGN})
        list(APPEND archives ${TOLVAN_WEB_PREFIX}/lib/${archive})
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_LINK_LIBRARIES "${archives}"
        INTERFACE_INCLUDE_DIRECTORIES "${TOLVAN_WEB_PREFIX}/include;${TOLVAN_WEB_PREFIX}/include/SDL2"
        INTERFACE_COMPILE_OPTIONS "-sUSE_SDL=0"
        INTERFACE_LINK_OPTIONS "-sUSE_SDL=0")
endfunction()

# Later archives serve the earlier ones.
tolvan_web_library(PkgConfig::SDL2 libSDL2_mixer.a libSDL2.a)
tolvan_web_library(PkgConfig::SDL2_TTF libSDL2_ttf.a libfreetype.a)
tolvan_web_library(PkgConfig::SQLITE3 libsqlite3.a)
# OpenGL ES 2 is emscripten's own, on WebGL: its headers and library come with the compiler.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${TOLVAN_WEB_PREFIX}/include")
# The browser build starts no thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
