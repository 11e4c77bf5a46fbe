# The Windows tests of a cross build run under Wine. Included by
# tests/CMakeLists.txt before the tests, so that every test executable gets
# wine-test as its emulator. The tests share one session per ctest run
# (wine-session), a CTest fixture that add_party_test asks for.
set(tests_run_under_wine ON)
set(wine_session ${CMAKE_CURRENT_BINARY_DIR}/wine-session)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-test ${wine_session})

add_test(NAME wine_session_start COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session start ${wine_session})
add_test(NAME wine_session_stop COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session stop ${wine_session})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 120)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 60)

# A second session whose prefix is as Wine makes it, without the fonts set
# up: for the tests of what a player meets in a fresh prefix.
# add_fresh_wine_test(<name> <target>) runs the target's executable there.
set(fresh_wine_session ${CMAKE_CURRENT_BINARY_DIR}/fresh-wine-session)
add_test(NAME fresh_wine_session_start
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session start ${fresh_wine_session} as-it-comes)
add_test(NAME fresh_wine_session_stop
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/wine-session stop ${fresh_wine_session})
set_tests_properties(fresh_wine_session_start PROPERTIES
  FIXTURES_SETUP fresh_wine_session TIMEOUT 120)
set_tests_properties(fresh_wine_session_stop PROPERTIES
  FIXTURES_CLEANUP fresh_wine_session TIMEOUT 60)
function(add_fresh_wine_test name target)
  add_test(NAME ${name}
    COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-test ${fresh_wine_session}
            $<TARGET_FILE:${target}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=windows FIXTURES_REQUIRED fresh_wine_session)
endfunction()
