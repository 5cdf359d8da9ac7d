# The Debian package, built with `cpack -G DEB` in the build folder. The shared libraries
# the executable links decide the package's Depends, so they follow whatever Qt, Samba
# and chmlib the machine builds against.
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <tarnwick@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-pane file manager with a live file search")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarnwick shows a folder tree beside each folder's items, as icons or details, copies, moves and deletes with a progress window that asks before it replaces anything, shows properties of files, folders and drives, reaches SMB shares, and searches by name and contents while the results fill in.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not libraries the executable links: the icon theme that stands in on a desktop that
# offers none, and fills the gaps of one that does; libsmbclient, loaded when the first
# network request comes rather than at start; and Avahi's client library, loaded by the
# first DNS-SD browse. CPack appends the computed libraries to this list.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "breeze-icon-theme, libsmbclient, libavahi-client3")
# libsecret, loaded by the first look-up of a remembered password; without it nothing is
# remembered and the program asks as before.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsecret-1-0")
include(CPack)
