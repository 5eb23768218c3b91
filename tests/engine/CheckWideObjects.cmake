# The objects built with a wider instruction set than the library's (the blocks' pass and the math routines'
# lanes in AVX2 or AVX-512): no code visible outside them but their entry. An inline function of a header left out
# of line there would be a second definition of it, and the linker could keep that one for every caller, so that a
# processor without the instructions faults in code that never asked for them. Data (the routines' tables) is
# the same whatever the instruction set.
# Run with -DNM=... -DOBJECTS_DIRS=<dirs> -DWIDE=<regex of the wide objects' names> -DENTRY=<regex of the entries>.
set(objects "")
foreach(dir ${OBJECTS_DIRS})
  file(GLOB found ${dir}/*.o ${dir}/*.obj)
  foreach(object ${found})
    get_filename_component(name ${object} NAME)
    if(name MATCHES "${WIDE}")
      list(APPEND objects ${object})
    endif()
  endforeach()
endforeach()
if(NOT objects)
  message(FATAL_ERROR "no object matching ${WIDE} in ${OBJECTS_DIRS}")
endif()
set(failures "")
foreach(object ${objects})
  get_filename_component(name ${object} NAME)
  execute_process(COMMAND ${NM} -g --defined-only ${object} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
  # Code is T (W weak, i indirect) in either format; a COFF function in a section of its own (COMDAT) is T too.
  string(REGEX MATCHALL "[^\n]* [TWi] [^\n]+" code "${listing}")
  foreach(symbol ${code})
    if(NOT symbol MATCHES "${ENTRY}")
      string(APPEND failures "${name} defines ${symbol}\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH objects count)
message(STATUS "${count} wide objects: no code outside them but their entry")
