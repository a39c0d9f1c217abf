# Copies the data files into the program folder. The settings file the user
# edits through the program ("system.ini") is only seeded, never overwritten.
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*)
foreach(_f ${_files})
  if(_f STREQUAL "system.ini" AND EXISTS ${DST}/${_f})
    continue()
  endif()
  get_filename_component(_dir ${DST}/${_f} DIRECTORY)
  file(MAKE_DIRECTORY ${_dir})
  file(COPY_FILE ${SRC}/${_f} ${DST}/${_f} ONLY_IF_DIFFERENT)
endforeach()
