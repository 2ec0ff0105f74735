# The library graph check on small trees of its own: each case writes its folders, declares its
# libraries and lists the faults it expects, in order.
#   cmake -DSOURCE=<source folder> -DWORK=<scratch folder> -P tst_librarygraph.cmake
cmake_minimum_required(VERSION 3.21)
include(${SOURCE}/cmake/librarygraph.cmake)

set(failures 0)
function(graph_case name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;FILES;EXPECT" ${ARGN})
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  set(files ${ARG_FILES})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE ${root}/${path} "${text}\n")
  endwhile()
  nurvo_library_graph_faults(faults ROOT ${root} LIBRARIES ${ARG_LIBRARIES})
  if(NOT "${faults}" STREQUAL "${ARG_EXPECT}")
    list(JOIN faults "\n    " got)
    list(JOIN ARG_EXPECT "\n    " want)
    message("FAIL ${name}\n  expected:\n    ${want}\n  found:\n    ${got}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

graph_case(downward
  LIBRARIES "base|base|Qt6::Core" "mid|mid|base" "top|top|mid,Qt6::Widgets"
  FILES
    base/b.h "#pragma once"
    mid/m.h "#include \"base/b.h\""
    top/t.h "#include \"t2.h\""
    top/t.cpp "#include \"top/t.h\"\n#include \"mid/m.h\"\n#include \"base/b.h\"\n#include <QtCore/QString>"
  EXPECT)

graph_case(cycle
  LIBRARIES "a|a|b" "b|b|c" "c|c|a" "d|d|a" "e|e|e"
  FILES a/a.h "" b/b.h "" c/c.h "" d/d.h "" e/e.h ""
  EXPECT "a cycle of links: a -> b -> c -> a" "a cycle of links: e -> e")

graph_case(upward
  LIBRARIES "base|base|" "top|top|base"
  FILES
    top/t.h "#pragma once"
    base/b.cpp "#include \"base/b.h\"\n  #  include \"top/t.h\"\n#include <top/t.h>\n// #include \"top/t.h\""
  EXPECT "base/b.cpp includes top/t.h: top is not below base"
         "base/b.cpp includes top/t.h: top is not below base")

graph_case(sideways
  LIBRARIES "base|base|" "left|left|base" "right|right|base" "both|both|left,right"
  FILES
    left/l.h "#include \"right/r.h\""
    right/r.h "#include \"base/b.h\""
    both/x.cpp "#include \"left/l.h\"\n#include \"right/r.h\""
  EXPECT "left/l.h includes right/r.h: right is not below left")

graph_case(nested
  LIBRARIES "plat|plat|" "grid|plat/grid|plat"
  FILES
    plat/p.cpp "#include \"plat/grid/g.h\""
    plat/grid/g.cpp "#include \"plat/p.h\""
  EXPECT "plat/p.cpp includes plat/grid/g.h: grid is not below plat")

graph_case(outside
  LIBRARIES "base|base|"
  FILES
    app/main.h "#pragma once"
    base/b.cpp "#include \"app/main.h\"\n#include <openssl/evp.h>"
  EXPECT "base/b.cpp includes app/main.h, which no library below base holds")

if(failures)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
