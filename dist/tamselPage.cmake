# tamsel_page(TARGET [MODELE FILE]): a game's executable built with emscripten (emcmake cmake)
# becomes a page, TARGET.html beside TARGET.js and TARGET.wasm, open in a browser from any web
# server: the library's page template (share/tamsel/tamsel.html), or FILE, a copy of it the
# game changed; memory that grows as the game asks; emscripten's optimising link tools given
# Debian's JavaScript modules. Elsewhere than emscripten it does nothing: the game stays a
# program. SDL's audio in a browser calls two of emscripten's JavaScript functions that a link
# leaves out unless asked: autoResumeAudioContext (the page's audio resumed at its first click
# or key) and dynCall (the audio device's callback), named in fonctions_page.txt beside this
# file (a list read by emcc, since CMake cannot hand a link option a `$` through the shell).
set(TAMSEL_PAGE_FONCTIONS ${CMAKE_CURRENT_LIST_DIR}/fonctions_page.txt)
function(tamsel_page cible)
  cmake_parse_arguments(PAGE "" "MODELE" "" ${ARGN})
  if(NOT EMSCRIPTEN)
    return()
  endif()
  if(PAGE_MODELE)
    get_filename_component(modele ${PAGE_MODELE} ABSOLUTE)
  else()
    set(modele ${TAMSEL_PAGE_MODELE})
  endif()
  set_target_properties(${cible} PROPERTIES SUFFIX .html LINK_DEPENDS "${modele};${TAMSEL_PAGE_FONCTIONS}")
  # The page as written (emscripten 3.1.6's HTML minifier is called wrongly and fails).
  target_link_options(${cible} PRIVATE "SHELL:--shell-file ${modele}" -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
                      -sMINIFY_HTML=0 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${TAMSEL_PAGE_FONCTIONS})
  # Emscripten's link step runs JavaScript tools that need acorn, which Debian keeps here.
  if(IS_DIRECTORY /usr/share/nodejs)
    set_property(TARGET ${cible} PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
  endif()
endfunction()
