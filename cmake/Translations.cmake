# Qt's translation tools (Debian package qt6-l10n-tools), which Qt's CMake packages on
# Debian 12 do not describe.
find_program(LUPDATE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)
find_program(LRELEASE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} /usr/lib/qt6/bin REQUIRED)

# tw_compile_translations(<target> <folder> <.ts files...>)
# A target, built with everything, that compiles each translation into <folder>/<name>.qm;
# the list of .qm files is left in <target>_files.
function(tw_compile_translations target folder)
    set(compiled)
    foreach(source IN LISTS ARGN)
        get_filename_component(name ${source} NAME_WE)
        set(qm ${folder}/${name}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${LRELEASE} -silent ${source} -qm ${qm}
            DEPENDS ${source}
            COMMENT "Compiling the translation ${name}"
            VERBATIM)
        list(APPEND compiled ${qm})
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${compiled})
    set(${target}_files ${compiled} PARENT_SCOPE)
endfunction()
