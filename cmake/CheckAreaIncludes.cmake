# Checks that every area includes only the areas ARCHITECTURE.md lets it use. Run as a test:
#   cmake -DSOURCE_DIR=<project> -P CheckAreaIncludes.cmake
# An area is a folder of the table below; a file belongs to the longest area that holds it. Every area may
# include its own files and common/; every area outside common/ and platform/ may include any platform
# layer. Beyond that an area may include only what its rule lists (an entry names an area or a folder of
# areas). When the page's table changes, this table changes with it.

set(AREA_RULES
    "common="
    # Each platform layer (platform/<layer>) is an area of its own that uses only common/, except:
    "platform/widgets=platform/spreadsheet"
    # The counter's core: areas listed before an area are the only ones it may use.
    "counter/core/contracts="
    "counter/core/seatserver="
    "counter/core/notices=counter/core/seatserver"
    "counter/core/orders=counter/core/contracts"
    "counter/core/handlers=counter/core/contracts,counter/core/seatserver,counter/core/notices,counter/core/orders"
    "counter/core/settings="
    "counter/core/shell=counter/core/settings"
    "counter/core/seatlist=counter/core/shell,counter/core/handlers,counter/core/seatserver,counter/core/contracts"
    "counter/core/chat=counter/core/seatserver,counter/core/contracts"
    "counter/core/startup=counter/core"
    # The services: the core's offers, then the earlier areas of their row.
    "counter/services/waiting="
    "counter/services/speech=counter/core/settings,counter/services/waiting"
    "counter/services/calls=counter/core/contracts,counter/core/shell,counter/services/waiting,counter/services/speech"
    "counter/services/conversations=counter/core/contracts,counter/core/chat,counter/services/calls"
    "counter/services/tray=counter/services/waiting"
    "counter/services/broadcasts=counter/core/contracts,counter/core/settings,counter/services/waiting,counter/services/speech"
    "counter/services/songs=counter/core/contracts,counter/core/settings,counter/core/orders,counter/services/waiting,counter/services/speech,counter/services/broadcasts"
    "counter/services/settingwindows=counter/core/contracts,counter/core/settings,counter/core/seatserver,counter/services/waiting,counter/services/speech,counter/services/broadcasts"
    "counter/services/draws=counter/core/seatserver"
    "counter/services/lottery=counter/core/contracts,counter/services/draws,counter/services/waiting,counter/shop/goods"
    "counter/services/timeddraws=counter/core/contracts,counter/services/lottery,counter/services/draws,counter/services/waiting,counter/services/settingwindows"
    "counter/services=counter/core,counter/services"
    # The shop.
    "counter/shop/goods="
    "counter/shop/login=counter/core/contracts"
    "counter/shop/receipts="
    "counter/shop/orders=counter/shop/receipts"
    "counter/shop/sales=counter/shop/orders,counter/shop/goods,counter/shop/receipts,counter/core/orders"
    "counter/shop/shifts=counter/core/contracts,counter/shop/login"
    "counter/shop/reports="
    "counter/shop=counter/core,counter/shop"
    "counter=counter"
    # The seat: the app over its class library over the window layer; the app's sub-folders in this order.
    "seat/winapi="
    "seat/graphics=seat/winapi"
    "seat/app/pages=seat/graphics"
    "seat/app/connection=seat/graphics,seat/app/pages"
    "seat/app/window=seat/graphics,seat/app/pages,seat/app/connection"
    # The rounded page buttons draw with the GDI layer, which seat_app links for them.
    "seat/app/skin=seat/graphics,seat/winapi,seat/app/pages,seat/app/connection,seat/app/window"
    "seat/app/startup=seat/graphics,seat/app"
    "seat/app=seat/graphics,seat/app"
    # The back office.
    "manager/login="
    "manager/stock=manager/login"
    "manager/shelf=manager/login"
    "manager/editor=manager/login"
    "manager/goods=manager/login,manager/stock,manager/shelf,manager/editor"
    "manager/reports=manager/login"
    "manager/shell=manager"
    "manager=manager"
)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(areas)
foreach(rule IN LISTS AREA_RULES)
    string(FIND "${rule}" "=" eq)
    string(SUBSTRING "${rule}" 0 ${eq} area)
    math(EXPR from "${eq} + 1")
    string(SUBSTRING "${rule}" ${from} -1 allowed)
    string(REPLACE "," ";" allowed "${allowed}")
    list(APPEND areas ${area})
    set("ALLOWED_${area}" "${allowed}")
endforeach()

# The longest area that holds path (a path relative to the project), or nothing.
function(area_of path out)
    if(path MATCHES "^platform/([^/]+)/")
        set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
        return()
    endif()
    set(best "")
    set(best_length 0)
    foreach(area IN LISTS areas)
        string(FIND "${path}" "${area}/" at)
        string(LENGTH "${area}" length)
        if(at EQUAL 0 AND length GREATER best_length)
            set(best "${area}")
            set(best_length ${length})
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

# True when the area lies in folder (the folder itself or below it).
function(in_folder area folder out)
    string(FIND "${area}/" "${folder}/" at)
    if(at EQUAL 0)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/common/*.h" "${SOURCE_DIR}/common/*.cpp"
    "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
    "${SOURCE_DIR}/counter/*.h" "${SOURCE_DIR}/counter/*.cpp"
    "${SOURCE_DIR}/seat/*.h" "${SOURCE_DIR}/seat/*.cpp"
    "${SOURCE_DIR}/manager/*.h" "${SOURCE_DIR}/manager/*.cpp")

set(violations "")
foreach(source IN LISTS sources)
    area_of("${source}" from)
    if(NOT from)
        string(APPEND violations "\n  ${source}: in no area of the table")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
        area_of("${included}" to)
        if(NOT to OR to STREQUAL from OR to STREQUAL "common")
            continue()
        endif()
        in_folder("${from}" "platform" from_platform)
        in_folder("${to}" "platform" to_platform)
        if(to_platform AND NOT from_platform AND NOT from STREQUAL "common")
            continue()
        endif()
        set(ok FALSE)
        foreach(allowed IN LISTS "ALLOWED_${from}")
            in_folder("${to}" "${allowed}" inside)
            if(inside)
                set(ok TRUE)
                break()
            endif()
        endforeach()
        if(NOT ok)
            string(APPEND violations "\n  ${source} (${from}) includes ${included} (${to})")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes outside what ARCHITECTURE.md allows:${violations}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files include only what their areas may use")
