# Vorbis::vorbisfile, the OGG Vorbis decoder the library's sounds are read with: from
# libvorbis's own CMake package where there is one (vcpkg, a build from its sources), else
# from its pkg-config file (Debian's libvorbis-dev).
if(NOT TARGET Vorbis::vorbisfile)
  find_package(Vorbis CONFIG QUIET)
endif()
if(NOT TARGET Vorbis::vorbisfile)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TAMSEL_VORBISFILE REQUIRED IMPORTED_TARGET GLOBAL vorbisfile)
  add_library(Vorbis::vorbisfile ALIAS PkgConfig::TAMSEL_VORBISFILE)
endif()
