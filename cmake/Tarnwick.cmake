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
# The fuzzer steers by the coverage of every library a target links, not only its own.
if(TARNWICK_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# tw_library(<name> [QT] SOURCES <files...> DEPS <targets...>)
# A library of one layer or folder. QT turns on moc/rcc for window code; without it the
# library must stay free of Qt so that it builds and tests without a display, which
# tw_check_qt_free() holds it to.
function(tw_library name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${TARNWICK_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} Threads::Threads)
    if(ARG_QT)
        set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
    else()
        set_property(GLOBAL APPEND PROPERTY TW_QT_FREE_LIBRARIES ${name})
    endif()
endfunction()

# Collects into <out> every library that <target> links, directly or through others.
function(_tw_link_closure target out)
    set(seen ${${out}})
    set(pending ${target})
    while(pending)
        list(POP_FRONT pending current)
        if(NOT TARGET ${current} OR current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(type ${current} TYPE)
        set(links "")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${current} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            # $<LINK_ONLY:Qt6::Core> and the like still link what they name.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            string(REGEX REPLACE "^\\$<\\$<[^>]*>:(.*)>$" "\\1" link "${link}")
            list(APPEND pending ${link})
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Fails the configuration when a library declared without QT links Qt, even through
# another library: the model, the engines and the platform below the windows must keep
# building and testing without a display. The build then links each such library whole
# into an empty program, so that a call into window code that no dependency declares
# fails there too.
function(tw_check_qt_free)
    get_property(libraries GLOBAL PROPERTY TW_QT_FREE_LIBRARIES)
    foreach(library IN LISTS libraries)
        set(closure "")
        _tw_link_closure(${library} closure)
        foreach(linked IN LISTS closure)
            if(linked MATCHES "^Qt[0-9]*::")
                message(FATAL_ERROR "${library} must build without Qt, but links ${linked}")
            endif()
            get_property(windowSide TARGET ${linked} PROPERTY AUTOMOC)
            if(windowSide)
                message(FATAL_ERROR "${library} must build without Qt, but links the window library ${linked}")
            endif()
        endforeach()
        add_executable(${library}_links_alone ${PROJECT_SOURCE_DIR}/cmake/links_alone.cpp)
        target_link_libraries(${library}_links_alone PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    endforeach()
endfunction()

# tw_test(<name> SOURCES <files...> DEPS <targets...> [LOCK <resource>])
# One GoogleTest executable; each test case becomes a CTest test labelled with the
# executable's name. Window tests run on the offscreen platform, so no display is needed.
# LOCK names a file or folder that the cases share (such as a file they put beside the
# executable): CTest then runs them one at a time instead of side by side.
function(tw_test name)
    cmake_parse_arguments(ARG "" "LOCK" "SOURCES;DEPS" ${ARGN})
    set(lock)
    if(ARG_LOCK)
        set(lock RESOURCE_LOCK ${ARG_LOCK})
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE ${TARNWICK_WARNINGS})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} tw_test_support GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen
                   LABELS ${name}
                   TIMEOUT 300
                   ${lock})
endfunction()
