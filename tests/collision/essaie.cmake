# cmake -DBUILD=... -DSOURCE=... -DWORK=... -P essaie.cmake: installs the library's dev files
# from the build tree BUILD into WORK/prefix, then builds the game in SOURCE against them at
# -O0 and at -O2 and runs it each time.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --component dev --prefix ${WORK}/prefix
                OUTPUT_QUIET RESULT_VARIABLE r)
if(NOT r EQUAL 0)
  message(FATAL_ERROR "the library's install failed")
endif()
foreach(o O0 O2)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/${o} -DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-${o}"
                          -DCMAKE_PREFIX_PATH=${WORK}/prefix OUTPUT_QUIET RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "-${o}: the game does not configure")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/${o} RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "-${o}: the game does not build")
  endif()
  execute_process(COMMAND ${WORK}/${o}/collision RESULT_VARIABLE r)
  if(NOT r EQUAL 0)
    message(FATAL_ERROR "-${o}: a call did not reach the game's own code")
  endif()
endforeach()
