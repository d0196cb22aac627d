# Lists the CTest entries that start a program with an environment of their
# own (such as the layout walk, once per screen size), from the output of
# `ctest --show-only=json-v1 -E '\.'` (without the entries of single tests,
# which would make this slow):
#   cmake -DJSON=<file> -P ctest-omgeving.cmake
# Prints one line per entry: the program's absolute path, the entry's name,
# its working folder and the environment's assignments, separated by tabs.
# Entries with arguments or without an environment of their own are left
# out; a program without such entries runs once as it is.
file(READ "${JSON}" json)
string(JSON aantal LENGTH "${json}" tests)
if(aantal EQUAL 0)
  return()
endif()
math(EXPR laatste "${aantal} - 1")
foreach(i RANGE ${laatste})
  string(JSON soort ERROR_VARIABLE fout TYPE "${json}" tests ${i} command)
  if(fout OR NOT soort STREQUAL "ARRAY")
    continue()
  endif()
  # Only entries that start the program whole, without arguments: the entries
  # of single tests (--gtest_filter=...) are what the whole run covers. The
  # test launcher in front of the program is no argument.
  string(JSON woorden LENGTH "${json}" tests ${i} command)
  string(JSON programma GET "${json}" tests ${i} command 0)
  if(woorden EQUAL 2 AND programma MATCHES "/boedix_test_launcher$")
    string(JSON programma GET "${json}" tests ${i} command 1)
  elseif(NOT woorden EQUAL 1)
    continue()
  endif()
  string(JSON naam GET "${json}" tests ${i} name)
  set(map "")
  set(omgeving "")
  string(JSON eigenschappen ERROR_VARIABLE fout LENGTH "${json}" tests ${i} properties)
  if(fout OR eigenschappen EQUAL 0)
    continue()
  endif()
  math(EXPR laatste_e "${eigenschappen} - 1")
  foreach(e RANGE ${laatste_e})
    string(JSON sleutel GET "${json}" tests ${i} properties ${e} name)
    if(sleutel STREQUAL "WORKING_DIRECTORY")
      string(JSON map GET "${json}" tests ${i} properties ${e} value)
    elseif(sleutel STREQUAL "ENVIRONMENT")
      string(JSON n LENGTH "${json}" tests ${i} properties ${e} value)
      if(n GREATER 0)
        math(EXPR laatste_w "${n} - 1")
        foreach(w RANGE ${laatste_w})
          string(JSON toewijzing GET "${json}" tests ${i} properties ${e} value ${w})
          string(APPEND omgeving "\t${toewijzing}")
        endforeach()
      endif()
    endif()
  endforeach()
  if(map STREQUAL "")
    # Without a working folder CTest starts the program in the build folder
    # that added the entry; the listing does not name it, so the program's
    # own folder stands in.
    get_filename_component(map "${programma}" DIRECTORY)
  endif()
  if(NOT omgeving STREQUAL "")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${programma}\t${naam}\t${map}${omgeving}")
  endif()
endforeach()
