# Lists every source the build compiles inside a batch (the generated
# <target>_batch<n>.cpp files, see boedix_batches() in the top-level
# CMakeLists.txt) with its batch's compile line, turned into a syntax-only
# compile of the source on its own:
#   cmake -DJSON=<build>/compile_commands.json -DSOURCE=<checkout> -DOUT=<file> -P check-alone.cmake
# Writes one line per source to OUT: the source's path below the checkout,
# the folder to run in and the command, separated by tabs.
file(READ "${JSON}" json)
string(JSON aantal LENGTH "${json}")
set(uit "")
if(aantal GREATER 0)
  math(EXPR laatste "${aantal} - 1")
  foreach(i RANGE ${laatste})
    string(JSON bestand GET "${json}" ${i} file)
    if(NOT bestand MATCHES "_batch[0-9]+\\.cpp$")
      continue()
    endif()
    string(JSON map GET "${json}" ${i} directory)
    string(JSON opdracht GET "${json}" ${i} command)
    # The object file and the batch itself go; the member comes in their place.
    string(REGEX REPLACE " -o [^ ]+" "" opdracht "${opdracht}")
    string(REGEX REPLACE " -c [^\n]*$" "" opdracht "${opdracht}")
    file(STRINGS "${bestand}" leden REGEX "^#include \"")
    foreach(lid ${leden})
      string(REGEX REPLACE "^#include \"(.*)\"$" "\\1" rel "${lid}")
      string(APPEND uit "${rel}\t${map}\t${opdracht} -fsyntax-only '${SOURCE}/${rel}'\n")
    endforeach()
  endforeach()
endif()
file(WRITE "${OUT}" "${uit}")
