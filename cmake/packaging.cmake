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
144, 432 and 1240-1300 MHz as colour, box-drawn 80 x 25 text screens. A menu
of single keys chooses a plan, any key turns its pages, and Q ends with a
farewell screen and a short tune. The tones play through ALSA, or not at all
when no sound device is at hand.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVRIMON_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Debian asks every package for its own changelog beside its documentation.
find_program(GZIP_EXE NAMES gzip REQUIRED)
set(TAVRIMON_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/changelog.Debian)
file(CONFIGURE OUTPUT ${TAVRIMON_DEBIAN_CHANGELOG} CONTENT
"tavrimon (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium

  * Packaged with CPack: the program, its man page, its bash completion
    and the README.

 -- ${TAVRIMON_MAINTAINER}  Wed, 23 Dec 2026 12:00:00 +0000
")
add_custom_command(OUTPUT ${TAVRIMON_DEBIAN_CHANGELOG}.gz
  COMMAND ${GZIP_EXE} -9nkf ${TAVRIMON_DEBIAN_CHANGELOG}
  DEPENDS ${TAVRIMON_DEBIAN_CHANGELOG}
  VERBATIM)
add_custom_target(tavrimon_debian_changelog ALL DEPENDS ${TAVRIMON_DEBIAN_CHANGELOG}.gz)
install(FILES ${TAVRIMON_DEBIAN_CHANGELOG}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
