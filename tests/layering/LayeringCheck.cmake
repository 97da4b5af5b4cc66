cmake_minimum_required(VERSION 3.25)
# cmake -DROOT=<source root> -P LayeringCheck.cmake
# Each rule: a folder (its own files, not its subfolders unless listed), and the include
# patterns (regular expressions on the included path) that folder must not use. A pattern
# written "!<pattern>" names what the folder may include although another pattern of its
# rule forbids it (the rules libraries may include their own folder and the rules below).
# An include is checked as the path it reaches: "../window/X.h" from mainwindow/editor/ is
# mainwindow/window/X.h, as the compiler finds it beside the including file first.
set(qt "^Q|^Qt")
set(windows "^mainwindow/|^dialogs/|^platform/qt/")
# The window builds the areas and hands each its parts; no area reaches up into it. What every
# area takes from the window (commands, the set of dialogs, the shared controls) sits in
# mainwindow/common/, which includes no area.
set(window "^mainwindow/window/")
set(areas "^mainwindow/editor/|^mainwindow/playback/|^mainwindow/mixer/|^mainwindow/live/|^mainwindow/drums/|^mainwindow/files/|^mainwindow/tools/")
# The set of every dialog, built at start-up: no dialog reaches the others through it. The shared
# controls and pictures stand below every dialog's form and include none of them.
set(dialog_set "^dialogs/Dialogs\\.h$")
set(dialog_forms "^dialogs/editor/|^dialogs/chordtools/|^dialogs/pickers/|^dialogs/program/|^dialogs/tablature/|${dialog_set}")
# The system's own headers: files, folders and processes are reached through platform/.
set(posix "^unistd\\.h$|^fcntl\\.h$|^dirent\\.h$|^sys/|^pthread\\.h$|^poll\\.h$|^dlfcn\\.h$|^termios\\.h$")
set(rules
  "midi|${qt}|^song/|${windows}|${posix}"
  "song|${qt}|${windows}|${posix}"
  "platform|${qt}|^midi/|^song/|${windows}"
  "platform/qt|^midi/|^song/|^dialogs/|^mainwindow/|^app/"
  "mainwindow/rules|${qt}|${windows}|!^mainwindow/rules/[^/]+$|!^dialogs/rules/[^/]+$"
  "dialogs/rules|${qt}|${windows}|!^dialogs/rules/[^/]+$"
  "dialogs/chords|${qt}|${windows}|!^dialogs/chords/[^/]+$"
  "dialogs|^mainwindow/"
  "dialogs/common|^mainwindow/|${dialog_forms}"
  "dialogs/editor|^mainwindow/|${dialog_set}"
  "dialogs/chordtools|^mainwindow/|${dialog_set}"
  "dialogs/pickers|^mainwindow/|${dialog_set}"
  "dialogs/program|^mainwindow/|${dialog_set}"
  "dialogs/tablature|^mainwindow/|${dialog_set}"
  "mainwindow/window"
  "mainwindow/common|${window}|${areas}"
  "mainwindow/editor|${window}"
  "mainwindow/playback|${window}"
  "mainwindow/mixer|${window}"
  "mainwindow/live|${window}"
  "mainwindow/drums|${window}"
  "mainwindow/files|${window}"
  "mainwindow/tools|${window}"
)
set(failures 0)
set(checked "")
set(edges "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(POP_FRONT parts folder)
  list(APPEND checked "${folder}")
  set(forbidden "")
  set(allowed "")
  foreach(p IN LISTS parts)
    if(p MATCHES "^!")
      string(SUBSTRING "${p}" 1 -1 p)
      list(APPEND allowed "${p}")
    else()
      list(APPEND forbidden "${p}")
    endif()
  endforeach()
  file(GLOB files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(NOT files)
    message(SEND_ERROR "${folder}/ holds no sources: its rule checks nothing")
    math(EXPR failures "${failures} + 1")
  endif()
  foreach(f IN LISTS files)
    get_filename_component(dir "${f}" DIRECTORY)
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
      # A quoted include that reaches a file beside the including one (or climbs with ../) is
      # that file, named from the root.
      if(line MATCHES "include[ \t]*\"" AND (path MATCHES "^\\.\\.?/" OR EXISTS "${dir}/${path}"))
        get_filename_component(reached "${dir}/${path}" ABSOLUTE)
        file(RELATIVE_PATH path "${ROOT}" "${reached}")
      endif()
      # Which checked folder includes which, for the two-way check below.
      get_filename_component(to "${path}" DIRECTORY)
      if(NOT to STREQUAL folder AND NOT to STREQUAL "")
        string(MAKE_C_IDENTIFIER "${folder}>${to}" edge)
        if(NOT DEFINED edge_${edge})
          file(RELATIVE_PATH rel "${ROOT}" "${f}")
          set(edge_${edge} "${rel} includes ${path}")
          list(APPEND edges "${folder}>${to}")
        endif()
      endif()
      set(exempt FALSE)
      foreach(a IN LISTS allowed)
        if(path MATCHES "${a}")
          set(exempt TRUE)
        endif()
      endforeach()
      if(exempt)
        continue()
      endif()
      foreach(p IN LISTS forbidden)
        if(path MATCHES "${p}")
          file(RELATIVE_PATH rel "${ROOT}" "${f}")
          message(SEND_ERROR "${rel} includes ${path}, which ${folder}/ must not use")
          math(EXPR failures "${failures} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
# No two folders include each other: one of them stands below the other.
foreach(e IN LISTS edges)
  string(REPLACE ">" ";" ends "${e}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  if(from STRLESS to AND "${to}>${from}" IN_LIST edges)
    string(MAKE_C_IDENTIFIER "${e}" there)
    string(MAKE_C_IDENTIFIER "${to}>${from}" back)
    message(SEND_ERROR "${from}/ and ${to}/ include each other: ${edge_${there}}; ${edge_${back}}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
# The main window's code sits in its area folders, none beside them; beside the dialogs' area
# folders stands only the set of every dialog.
file(GLOB loose RELATIVE "${ROOT}" "${ROOT}/mainwindow/*.h" "${ROOT}/mainwindow/*.cpp"
     "${ROOT}/dialogs/*.h" "${ROOT}/dialogs/*.cpp")
list(REMOVE_ITEM loose dialogs/Dialogs.h dialogs/Dialogs.cpp)
foreach(f IN LISTS loose)
  message(SEND_ERROR "${f}: this code belongs in one of its layer's area folders")
  math(EXPR failures "${failures} + 1")
endforeach()
# Every folder inside the window layer and the platform has a rule, so a new folder is never left
# unchecked.
file(GLOB_RECURSE window_sources RELATIVE "${ROOT}" "${ROOT}/mainwindow/*/*.h" "${ROOT}/mainwindow/*/*.cpp"
     "${ROOT}/dialogs/*/*.h" "${ROOT}/dialogs/*/*.cpp" "${ROOT}/platform/*/*.h" "${ROOT}/platform/*/*.cpp")
foreach(f IN LISTS window_sources)
  get_filename_component(folder "${f}" DIRECTORY)
  if(NOT folder IN_LIST checked)
    message(SEND_ERROR "${f}: the folder ${folder}/ has no layering rule")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) or folder(s) break the layers")
endif()
message(STATUS "Layers hold")
