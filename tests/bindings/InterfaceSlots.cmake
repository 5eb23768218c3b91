# The slot of every interface method, as the comments of library/uCalcIntf.h number them, holds in every
# declaration of the interfaces: the C++ structs (whose slots follow the declaration order), the header's C tables
# of methods, and the Python, Pascal and C# bindings.
# cmake -D SOURCE_DIR=... -P InterfaceSlots.cmake
set(header ${SOURCE_DIR}/library/uCalcIntf.h)
set(failures "")

macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

# Reads the methods of each interface from a declaration: the lines between a line matching BEGIN (whose first
# group starts with the interface's name) and one matching END; a method is the last name that NAME's last group
# found, and its slot the number of the "// slot N" comment on that line or a later one. Sets <prefix>_INTERFACES
# and, for each, <prefix>_<interface> as a list of slot:name.
function(read_slots file prefix begin end name)
  file(STRINGS ${file} lines)
  set(interfaces "")
  set(current "")
  set(method "")
  foreach(line IN LISTS lines)
    if(current STREQUAL "")
      if(line MATCHES "${begin}")
        string(REGEX REPLACE " .*" "" current "${CMAKE_MATCH_1}")
        list(APPEND interfaces ${current})
        set(${prefix}_${current} "")
      endif()
      continue()
    endif()
    if(line MATCHES "${end}")
      set(${prefix}_${current} "${${prefix}_${current}}" PARENT_SCOPE)
      set(current "")
      continue()
    endif()
    string(REGEX REPLACE "\\[[^]]*\\]" "" declaration "${line}")
    if(declaration MATCHES "${name}")
      set(method ${CMAKE_MATCH_${CMAKE_MATCH_COUNT}})
    endif()
    if(line MATCHES "// slot ([0-9]+)")
      list(APPEND ${prefix}_${current} "${CMAKE_MATCH_1}:${method}")
    endif()
  endforeach()
  set(${prefix}_INTERFACES "${interfaces}" PARENT_SCOPE)
endfunction()

# The header's C++ structs: the numbered truth.
read_slots(${header} cpp "^struct (IUnknown|I[A-Za-z]+ : public exprcalc::IUnknown) {$" "^};$"
           "virtual [^(]* ([A-Za-z]+)\\(")
if(NOT cpp_INTERFACES MATCHES "^IUnknown;ICalculator;ICalculatorRows")
  message(FATAL_ERROR "the header's C++ interfaces were not found: '${cpp_INTERFACES}'")
endif()
list(REMOVE_ITEM cpp_INTERFACES IUnknown)
set(expected_IUnknown ${cpp_IUnknown})

foreach(interface IN LISTS cpp_INTERFACES)
  # The declaration order is the slot order, from 3 on.
  set(slot 3)
  foreach(entry IN LISTS cpp_${interface})
    if(NOT entry MATCHES "^${slot}:")
      fail("uCalcIntf.h: ${interface} declares ${entry} where slot ${slot} comes")
    endif()
    math(EXPR slot "${slot} + 1")
  endforeach()
  set(expected_${interface} ${expected_IUnknown} ${cpp_${interface}})
endforeach()
if(NOT expected_IUnknown STREQUAL "0:QueryInterface;1:AddRef;2:Release")
  fail("uCalcIntf.h: IUnknown's slots are '${expected_IUnknown}'")
endif()

# compare(WHERE INTERFACE FOUND): FOUND, a list of slot:name, is the interface's full table.
function(compare where interface found)
  set(expected "${expected_${interface}}")
  if(NOT found STREQUAL expected)
    set(failures "${failures}  ${where}: ${interface} has '${found}', the header numbers '${expected}'\n" PARENT_SCOPE)
  endif()
endfunction()

# The header's C tables, whose members are unnumbered: their order gives the slots.
file(STRINGS ${header} lines)
set(table "")
foreach(line IN LISTS lines)
  if(line MATCHES "^typedef struct ([A-Za-z]+)Vtbl {$")
    set(table ${CMAKE_MATCH_1})
    set(members "")
    set(slot 0)
  elseif(table AND line MATCHES "^} ${table}Vtbl;$")
    compare("uCalcIntf.h (C)" ${table} "${members}")
    list(APPEND c_tables ${table})
    set(table "")
  elseif(table AND line MATCHES "CALC_METHOD_CALL\\* ([A-Za-z]+)\\)")
    list(APPEND members "${slot}:${CMAKE_MATCH_1}")
    math(EXPR slot "${slot} + 1")
  endif()
endforeach()

if(NOT "${c_tables}" STREQUAL "${cpp_INTERFACES}")
  fail("uCalcIntf.h: the C tables are of '${c_tables}', the C++ interfaces '${cpp_INTERFACES}'")
endif()

# The bindings number their methods after IUnknown's; Python lists IUnknown's too.
read_slots(${SOURCE_DIR}/bindings/pascal/ExprCalc.pas pascal "^  (I[A-Za-z]+) = interface\\(IUnknown\\)$" "^  end;$"
           "^ *(procedure|function) ([A-Za-z]+)")
read_slots(${SOURCE_DIR}/bindings/csharp/ExprCalc.cs csharp "^    public interface (I[A-Za-z]+)$" "^    }$"
           " ([A-Za-z]+)\\(")
# A binding may lag behind an interface added later, but what it declares holds the header's slots.
foreach(binding pascal csharp)
  if(NOT "${${binding}_INTERFACES}" MATCHES "^ICalculator;ICalculatorRows")
    fail("${binding}: the interfaces were not found: '${${binding}_INTERFACES}'")
  endif()
  foreach(interface IN LISTS ${binding}_INTERFACES)
    compare(${binding} ${interface} "${expected_IUnknown};${${binding}_${interface}}")
  endforeach()
endforeach()

file(READ ${SOURCE_DIR}/bindings/python/src/exprcalc/_library.py python)
string(REGEX MATCHALL "\\(([0-9]+), \"([A-Za-z]+)\"" python_methods "${python}")
set(python_entries "")
foreach(method IN LISTS python_methods)
  string(REGEX REPLACE "^\\(([0-9]+), \"([A-Za-z]+)\"$" "\\1:\\2" entry "${method}")
  list(APPEND python_entries ${entry})
endforeach()
# IUnknown's methods once, then each interface's own, in the header's order of interfaces.
set(expected_python ${expected_IUnknown})
foreach(interface IN LISTS cpp_INTERFACES)
  list(APPEND expected_python ${cpp_${interface}})
  list(LENGTH expected_python length)
  list(LENGTH python_entries found_length)
  if(length GREATER found_length)  # an interface the binding does not declare yet, and none after it
    list(REMOVE_ITEM expected_python ${cpp_${interface}})
    break()
  endif()
endforeach()
compare(python python "${python_entries}")

if(failures)
  message(FATAL_ERROR "interface slots disagree:\n${failures}")
endif()
list(LENGTH cpp_INTERFACES count)
message(STATUS "the slots of ${count} interfaces agree in the header's C++ and C forms and in every binding")
