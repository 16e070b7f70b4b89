# The time limit of every test, set here in one place: a test that hangs fails under its own name
# instead of holding the run behind it. The helper processes a test starts are ended far inside these
# limits (tests/support/platform/child_process.h); the limit catches whatever hangs in the test itself.
# A test alone may take vorl_test_timeout seconds and a test program run whole vorl_whole_test_timeout;
# the tests known to be long, named by the start of their names, have their own limits in
# vorl_long_tests. The limits lie many times above what the tests take on a loaded machine, and grow
# with the slowdown of the sanitizers.
set(vorl_test_timeout 120)
set(vorl_whole_test_timeout 600)
# <start of the test names> <limit of one test> <limit of its program run whole>
set(vorl_long_tests
  # They wait up to three minutes for a vorl that hangs before killing it (tests/app/support/vorl_process.h).
  app.startup. 300 900
  app.remote. 300 900
  app.window. 300 1200
  # Installs the build and builds an outside project against it.
  sdk. 900 900)

if(VORL_SANITIZE MATCHES "thread")
  set(vorl_test_slowdown 5)
elseif(VORL_SANITIZE)
  set(vorl_test_slowdown 3)
else()
  set(vorl_test_slowdown 1)
endif()

# vorl_test_timeout(<variable> <test name>): the limit in seconds of the test of that name; a name
# ending in ".whole" is a program run whole.
function(vorl_test_timeout variable name)
  set(one ${vorl_test_timeout})
  set(whole ${vorl_whole_test_timeout})
  set(rest ${vorl_long_tests})
  while(rest)
    list(POP_FRONT rest start long_one long_whole)
    string(FIND "${name}" "${start}" at)
    if(at EQUAL 0)
      set(one ${long_one})
      set(whole ${long_whole})
    endif()
  endwhile()
  if(name MATCHES "\\.whole$")
    set(one ${whole})
  endif()
  math(EXPR seconds "${one} * ${vorl_test_slowdown}")
  set(${variable} ${seconds} PARENT_SCOPE)
endfunction()

# vorl_limit_test_time(<test names...>): gives tests added by add_test their limits. The limit is also
# the test's cost, by which CTest starts the longest tests first when it has no times of an earlier run
# (a fresh clone): a program run whole or a window test left for the end would run alone on one core.
function(vorl_limit_test_time)
  foreach(name IN LISTS ARGN)
    vorl_test_timeout(seconds ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds} COST ${seconds})
  endforeach()
endfunction()
