# `make run-online` as CI would run it: the dev backend on a loopback port, the game's whole road
# against it, then the backend's list of what reached it, in order. A plain http address elsewhere
# is refused at start.
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND bash "${SCRIPT}" "${BACKEND}" "${EXE}" --save-dir "${DIR}" --seconds 90
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 300)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "run-online exited ${rc}\n${out}\n${err}")
endif()
string(FIND "${out}" "brackenmoor-backend: listening on http://127.0.0.1:" listening)
string(FIND "${out}" "1. OnOpenApp {" first)
string(FIND "${out}" "brackenmoor-backend: analytics AdWatched {" watched)
string(FIND "${out}" "brackenmoor-backend: stopped; what reached it, in order:" listed)
if(listening EQUAL -1 OR first EQUAL -1 OR watched EQUAL -1 OR listed EQUAL -1 OR first LESS listed)
  message(FATAL_ERROR "the backend did not list OnOpenApp first and the bubble video's AdWatched\n${out}")
endif()

# The run's QA device: the QA access code through the code field on the first run; of the three
# pushes between the runs only the signed one applies, once, and it stays after a restart.
string(FIND "${out}" "QA tester: the QA access code was redeemed" redeemed)
string(FIND "${out}" "run-online: the device restarts and takes its pushed cheats" second)
string(FIND "${out}" "run-online: the device restarts once more" third)
if(redeemed EQUAL -1 OR second EQUAL -1 OR third EQUAL -1 OR NOT redeemed LESS second)
  message(FATAL_ERROR "the QA road did not run\n${out}\n${err}")
endif()
string(SUBSTRING "${out}" ${second} -1 afterPushes)
string(REGEX MATCHALL "A cheat bundle from push message was dropped: it is not signed for this device" dropped "${afterPushes}")
list(LENGTH dropped droppedCount)
string(SUBSTRING "${out}" ${third} -1 lastRun)
string(FIND "${lastRun}" "QA tester: cheat uses {\"qa-days\":1,\"ñwarblequip\":1}, User:Days 5" kept)
if(NOT droppedCount EQUAL 2 OR kept EQUAL -1)
  message(FATAL_ERROR "the pushes did not end as they should (${droppedCount} dropped)\n${afterPushes}")
endif()

execute_process(COMMAND "${EXE}" --backend http://backend.example.com:8790 --seconds 1
                RESULT_VARIABLE refused OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(FIND "${err}" "plain http goes only to this machine" said)
if(NOT refused EQUAL 2 OR said EQUAL -1)
  message(FATAL_ERROR "a plain http address elsewhere was not refused (${refused})\n${err}")
endif()
