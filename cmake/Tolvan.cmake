# Small helpers shared by the CMake files of every folder.
include_guard(GLOBAL)

function(tolvan_add_subdirectory_if_present dir)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# A static library made of every .cpp under the given folders (relative to the current dir).
# LIBS are part of its interface: their headers appear in its headers. PRIVATE_LIBS only serve
# its own sources: their include paths stay out of every target that links the library (a
# static library still passes them on to the final link). EXCLUDE names sources (relative to the
# current dir) to leave out.
function(tolvan_glob_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS;PRIVATE_LIBS;EXCLUDE" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
    endforeach()
    if(NOT sources)
        # A folder not yet holding code still gives a target that others may link; with no
        # sources of its own there is nothing for PRIVATE_LIBS to serve.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# One GoogleTest program from every .cpp of the current folder, registered with CTest under a label.
function(tolvan_add_test_suite name)
    cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "LIBS;EXTRA_SOURCES" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    add_executable(${name} ${sources} ${ARG_EXTRA_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        TOLVAN_ASSET_DIR="${TOLVAN_ASSET_DIR}"
        TOLVAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        TOLVAN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT}
                   ENVIRONMENT "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy")
endfunction()
