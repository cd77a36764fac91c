# Two device runs of 20 game seconds on one save folder, at UTC+0 (inside the consent region).
# The first, on an empty folder, answers the privacy notice, the age gate and the consent form and
# reaches the loading scene; the second finds those answers stored and shows none of them again.
file(REMOVE_RECURSE "${DIR}")

function(run_device out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC "${EXE}" --save-dir "${DIR}" --seconds 20
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "brackenmoor exited ${rc}\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(expect_in text fragment)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${fragment}\" in the log\n${text}")
  endif()
endfunction()

function(expect_not_in text fragment)
  string(FIND "${text}" "${fragment}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "did not expect \"${fragment}\" in the log\n${text}")
  endif()
endfunction()

# The stored value of each key, as "key=value" lines, read with the sqlite3 shell the Makefile installs.
function(expect_prefs expected)
  find_program(SQLITE3 sqlite3)
  if(NOT SQLITE3)
    message(FATAL_ERROR "no sqlite3 shell to read ${DIR}/prefs.db with (make deps installs it)")
  endif()
  execute_process(COMMAND "${SQLITE3}" "${DIR}/prefs.db"
                  "SELECT key || '=' || value FROM prefs WHERE key IN ('MySessions','UserType','HasShownGDPR','PlayerAge') ORDER BY key"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stored ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "sqlite3 could not read ${DIR}/prefs.db: ${err}")
  endif()
  string(REPLACE "\n" ";" stored "${stored}")
  if(NOT "${stored}" STREQUAL "${expected}")
    message(FATAL_ERROR "prefs.db holds ${stored}, expected ${expected}")
  endif()
endfunction()

run_device(first)
expect_in("${first}" "AGE INT 30")
expect_in("${first}" "[consent] consent form closed: consent")
expect_in("${first}" "TransitionToMainSceneFromSplash")
expect_prefs("HasShownGDPR=1;MySessions=2;PlayerAge=30;UserType=EU")

run_device(second)
expect_not_in("${second}" "AGE INT")
expect_not_in("${second}" "[consent] consent form shown")
expect_in("${second}" "TransitionToMainSceneFromSplash")
expect_prefs("HasShownGDPR=1;MySessions=3;PlayerAge=30;UserType=EU")
