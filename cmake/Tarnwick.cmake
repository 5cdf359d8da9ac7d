# Helpers shared by every folder's CMakeLists.txt.

set(TARNWICK_WARNINGS -Wall -Wextra)
if(TARNWICK_WERROR)
    list(APPEND TARNWICK_WARNINGS -Werror)
endif()

# Every target, ours and the test helpers, is instrumented; a report of undefined
# behaviour ends the program like any other sanitizer report.
if(TARNWICK_SANITIZE)
    add_compile_options(-fsanitize=${TARNWICK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TARNWICK_SANITIZE})
endif()

# tw_library(<name> [QT] SOURCES <files...> DEPS <targets...>)
# A library of one layer or folder. QT turns on moc/rcc for window code; without it the
# library must stay free of Qt so that it builds and tests without a display.
function(tw_library name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${TARNWICK_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
endfunction()

# tw_test(<name> SOURCES <files...> DEPS <targets...>)
# One GoogleTest executable; each test case becomes a CTest test labelled with the
# executable's name. Window tests run on the offscreen platform, so no display is needed.
function(tw_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE ${TARNWICK_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} tw_test_support GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                   LABELS ${name}
                   TIMEOUT 300)
endfunction()
