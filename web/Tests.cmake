# The browser build's tests (./run web test): they compare it with the
# native game of the same checkout (JURY_NATIVE_GAME).
enable_testing()
add_test(NAME Web.NodeTraceIsNative
  COMMAND ${JURY_WEB_SOURCE}/tests/node_trace.sh ${JURY_NATIVE_GAME} ${PAGE}/jurybox-node.js 1 2 3)
set_tests_properties(Web.NodeTraceIsNative PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
