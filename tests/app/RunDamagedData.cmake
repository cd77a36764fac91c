# The game on a copy of its designer data with one file damaged or taken away: the run still ends
# cleanly, and the fault shows as exactly one error line, naming the file (and what names it).
#   -DEXE=game -DDATA=data folder -DDIR=work folder -DFILE=path under data/ -DDAMAGE=remove|truncate
#   -DEXPECT=fragment|fragment...
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/save")
file(COPY "${DATA}/" DESTINATION "${DIR}/data")
if(DAMAGE STREQUAL "remove")
  file(REMOVE "${DIR}/data/${FILE}")
elseif(DAMAGE STREQUAL "truncate")
  file(READ "${DIR}/data/${FILE}" text LIMIT 300)
  file(WRITE "${DIR}/data/${FILE}" "${text}")
else()
  message(FATAL_ERROR "unknown damage ${DAMAGE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC "${EXE}" --save-dir "${DIR}/save" --data-dir "${DIR}/data" --seconds 90
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "brackenmoor exited ${rc}\n${out}\n${err}")
endif()
# A CMake list takes ";" apart, and error lines may hold one.
string(REPLACE ";" "," all "${out}${err}")
string(REGEX MATCHALL "\\[(error|exception)\\][^\n]*" errors "${all}")
list(LENGTH errors count)
if(NOT count EQUAL 1)
  string(REPLACE ";" "\n" shown "${errors}")
  message(FATAL_ERROR "expected one error line about ${FILE}, got ${count}:\n${shown}")
endif()
string(REPLACE "|" ";" fragments "${EXPECT}")
foreach(fragment IN LISTS fragments)
  string(FIND "${errors}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the error line lacks \"${fragment}\":\n${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE "${DIR}")
