# The Debian package, made by CPack from the install rules:
#   cpack -G DEB --config build/NAME/CPackConfig.cmake -B build/NAME/package
# The dependencies are read from the binary by dpkg-shlibdeps, so the package
# names whatever the build machine calls its sound and terminfo libraries
# (libasound2 on Debian 12, libasound2t64 after the 64-bit time_t rename).

set(TAVRIMON_MAINTAINER "Tavrimon developers <tavrimon@example.org>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrimon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAVRIMON_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "IARU Region 1 band plans in a full-screen terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrimon shows the IARU Region 1 amateur-radio band plans for HF, 50, 70,
144, 432 and 1240-1300 MHz as colour, box-drawn 80 x 25 text screens, chosen
from a menu of single keys. From the command line it answers what the plans
have at a frequency or a band (--at), prints and lists them, follows a radio
through rigctld, gqrx or SDR++ as short lines for a screen reader (--follow)
or live on its band's plan (--watch), and reads and writes plan files of
its own TOML format and of gqrx, SDR++, OpenWebRX, SDR# and AetherSDR.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVRIMON_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completion is loaded by bash-completion; the program works without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The documents in /usr/share/doc/tavrimon: the README, the copyright in
# Debian's machine-readable format (the licence's full text is LICENSE at the
# root, and on Debian /usr/share/common-licenses/GPL-3), and the changelog
# Debian asks every package for.
tavrimon_install_compressed(tavrimon_readme ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
set(TAVRIMON_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.Debian)
file(CONFIGURE OUTPUT ${TAVRIMON_DEBIAN_CHANGELOG} CONTENT
"tavrimon (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium

  * Packaged with CPack: the program, its man page, its bash completion,
    the README and the copyright (GPL-3.0-or-later).

 -- ${TAVRIMON_MAINTAINER}  Wed, 23 Dec 2026 12:00:00 +0000
")
tavrimon_install_compressed(tavrimon_debian_changelog ${TAVRIMON_DEBIAN_CHANGELOG}
                            ${CMAKE_INSTALL_DOCDIR})

include(CPack)
