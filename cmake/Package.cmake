# The Debian package, built with `cpack -G DEB` in the build folder. The shared libraries
# the executable links decide the package's Depends, so they follow whatever Qt, Samba
# and chmlib the machine builds against.
set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <tarnwick@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-pane file manager with a live file search")
# Lines of at most 76 characters (the control file indents them by one, and lintian
# wants them within 80), an empty line between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [[
Tarnwick shows a folder tree beside the items of the folder on show, as
icons or as details, with an address bar that takes drive letters (C: is the
root folder, further letters the other mounted file systems) and SMB shares.

It copies, moves and deletes in a progress window that can be paused, asks
before it replaces a file, and loses nothing when a copy fails half way. It
shows the properties of files, folders (with their counted contents) and
drives, reaches shared folders on the network over SMB, and keeps bookmarks
and the recently visited places.

Its search needs no index: it walks the folders it is given and looks for
files by name and by contents while the results fill in.]])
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
