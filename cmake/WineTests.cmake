# Windows programs run under Wine. Every test needs the build folder's Wine
# prefix: one test makes it before the others start (two Wine processes
# making the same prefix at once would trip over each other), and one ends
# its Wine server afterwards, so that nothing outlives the test run.
add_test(NAME wine_prefix COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine)
add_test(NAME wine_shutdown COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineserver -k)
set_tests_properties(wine_shutdown PROPERTIES FIXTURES_CLEANUP wine)

# Called at the end of a folder's CMakeLists: its tests wait for the prefix.
function(quiz_tests_need_wine)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES FIXTURES_REQUIRED wine)
  endif()
endfunction()

# Called once every Windows program is defined: they may import nothing
# but Windows' own DLLs.
function(quiz_check_imports)
  set(files)
  foreach(target IN LISTS ARGN)
    list(APPEND files $<TARGET_FILE:${target}>)
  endforeach()
  add_test(NAME windows_imports
           COMMAND ${PROJECT_SOURCE_DIR}/cmake/check-imports ${files})
  set_tests_properties(windows_imports PROPERTIES
                       ENVIRONMENT OBJDUMP=${CMAKE_OBJDUMP})
endfunction()

# What only a screen reader needs (Active Accessibility, COM, its strings)
# is loaded when one asks, not at the game's every start: the game imports
# none of it.
function(quiz_check_game_loads_accessibility_late game)
  add_test(NAME game_loads_accessibility_late
           COMMAND sh -c "! ${CMAKE_OBJDUMP} -p \"$1\" | grep -i -E 'DLL Name: (oleacc|ole32|oleaut32)\\.dll'"
                   check $<TARGET_FILE:${game}>)
endfunction()
