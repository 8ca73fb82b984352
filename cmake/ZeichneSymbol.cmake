# Draws the program's icon with kelvor_symbol in a home of its own: Qt and fontconfig would read
# the account's settings (~/.config/QtProject/qtlogging.ini, ~/.config/fontconfig, ~/.fonts).
# -DPROGRAMM=kelvor_symbol -DICO=file.ico -DPNG=folder -DHEIM=folder
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 HOME=${HEIM}
          XDG_CONFIG_HOME=${HEIM}/.config XDG_DATA_HOME=${HEIM}/.local/share XDG_CACHE_HOME=${HEIM}/.cache
          ${PROGRAMM} ${ICO} ${PNG}
  COMMAND_ERROR_IS_FATAL ANY)
