# Finds libvorbisfile, which decodes OGG Vorbis, with libvorbis and libogg beneath it, and
# makes the imported target Vorbis::vorbisfile (and Vorbis::vorbis, Ogg::ogg beneath it).
# pkg-config's vorbisfile module, where there is one, says where to look first, except in a
# cross build (emscripten, MinGW-w64), where it would answer for this machine's own libraries;
# the headers and libraries themselves are looked for as any other, so that a cross build
# finds those of its own root. A static libvorbisfile brings libvorbis and libogg to whatever
# links it; a shared one has them already.
# Sets Vorbis_FOUND, and Vorbis_VERSION where pkg-config knows it.
find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND AND NOT CMAKE_CROSSCOMPILING)
  pkg_check_modules(PC_VORBISFILE QUIET vorbisfile)
endif()
find_path(Vorbis_INCLUDE_DIR vorbis/vorbisfile.h HINTS ${PC_VORBISFILE_INCLUDE_DIRS})
find_path(Ogg_INCLUDE_DIR ogg/ogg.h HINTS ${PC_VORBISFILE_INCLUDE_DIRS})
find_library(Vorbis_vorbisfile_LIBRARY vorbisfile HINTS ${PC_VORBISFILE_LIBRARY_DIRS})
find_library(Vorbis_vorbis_LIBRARY vorbis HINTS ${PC_VORBISFILE_LIBRARY_DIRS})
find_library(Ogg_LIBRARY ogg HINTS ${PC_VORBISFILE_LIBRARY_DIRS})
set(Vorbis_VERSION ${PC_VORBISFILE_VERSION})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(
  Vorbis REQUIRED_VARS Vorbis_vorbisfile_LIBRARY Vorbis_vorbis_LIBRARY Ogg_LIBRARY Vorbis_INCLUDE_DIR Ogg_INCLUDE_DIR
  VERSION_VAR Vorbis_VERSION)
mark_as_advanced(Vorbis_INCLUDE_DIR Ogg_INCLUDE_DIR Vorbis_vorbisfile_LIBRARY Vorbis_vorbis_LIBRARY Ogg_LIBRARY)

if(Vorbis_FOUND AND NOT TARGET Vorbis::vorbisfile)
  add_library(Ogg::ogg UNKNOWN IMPORTED)
  set_target_properties(Ogg::ogg PROPERTIES IMPORTED_LOCATION "${Ogg_LIBRARY}" INTERFACE_INCLUDE_DIRECTORIES
                                                                               "${Ogg_INCLUDE_DIR}")
  add_library(Vorbis::vorbis UNKNOWN IMPORTED)
  set_target_properties(Vorbis::vorbis PROPERTIES IMPORTED_LOCATION "${Vorbis_vorbis_LIBRARY}"
                                                  INTERFACE_INCLUDE_DIRECTORIES "${Vorbis_INCLUDE_DIR}")
  target_link_libraries(Vorbis::vorbis INTERFACE Ogg::ogg)
  add_library(Vorbis::vorbisfile UNKNOWN IMPORTED)
  # Its headers include libogg's.
  set_target_properties(Vorbis::vorbisfile PROPERTIES IMPORTED_LOCATION "${Vorbis_vorbisfile_LIBRARY}"
                                                      INTERFACE_INCLUDE_DIRECTORIES "${Vorbis_INCLUDE_DIR};${Ogg_INCLUDE_DIR}")
  if(Vorbis_vorbisfile_LIBRARY MATCHES "${CMAKE_STATIC_LIBRARY_SUFFIX}$")
    target_link_libraries(Vorbis::vorbisfile INTERFACE Vorbis::vorbis)
  endif()
endif()
