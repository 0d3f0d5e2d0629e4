# The browser build's tests (./run web test): they compare it with the
# native game of the same checkout (JURY_NATIVE_GAME).
enable_testing()
add_test(NAME Web.NodeTraceIsNative
  COMMAND ${JURY_WEB_SOURCE}/tests/node_trace.sh ${JURY_NATIVE_GAME} ${PAGE}/jurybox-node.js 1 2 3)
set_tests_properties(Web.NodeTraceIsNative PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
add_test(NAME Web.SoundsSurvivePacking
  COMMAND node ${JURY_WEB_SOURCE}/tests/sounds_test.mjs ${JURY_GENERATED} ${JURY_SOUNDS})
# The page in headless Chromium, clicked through to the courtroom; its frame
# and trace against the native game's replay of the input it recorded; then
# reloaded, its start button pressed by keys and the stored run continued.
add_test(NAME Web.PageReachesTheCourtroom
  COMMAND node --experimental-websocket ${JURY_WEB_SOURCE}/tests/page_test.mjs ${PAGE} ${JURY_NATIVE_GAME}
          ${CMAKE_BINARY_DIR}/page_test)
# The page on phones held upright, touched, and in browsers that refuse it storage.
add_test(NAME Web.PageOnPhonesAndWithoutStorage
  COMMAND node --experimental-websocket ${JURY_WEB_SOURCE}/tests/page_places_test.mjs ${PAGE} ${CMAKE_BINARY_DIR}/page_places_test)
