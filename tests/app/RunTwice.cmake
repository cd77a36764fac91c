# What `make run` shows a player on a new save and then again on the same save: two device runs of
# 90 game seconds on one folder, at UTC+0 (inside the consent region). The second run asks no
# consent again, reads every text from the tables, logs no error, and its built-in player taps the
# partner in the main room and sees the partner react. The first run also plays the first day's
# conversation through.
file(REMOVE_RECURSE "${DIR}")

function(run_device out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC "${EXE}" --save-dir "${DIR}" --seconds 90
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "brackenmoor exited ${rc}\n${out}\n${err}")
  endif()
  set(${out_var} "${out}${err}" PARENT_SCOPE)
endfunction()

function(expect_in text fragment)
  string(FIND "${text}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected \"${fragment}\" in the log\n${text}")
  endif()
endfunction()

function(expect_no_match text regex what)
  string(REGEX MATCH "${regex}" found "${text}")
  if(found)
    message(FATAL_ERROR "the log shows ${what}: \"${found}\"\n${text}")
  endif()
endfunction()

run_device(first)
expect_in("${first}" "[consent] consent form shown")
expect_in("${first}" "Script picks the first answer: Mornings!")
expect_in("${first}" "Script reads Day 1 and 1/10")
expect_in("${first}" "Script sees the partner play TapHead")

run_device(second)
expect_no_match("${second}" "\\[consent\\] consent form shown" "the consent form")
expect_no_match("${second}" "\\[[A-Za-z0-9_]*_[Tt]itle[A-Za-z0-9_]*\\]" "a bracketed title key")
expect_no_match("${second}" "\\[(error|exception)\\][^\n]*" "an error line")
expect_in("${second}" "Script taps the partner's head")
expect_in("${second}" "Script sees the partner play TapHead")
