# `make run-online` as two phones on one Google account: two save folders, one backend folder. The
# first run uploads its save after its road; the second, a new backend process on the same folder,
# still knows the account and its cloud save: the player keeps the cloud save and the game starts
# again on it, with the first run's shelf on the wall. A backend file that cannot be read is moved
# aside with a line saying so, and the run goes on.
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(ENV{BACKEND_STATE_DIR} "${DIR}/backend")
# Each phone's run is logged to DIR/<folder>.log as it goes (output and errors interleaved), so a
# run that hangs and is killed still leaves its log; a failure shows the log's end, where a hang is.
include("${CMAKE_CURRENT_LIST_DIR}/RunLog.cmake")
function(run_phone folder result)
  set(log "${DIR}/${folder}.log")
  execute_process(COMMAND bash "${SCRIPT}" "${BACKEND}" "${EXE}" --save-dir "${DIR}/${folder}" --seconds 300
                          --google-account tester@example.com
                  RESULT_VARIABLE rc OUTPUT_FILE "${log}" ERROR_FILE "${log}" TIMEOUT 300)
  file(READ "${log}" text)
  if(NOT rc EQUAL 0)
    clip_to_end("${text}" "${log}" end)
    message(FATAL_ERROR "run-online on ${folder} exited ${rc}; the end of ${log}:\n${end}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()
function(expect text fragment what)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    clip_to_end("${text}" "the phone's log under ${DIR}" end)
    message(FATAL_ERROR "${what}: no \"${fragment}\"\n${end}")
  endif()
endfunction()

run_phone(a first)
expect("${first}" "Script has uploaded its save to the cloud" "the first phone")
if(NOT EXISTS "${DIR}/backend/games.json" OR NOT EXISTS "${DIR}/backend/accounts.json")
  message(FATAL_ERROR "the backend kept nothing in ${DIR}/backend")
endif()

run_phone(b second)
expect("${second}" "Script keeps the cloud save" "the second phone")
string(FIND "${second}" "Script keeps the cloud save" kept)
string(SUBSTRING "${second}" ${kept} -1 after)
expect("${after}" "Script sees rec-furniture-shelf in slot-wall-left" "the second phone after keeping the cloud save")

file(WRITE "${DIR}/backend/games.json" "{broken")
run_phone(c third)
expect("${third}" "games.json could not be used (it is not a JSON object); it is kept as ${DIR}/backend/games.json.unreadable"
       "the unreadable saved games")
file(READ "${DIR}/backend/games.json.unreadable" aside)
if(NOT aside STREQUAL "{broken")
  message(FATAL_ERROR "the unreadable file was not kept as it was: ${aside}")
endif()
expect("${third}" "Script has uploaded its save to the cloud" "the phone after the saved games were set aside")
