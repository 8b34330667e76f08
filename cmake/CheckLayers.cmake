# Run at every build (cmake -DSRC=<src folder> -P CheckLayers.cmake): the includes that the layers rule
# out. The compiler alone cannot see these, as the headers are all on the path.
#  - The base (core, device, service, storage, platform) includes no window folder.
#  - The control kit (widgets) and the list machinery (lists) include no window folder.
#  - Only the composition root (app/ProgramParts, app/HidBackendFactory) names a Linux class.
set(failures "")

# Notes every include in the files of `folders` that names one of the folders matched by `banned`.
function(forbid folders banned)
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
    foreach(f ${files})
      file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${banned})/")
      foreach(h ${hits})
        string(APPEND failures "  ${f}: ${h}\n")
      endforeach()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

set(windows "ball|mainwindow|account|light|reports|messages|points|app")
forbid("core;device;service;storage;platform" "${windows}|lists|widgets")
# The control kit and the list machinery serve every window and know none of them.
forbid("widgets;lists" "${windows}")

file(GLOB_RECURSE files ${SRC}/*.h ${SRC}/*.cpp)
foreach(f ${files})
  if(f MATCHES "/platform/linux/" OR f MATCHES "/app/(ProgramParts|HidBackendFactory)\\.(h|cpp)$")
    continue()
  endif()
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"platform/linux/")
  foreach(h ${hits})
    string(APPEND failures "  ${f}: ${h}\n")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "An include against the layers (the base, the control kit and the lists include "
                      "no window folder; only the "
                      "composition root names platform/linux):\n${failures}")
endif()
