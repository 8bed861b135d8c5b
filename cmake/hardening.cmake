# Optimised builds get the hardening dpkg-buildflags gives Debian's packages
# by default: fortified libc calls, stack protection and a read-only
# relocation table (bind-now is not among its defaults). Instrumented builds
# bring their own checks and go without.
if(NOT TAVRIMON_SANITIZE AND NOT TAVRIMON_TSAN AND NOT TAVRIMON_FUZZ)
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo>:-D_FORTIFY_SOURCE=2>
                      $<$<CONFIG:Release,RelWithDebInfo>:-fstack-protector-strong>)
  add_link_options(-Wl,-z,relro)
endif()
