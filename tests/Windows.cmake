# The test programs of a cross build for Windows, run under Wine: the areas where Windows differs
# (files and folders, the player's folder, atomic replaces, settings) and the ones that play the
# real game (match generation, a whole match, the player bot's endless days).
set(TM_WINDOWS_TEST_AREAS generation settings platform match)
# Test files that drive POSIX-only machinery (a loopback HTTP server on BSD sockets, an OpenSSL
# server, fork and flock, XDG folders) and so are built on POSIX systems only.
set(TM_POSIX_ONLY_TEST_FILES HttpClientTest.cpp HttpsTest.cpp PlayerFolderTest.cpp StaleTempTest.cpp)
string(REPLACE "." "\\." TM_POSIX_ONLY_TEST_FILES_REGEX "${TM_POSIX_ONLY_TEST_FILES}")
string(REPLACE ";" "|" TM_POSIX_ONLY_TEST_FILES_REGEX "${TM_POSIX_ONLY_TEST_FILES_REGEX}")
