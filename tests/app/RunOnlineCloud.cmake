# `make run-online` as two phones on one Google account: two save folders, one backend folder. The
# first run uploads its save after its road; the second, a new backend process on the same folder,
# still knows the account and its cloud save: the player keeps the cloud save and the game starts
# again on it, with the first run's shelf on the wall. A backend file that cannot be read is moved
# aside with a line saying so, and the run goes on.
file(REMOVE_RECURSE "${DIR}")
set(ENV{BACKEND_STATE_DIR} "${DIR}/backend")
function(run_phone folder result)
  execute_process(COMMAND bash "${SCRIPT}" "${BACKEND}" "${EXE}" --save-dir "${DIR}/${folder}" --seconds 300
                          --google-account tester@example.com
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run-online on ${folder} exited ${rc}\n${out}\n${err}")
  endif()
  set(${result} "${out}\n${err}" PARENT_SCOPE)
endfunction()
function(expect text fragment what)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no \"${fragment}\"\n${text}")
  endif()
endfunction()

run_phone(a first)
expect("${first}" "Script has uploaded its save to the cloud" "the first phone")
if(NOT EXISTS "${DIR}/backend/games.json" OR NOT EXISTS "${DIR}/backend/accounts.json")
  message(FATAL_ERROR "the backend kept nothing in ${DIR}/backend")
endif()

run_phone(b second)
string(FIND "${second}" "Script keeps the cloud save" kept)
if(kept EQUAL -1)
  message(FATAL_ERROR "the second phone did not keep the cloud save\n${second}")
endif()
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
