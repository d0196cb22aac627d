cmake_minimum_required(VERSION 3.25)
# Turns data/concepts.tsv and data/datatypes.tsv into C++ initialiser lists.
# Run as: cmake -DCONCEPTS=... -DDATATYPES=... -DOUTPUT=... -P generate_dictionary.cmake
#
# Every line after the header is one row; fields are separated by tabs and
# may be empty. Text fields must be printable ASCII without double quotes or
# backslashes, so they can stand in a string literal as they are.

function(read_rows file expected_fields out_var)
  file(STRINGS "${file}" lines)
  list(POP_FRONT lines)  # header
  set(rows "")

  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "[\";\\\\]" OR NOT line MATCHES "^[\t -~]*$")
      message(FATAL_ERROR "${file}: forbidden character in line: ${line}")
    endif()
    string(REPLACE "\t" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL expected_fields)
      message(FATAL_ERROR "${file}: ${count} fields instead of ${expected_fields}: ${line}")
    endif()

    string(APPEND rows "${line}\n")
  endforeach()
  set(${out_var} "${rows}" PARENT_SCOPE)
endfunction()

function(field fields index out_var)
  list(GET fields ${index} v)
  set(${out_var} "${v}" PARENT_SCOPE)
endfunction()

function(number_field fields index out_var)
  list(GET fields ${index} v)
  if(NOT v MATCHES "^[0-9]+$")
    message(FATAL_ERROR "not a number in field ${index}: '${v}' (${fields})")
  endif()
  set(${out_var} "${v}" PARENT_SCOPE)
endfunction()

set(out "// Generated from xbrl/data/*.tsv by generate_dictionary.cmake; do not edit.\n")

# Concepts: id parent typecode order element label source article reference
# definition datakind flag maxoccurs level members instant tupleflag mandatory
read_rows("${CONCEPTS}" 18 concept_rows)
string(APPEND out "#ifdef XBRL_CONCEPT_ROWS\n")
string(REPLACE "\n" ";" concept_lines "${concept_rows}")
foreach(line IN LISTS concept_lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" f "${line}")
  foreach(i 0 1 2 3 10 11 12 13 14 15 16 17)
    number_field("${f}" ${i} n${i})
  endforeach()
  foreach(i 4 5 6 7 8 9)
    field("${f}" ${i} s${i})
  endforeach()
  string(APPEND out "{${n0}, ${n1}, ${n2}, ${n3}, \"${s4}\", \"${s5}\", 0, \"${s6}\", \"${s7}\", \"${s8}\", \"${s9}\", "
                    "${n10}, ${n11}, ${n12}, ${n13}, ${n14}, ${n15}, ${n16}, 0, ${n17}, 0},\n")
endforeach()
string(APPEND out "#endif\n")

# Data types: number count name base prefix pattern minlength maxlength
# fixedlength lower upper totaldigits fractiondigits datakind extra
read_rows("${DATATYPES}" 15 type_rows)
string(APPEND out "#ifdef XBRL_DATATYPE_ROWS\n")
string(REPLACE "\n" ";" type_lines "${type_rows}")
foreach(line IN LISTS type_lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" f "${line}")
  foreach(i 0 1 6 7 8 9 10 11 12 13 14)
    number_field("${f}" ${i} n${i})
  endforeach()
  foreach(i 2 3 4 5)
    field("${f}" ${i} s${i})
  endforeach()
  string(APPEND out "{${n0}, ${n1}, \"${s2}\", \"${s3}\", \"${s4}\", \"${s5}\", ${n6}, ${n7}, ${n8}, "
                    "${n9}, ${n10}, ${n11}, ${n12}, ${n13}, ${n14}},\n")
endforeach()
string(APPEND out "#endif\n")

# Write only when changed, so that an unchanged table does not rebuild.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL out)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${out}")
