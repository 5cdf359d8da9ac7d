# TARNWICK_DEBIAN_FLAGS builds with the compiler and linker flags of a Debian package
# build, as dpkg-buildflags gives them with every hardening feature on: position
# independent executables, fortified string and memory functions, the stack protector,
# and relocations made read-only at start (relro, bindnow). The package is built this
# way; the sanitizer builds are not, as fortified functions hide errors from them.
option(TARNWICK_DEBIAN_FLAGS "Build with the flags of a Debian package build (dpkg-buildflags, hardening on)" OFF)
if(TARNWICK_DEBIAN_FLAGS)
    if(TARNWICK_SANITIZE)
        message(FATAL_ERROR "TARNWICK_DEBIAN_FLAGS and TARNWICK_SANITIZE do not go together")
    endif()
    find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        # Run in the source folder, whose path the flags map away for a reproducible build.
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE flags
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        if(kind STREQUAL "LDFLAGS")
            add_link_options(${flags})
        else()
            add_compile_options(${flags})
        endif()
    endforeach()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
endif()
