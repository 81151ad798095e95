# Every place that names the version names CMake's project version, the one source of it:
# the README, vcpkg.json, both changelogs' latest entry, the package files the docs name and
# the version games ask find_package for. (The manual page, the pkg-config files, the CMake
# package and recordings are made from it at build time.)
# cmake -DSOURCE=<tree> -DVERSION=<x.y.z> -P version.cmake
string(REGEX MATCH "^[0-9]+\\.[0-9]+" mineure "${VERSION}")
set(fautes "")

# The first match of regex in file (its first group) must be attendu.
function(attendu fichier regex attendu)
  file(READ "${SOURCE}/${fichier}" texte)
  if(NOT texte MATCHES "${regex}")
    set(fautes "${fautes}\n${fichier}: names no version (${regex})" PARENT_SCOPE)
  elseif(NOT CMAKE_MATCH_1 STREQUAL attendu)
    set(fautes "${fautes}\n${fichier}: ${CMAKE_MATCH_1}, not ${attendu}" PARENT_SCOPE)
  endif()
endfunction()

# Every match of regex in the files (its first group) must be attendu.
function(partout regex attendu)
  foreach(fichier ${ARGN})
    file(READ "${SOURCE}/${fichier}" texte)
    string(REGEX MATCHALL "${regex}" trouves "${texte}")
    foreach(trouve ${trouves})
      string(REGEX MATCH "${regex}" _ "${trouve}")
      if(NOT CMAKE_MATCH_1 STREQUAL attendu)
        set(fautes "${fautes}\n${fichier}: \"${trouve}\", not ${attendu}")
      endif()
    endforeach()
  endforeach()
  set(fautes "${fautes}" PARENT_SCOPE)
endfunction()

attendu(README.md "Version ([0-9.]+) " "${VERSION}")
attendu(vcpkg.json "\"version\": \"([0-9.]+)\"" "${VERSION}")
attendu(dist/changelog "^tamsel \\(([0-9.]+)\\)" "${VERSION}")
attendu(CHANGELOG.md "\n## ([0-9.]+) " "${VERSION}")
file(GLOB docs RELATIVE "${SOURCE}" "${SOURCE}/docs/*.md")
partout("tamsel[-_a-z]*[-_]([0-9]+\\.[0-9]+\\.[0-9]+)[-_]" "${VERSION}" README.md ${docs})
partout("find_package\\(tamsel ([0-9.]+) REQUIRED" "${mineure}" README.md ${docs} tests/web/jeu/CMakeLists.txt
        tests/collision/CMakeLists.txt)
attendu(tests/package/CMakeLists.txt "TAMSEL_VERSION ([0-9.]+) " "${mineure}")
if(fautes)
  message(FATAL_ERROR "the version is ${VERSION} (CMakeLists.txt's project), but:${fautes}")
endif()
