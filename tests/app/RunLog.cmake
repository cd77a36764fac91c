# What a failing whole-game run shows of its log: the end, where a hang or the last step is; the
# whole log stays in the file `where` names.
function(clip_to_end text where out)
  string(LENGTH "${text}" length)
  if(length GREATER 40000)
    math(EXPR from "${length} - 40000")
    string(SUBSTRING "${text}" ${from} -1 text)
    set(text "[the first ${from} characters are in ${where}]\n${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
