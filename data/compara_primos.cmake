# Runs the generator and compares its output with the committed Primos.Dvs.
execute_process(COMMAND ${GENERADOR} ${SALIDA} RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
  message(FATAL_ERROR "genera_primos falló: ${estado}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SALIDA} ${ESPERADO} RESULT_VARIABLE distintos)
if(NOT distintos EQUAL 0)
  message(FATAL_ERROR "${SALIDA} difiere de ${ESPERADO}")
endif()
