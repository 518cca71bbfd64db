include(GoogleTest)

# cafe_add_test(NAME [WIDGETS] SOURCES sources... LIBS libs...): one GoogleTest executable of an area, run
# headless by CTest. WIDGETS gives it a QApplication (window tests); otherwise it has a QCoreApplication.
function(cafe_add_test name)
    cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_WIDGETS)
        set(test_main testmain_widgets)
    else()
        set(test_main testmain_core)
    endif()
    target_link_libraries(${name} PRIVATE project_flags testsupport ${test_main} GTest::gtest GTest::gmock ${ARG_LIBS})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 120)
endfunction()
