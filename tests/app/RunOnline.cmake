# `make run-online` as CI would run it: the dev backend on a loopback port, the game's whole road
# against it, then the backend's list of what reached it, in order. A plain http address elsewhere
# is refused at start.
include("${CMAKE_CURRENT_LIST_DIR}/RunLog.cmake")
file(REMOVE_RECURSE "${DIR}")
# Logged to a file as it goes, so a run that hangs and is killed still leaves its log.
execute_process(COMMAND bash "${SCRIPT}" "${BACKEND}" "${EXE}" --save-dir "${DIR}" --seconds 90
                RESULT_VARIABLE rc OUTPUT_FILE "${DIR}.log" ERROR_FILE "${DIR}.log" TIMEOUT 300)
file(READ "${DIR}.log" out)
clip_to_end("${out}" "${DIR}.log" shown)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run-online exited ${rc}\n${shown}")
endif()
string(FIND "${out}" "brackenmoor-backend: listening on http://127.0.0.1:" listening)
string(FIND "${out}" "1. OnOpenApp {" first)
string(FIND "${out}" "brackenmoor-backend: analytics AdWatched {" watched)
string(FIND "${out}" "brackenmoor-backend: stopped; what reached it, in order:" listed)
if(listening EQUAL -1 OR first EQUAL -1 OR watched EQUAL -1 OR listed EQUAL -1 OR first LESS listed)
  message(FATAL_ERROR "the backend did not list OnOpenApp first and the bubble video's AdWatched\n${shown}")
endif()

# The run's QA device: the QA access code through the code field on the first run; of the pushes
# between the runs only the two signed for it apply, once each, and they stay after a restart.
string(FIND "${out}" "QA tester: the QA access code was redeemed" redeemed)
string(FIND "${out}" "run-online: another device starts" otherStarts)
string(FIND "${out}" "run-online: the other device takes the coins pushed to it" otherTakes)
string(FIND "${out}" "run-online: the device restarts and takes its pushed cheats" second)
string(FIND "${out}" "run-online: the device restarts once more" third)
if(redeemed EQUAL -1 OR otherStarts EQUAL -1 OR otherTakes EQUAL -1 OR second EQUAL -1 OR third EQUAL -1
   OR NOT redeemed LESS otherStarts OR NOT otherTakes LESS second)
  message(FATAL_ERROR "the QA road did not run\n${shown}")
endif()
string(SUBSTRING "${out}" 0 ${otherStarts} firstRun)
math(EXPR otherLength "${second} - ${otherTakes}")
string(SUBSTRING "${out}" ${otherTakes} ${otherLength} otherRun)
math(EXPR secondLength "${third} - ${second}")
string(SUBSTRING "${out}" ${second} ${secondLength} secondRun)
string(SUBSTRING "${out}" ${third} -1 lastRun)

# The unsigned, tampered and renamed copies reach the QA device and are dropped there, and so is the
# second of the same signed copy; the coins pushed to the other phone, signed for it, are dropped
# there because it is not the QA device.
string(FIND "${firstRun}" "QA tester: the device is confirmed with the mailed key" confirmed)
if(confirmed EQUAL -1 OR NOT confirmed LESS redeemed)
  message(FATAL_ERROR "the QA tester did not confirm its device before the QA access code\n${shown}")
endif()
string(SUBSTRING "${out}" ${second} -1 afterPushes)
string(REGEX MATCHALL "A cheat bundle from push message was dropped: it is not signed for this device" dropped "${afterPushes}")
list(LENGTH dropped droppedCount)
string(REGEX MATCHALL "A cheat bundle from push message was dropped: this copy was applied before" again "${afterPushes}")
list(LENGTH again againCount)
string(FIND "${otherRun}" "A cheat bundle from push message was dropped: this is not the QA device" otherDropped)
if(NOT droppedCount EQUAL 4 OR NOT againCount EQUAL 1 OR otherDropped EQUAL -1)
  message(FATAL_ERROR "the pushes were not dropped as they should (${droppedCount} unsigned and ${againCount} copies "
                      "dropped on the QA device)\n${shown}")
endif()

# The tester's report of one run, taken once the pushes waiting for the device are in and before
# the built-in player moves: the cheat uses and the balance; and the balance as the run ended.
function(read_report run what uses reported quit)
  string(REGEX MATCH "QA tester: cheat uses ([^\n]*), User:Days ([0-9]+), soft currency ([0-9]+)\n" line "${run}")
  set(usesRead "${CMAKE_MATCH_1} days ${CMAKE_MATCH_2}")
  set(reportedRead "${CMAKE_MATCH_3}")
  string(REGEX MATCH "QA tester: soft currency ([0-9]+) as the game quits" quitLine "${run}")
  if(line STREQUAL "" OR quitLine STREQUAL "")
    message(FATAL_ERROR "the ${what} run has no balance report\n${run}")
  endif()
  set(${uses} "${usesRead}" PARENT_SCOPE)
  set(${reported} "${reportedRead}" PARENT_SCOPE)
  set(${quit} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
read_report("${firstRun}" first uses1 reported1 quit1)
read_report("${secondRun}" second uses2 reported2 quit2)
read_report("${lastRun}" last uses3 reported3 quit3)
# An activity a run ended in after its result was stored is paid at the next start, before the
# report: those coins belong to the balance the next run starts on.
function(owed_at_start run owed)
  string(REGEX MATCHALL "result's [0-9]+ coins, owed since the last run, are paid" lines "${run}")
  set(sum 0)
  foreach(line ${lines})
    string(REGEX MATCH "result's ([0-9]+) coins" found "${line}")
    math(EXPR sum "${sum} + ${CMAKE_MATCH_1}")
  endforeach()
  set(${owed} ${sum} PARENT_SCOPE)
endfunction()
owed_at_start("${secondRun}" owed2)
owed_at_start("${lastRun}" owed3)
# The signed coins give 100 once; the copies add nothing; the balance and the use count stay.
math(EXPR expected2 "${quit1} + ${owed2} + 100")
math(EXPR expected3 "${quit2} + ${owed3}")
set(kept "{\"qa-coins\":1,\"qa-days\":1,\"ñwarblequip\":1} days 5")
if(NOT reported2 EQUAL expected2 OR NOT uses2 STREQUAL kept OR NOT reported3 EQUAL expected3 OR NOT uses3 STREQUAL kept)
  message(FATAL_ERROR "the balance did not go as the pushes should move it: the first run ended on ${quit1}; "
                      "the second reported ${reported2} (${uses2}) and ended on ${quit2}; the last reported "
                      "${reported3} (${uses3})\n${shown}")
endif()

# The time section on a returning run: letters change nothing and report nothing; a shift beyond
# the bound, in days or in hours, is refused with its reason and leaves the clock as it was.
foreach(line
    "QA tester: the time section after days \"abc\" and hours \"\": offset 00:00:00, \"Cheat Result: \""
    "QA tester: the time section after days \"4000\" and hours \"\": offset 00:00:00, \"Cheat Result: Time not changed: the shift must stay within 3650 days\""
    "QA tester: the time section after days \"\" and hours \"-99999\": offset 00:00:00, \"Cheat Result: Time not changed: the shift must stay within 3650 days\""
    "QA tester: the time section after its reset: offset 00:00:00, \"Cheat Result: Time Reset\"")
  string(FIND "${secondRun}" "${line}" inSecond)
  string(FIND "${lastRun}" "${line}" inLast)
  if(inSecond EQUAL -1 OR inLast EQUAL -1)
    message(FATAL_ERROR "the time section did not answer as it should: no\n${line}\n${shown}")
  endif()
endforeach()

execute_process(COMMAND "${EXE}" --backend http://backend.example.com:8790 --seconds 1
                RESULT_VARIABLE refused OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "plain http goes only to this machine" said)
if(NOT refused EQUAL 2 OR said EQUAL -1)
  message(FATAL_ERROR "a plain http address elsewhere was not refused (${refused})\n${err}")
endif()
