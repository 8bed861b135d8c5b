# Files installed compressed, as Debian wants its man pages and its documents
# over 4 KB: gzip -9 with neither a name nor a time stamp (-n), so that the
# same source gives the same bytes.
find_program(GZIP_EXE NAMES gzip REQUIRED)

# Compresses SOURCE at build time (the target TARGET, part of all) and
# installs it into DESTINATION under its own name with .gz added.
function(tavrimon_install_compressed target source destination)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory compressed
    COMMAND ${CMAKE_COMMAND} -E copy ${source} compressed/${name}
    COMMAND ${GZIP_EXE} -9nf compressed/${name}
    DEPENDS ${source}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()
