# The receiver's own test, and reports from the game to the receiver over HTTPS on 127.0.0.1,
# each with a certificate made at run time (openssl) and Debian's python3.
find_package(Python3 COMPONENTS Interpreter)
find_program(TM_OPENSSL openssl)
if(Python3_Interpreter_FOUND AND TM_OPENSSL)
  set(_receiver ${PROJECT_SOURCE_DIR}/tools/report_receiver)
  add_test(NAME ReportReceiver.StoresReportsAndRefusesTheRest
           COMMAND ${Python3_EXECUTABLE} -W error ${_receiver}/test_report_receiver.py)
  add_test(NAME ReportsEndToEnd.FromTheGameToTheReceiver
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/end_to_end.py $<TARGET_FILE:${program}>
                   ${_receiver}/report_receiver.py)
  set_tests_properties(ReportReceiver.StoresReportsAndRefusesTheRest ReportsEndToEnd.FromTheGameToTheReceiver
                       PROPERTIES TIMEOUT 120
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software")
endif()
