# The area check must refuse each kind of violation: one is injected at a time into a copy of a small tree
# that passes, and the check must fail naming it. Run as a test:
#   cmake -DCHECK=<CheckAreaIncludes.cmake> -DFIXTURE=<tree> -DSCRATCH=<folder> -P CheckAreaIncludesTest.cmake
# Each run copies the trees into a folder of its own under SCRATCH and removes it at the end, so that two runs
# in one build tree (two terminals, an editor's test runner) never work in each other's trees.

cmake_minimum_required(VERSION 3.25)

function(run_check tree out_result out_output)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DQT_HEADERS=${tree}/qt -P ${CHECK}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    # The check wraps long lines; the names are compared without the wrapping.
    string(REGEX REPLACE "[ \n]+" " " output "${output}")
    set(${out_result} ${result} PARENT_SCOPE)
    set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")

file(MAKE_DIRECTORY ${SCRATCH})
execute_process(
    COMMAND mktemp -d ${SCRATCH}/run.XXXXXX
    RESULT_VARIABLE made
    OUTPUT_VARIABLE run_folder
    ERROR_VARIABLE made_error
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT made EQUAL 0)
    message(FATAL_ERROR "no folder of its own under ${SCRATCH}: ${made_error}")
endif()

run_check(${FIXTURE} result output)
if(NOT result EQUAL 0)
    string(APPEND failures "\nthe clean tree fails: ${output}")
endif()

# name | file to change | text appended to it | what the check must name
set(cases
    "widgets in an area without them|app/quiet/Quiet.h|#include <QWidget>|app/quiet/Quiet.h (app/quiet) uses QtWidgets: <QWidget>"
    "an include the row does not allow|app/base/Base.h|#include \"app/top/Top.h\"|app/base/Base.h (app/base) includes app/top/Top.h (app/top)"
    "a link its own row refuses though its parent's allows|app/quiet/CMakeLists.txt|target_link_libraries(app_quiet PRIVATE app_base)|app_quiet links app_base (app/base)"
    "a library linking QtWidgets|lib/CMakeLists.txt|target_link_libraries(lib PRIVATE Qt6::Widgets)|lib links Qt6::Widgets"
    "a circle between sub-folders|lib/low/Low.h|#include \"lib/high/High.h\"|circle in lib/: low uses high")

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 file)
    list(GET parts 2 text)
    list(GET parts 3 expected)
    string(MAKE_C_IDENTIFIER "${name}" folder)
    set(tree ${run_folder}/${folder})
    file(COPY ${FIXTURE}/ DESTINATION ${tree})
    file(APPEND ${tree}/${file} "${text}\n")
    run_check(${tree} result output)
    string(FIND "${output}" "${expected}" at)
    if(result EQUAL 0)
        string(APPEND failures "\n${name}: the check passed")
    elseif(at EQUAL -1)
        string(APPEND failures "\n${name}: the check failed without naming `${expected}`: ${output}")
    else()
        message(STATUS "${name}: refused")
    endif()
endforeach()

file(REMOVE_RECURSE ${run_folder})
if(failures)
    message(FATAL_ERROR "The area check misses violations:${failures}")
endif()
