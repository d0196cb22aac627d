# Registers a GoogleTest program's tests with CTest, one CTest entry per test
# suite: a test process costs a good part of a second of start-up (loading
# Qt, a QApplication, fonts), so running each case in a process of its own
# spent more time starting than testing. The suites are read from the
# program itself (--gtest_list_tests) when CTest starts and the program is
# newer than the list read before, so a new suite or case needs no new
# configure run.
#
# Included by CTest (see boedix_suite_tests() in the top-level
# CMakeLists.txt) with these variables set:
#   SUITES_EXE       the test program
#   SUITES_LAUNCHER  what starts it (tests/support/test_launcher.cpp): the
#                    tests' own accounts, and a skipped case shown as such
#   SUITES_NAME      its target name, the prefix of every entry's name
#   SUITES_OUT       the file the entries are written to
#   SUITES_APART     suites whose cases each get an entry of their own (long
#                    cases that mostly wait, so they overlap with others)
#   SUITES_LONG      suites (or Suite.Case entries) that take seconds: CTest
#                    starts them first, so none of them is left at the end
#                    (every case of a suite run apart)
#   SUITES_PROPS     properties for every entry
#   SUITES_WORKDIR   the folder the program runs in
#   SUITES_GTEST_VARIABELEN  tests/support/gtest_variabelen.h: gtest's
#                    variables, each quoted on a line of its own
#   SUITES_CMAKE     cmake, which starts the program without them

# CTest reads this file without a cmake_minimum_required() of its own, so
# the policy IN_LIST needs is set in a scope of this file's own: the
# includer's policies stay as they were, and CMake has nothing to warn about.
cmake_policy(PUSH)
cmake_policy(SET CMP0057 NEW)

# Puts the list in place whole: written under a name of this run's own,
# then renamed over the list. Two CTest runs started together on a freshly
# built program both read its suites and write the list; with one shared
# temporary name one of them renamed away the file the other was about to
# rename, and that run listed no tests at all. Each now renames its own
# file, and a reader meets the one list or the other, never half of one.
# (CMake seeds its random texts from the system's random source, so two
# runs draw different names.)
function(boedix_suites_put inhoud)
  string(RANDOM LENGTH 12 ALPHABET 0123456789abcdefghijklmnopqrstuvwxyz eigen)
  set(tijdelijk "${SUITES_OUT}.${eigen}.tmp")
  file(WRITE "${tijdelijk}" "${inhoud}")
  file(RENAME "${tijdelijk}" "${SUITES_OUT}")
endfunction()

function(boedix_suites_write)
  set(ENV{QT_QPA_PLATFORM} offscreen)
  # The suites as they are, whatever the shell holds: a filter, a shard or a
  # result file exported while debugging one test would leave suites out of
  # every run after, without a word. The program is listed without any of
  # gtest's variables (CTest's own environment, which the entries get, stays
  # as it is); their list is the one the test programs compile in.
  file(STRINGS "${SUITES_GTEST_VARIABELEN}" namen REGEX "^ *\"[A-Z][A-Z0-9_]*\",")
  set(zonder "")
  foreach(naam ${namen})
    string(REGEX REPLACE "^ *\"([A-Z0-9_]+)\",.*$" "\\1" naam "${naam}")
    list(APPEND zonder "--unset=${naam}")
  endforeach()
  set(rc "no list of gtest's variables in ${SUITES_GTEST_VARIABELEN}")
  set(lijst "")
  if(zonder)
    execute_process(
      COMMAND "${SUITES_CMAKE}" -E env ${zonder} "${SUITES_EXE}" --gtest_list_tests
      WORKING_DIRECTORY "${SUITES_WORKDIR}"
      TIMEOUT 120
      OUTPUT_VARIABLE lijst
      RESULT_VARIABLE rc)
  endif()
  if(NOT rc EQUAL 0)
    # The listing failed: one entry that always fails and shows the
    # listing's output, instead of tests that silently do not run; the
    # listing is read again the next time CTest starts.
    boedix_suites_put(
      "add_test([==[${SUITES_NAME}/LIST_FAILED]==] [==[${SUITES_EXE}]==] --gtest_list_tests)\n\
set_tests_properties([==[${SUITES_NAME}/LIST_FAILED]==] PROPERTIES WORKING_DIRECTORY [==[${SUITES_WORKDIR}]==]\
 PASS_REGULAR_EXPRESSION [==[the suites of this program could not be read]==])\n")
    file(TOUCH "${SUITES_OUT}.failed")
    return()
  endif()
  string(REPLACE ";" "\\;" lijst "${lijst}")
  string(REPLACE "\n" ";" regels "${lijst}")
  set(inhoud "")
  set(suite "")
  set(gevallen 0)
  set(eigenschappen "")
  foreach(p ${SUITES_PROPS})
    string(APPEND eigenschappen " [==[${p}]==]")
  endforeach()
  # Writes the entry of the suite just read. CTest starts the costliest
  # entries first: a long one, else by its number of cases.
  macro(sluit_suite)
    if(NOT suite STREQUAL "" AND NOT apart AND gevallen GREATER 0)
      set(naam "${SUITES_NAME}/${suite}")
      set(kosten ${gevallen})
      if(suite IN_LIST SUITES_LONG)
        set(kosten 1000)
      endif()
      string(APPEND inhoud
        "add_test([==[${naam}]==] [==[${SUITES_LAUNCHER}]==] [==[${SUITES_EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${naam}]==] PROPERTIES WORKING_DIRECTORY [==[${SUITES_WORKDIR}]==] COST ${kosten}${eigenschappen})\n")
    endif()
  endmacro()
  foreach(regel ${regels})
    # A type or value parameter is shown after "  #": not part of the name.
    string(REGEX REPLACE " +#.*$" "" regel "${regel}")
    if(regel STREQUAL "" OR regel MATCHES "^Running main")
      continue()
    endif()
    if(regel MATCHES "^[^ ]")
      sluit_suite()
      string(REGEX REPLACE "\\.$" "" suite "${regel}")
      set(gevallen 0)
      set(apart FALSE)
      if(suite IN_LIST SUITES_APART)
        set(apart TRUE)
      endif()
      if(suite MATCHES "^DISABLED_|/DISABLED_")
        set(suite "")
      endif()
    elseif(NOT suite STREQUAL "")
      string(STRIP "${regel}" geval)
      if(geval MATCHES "^DISABLED_")
        continue()
      endif()
      math(EXPR gevallen "${gevallen} + 1")
      if(apart)
        set(naam "${SUITES_NAME}/${suite}.${geval}")
        set(kosten 10)
        if("${suite}.${geval}" IN_LIST SUITES_LONG OR suite IN_LIST SUITES_LONG)
          set(kosten 1000)
        endif()
        string(APPEND inhoud
          "add_test([==[${naam}]==] [==[${SUITES_LAUNCHER}]==] [==[${SUITES_EXE}]==] [==[--gtest_filter=${suite}.${geval}]==])\n"
          "set_tests_properties([==[${naam}]==] PROPERTIES WORKING_DIRECTORY [==[${SUITES_WORKDIR}]==] COST ${kosten}${eigenschappen})\n")
      endif()
    endif()
  endforeach()
  sluit_suite()
  file(REMOVE "${SUITES_OUT}.failed")
  boedix_suites_put("${inhoud}")
endfunction()

boedix_suites_write()
cmake_policy(POP)
