# Installs galvein-relay's systemd unit naming the relay where this install
# puts it: the prefix is known only now (cmake --install --prefix, cpack).
file(READ ${GALVEIN_RELAY_UNIT} unit)
string(REPLACE "@RELAY_EXECUTABLE@" "${CMAKE_INSTALL_PREFIX}/${GALVEIN_BINDIR}/galvein-relay" unit "${unit}")
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/systemd/system")
file(MAKE_DIRECTORY "${folder}")
file(WRITE "${folder}/galvein-relay.service" "${unit}")
message(STATUS "Installing: ${folder}/galvein-relay.service")
