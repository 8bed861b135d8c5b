# The version has one home, project(... VERSION ...) in the top CMakeLists.txt:
# the code reads it from a header configured into the build tree, and the
# package takes it from PROJECT_VERSION.
configure_file(${CMAKE_CURRENT_LIST_DIR}/tavrimon_version.h.in
               ${PROJECT_BINARY_DIR}/version/tavrimon_version.h @ONLY)
add_library(tavrimon_version INTERFACE)
target_include_directories(tavrimon_version INTERFACE ${PROJECT_BINARY_DIR}/version)
