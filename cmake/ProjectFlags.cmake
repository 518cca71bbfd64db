# Flags shared by every target of ours: link project_flags and nothing else is needed.
add_library(project_flags INTERFACE)
target_compile_features(project_flags INTERFACE cxx_std_20)
target_compile_options(project_flags INTERFACE -Wall -Wextra -Werror)
target_compile_definitions(project_flags INTERFACE
    QT_NO_CONTEXTLESS_CONNECT
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    ASIO_STANDALONE
    ASIO_NO_DEPRECATED)
# About seventy programs (the three, the tests, the benchmarks) link with debug information: lld does it in
# less than half the CPU time of the default linker (seat_app_tests: 2.7 s instead of 6.5 s), where installed.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" CAFE_HAVE_LLD)
if(CAFE_HAVE_LLD)
    target_link_options(project_flags INTERFACE -fuse-ld=lld)
endif()

# Adds every immediate sub-folder of the current folder that has a CMakeLists.txt.
# Folders named in the arguments come first, in that order (targets the others link to).
function(cafe_add_subfolders)
    foreach(first ${ARGN})
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${first}/CMakeLists.txt)
            add_subdirectory(${first})
        endif()
    endforeach()
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(child IN_LIST ARGN)
            continue()
        endif()
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Sources of a folder (not its sub-folders): .cpp, .h and .ui. Sub-folders named in the arguments add theirs,
# for a library that gathers the areas of one folder.
function(cafe_folder_sources out)
    set(found)
    foreach(dir "" ${ARGN})
        if(dir)
            set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
        else()
            set(dir ${CMAKE_CURRENT_SOURCE_DIR})
        endif()
        file(GLOB in_dir CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.ui)
        list(APPEND found ${in_dir})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# A static library of the current folder's sources (see cafe_folder_sources) with root-relative includes and
# our flags. The arguments after the name are what it uses, linked publicly.
function(cafe_area_library name)
    cafe_folder_sources(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC project_flags ${ARGN})
endfunction()
