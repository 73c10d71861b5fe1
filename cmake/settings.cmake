# What a board's integrator chooses. Each setting reaches the code through platform/build_settings.h.

set(HALOX_PASSWORD_KEY 0x6D3B CACHE STRING
    "16-bit constant that scrambles stored passwords; must lie outside 0x20-0x7E")

set(HALOX_VERSION 4014 CACHE STRING "The release, in four digits")
set(HALOX_RELEASE_DATE 05/11/2018 CACHE STRING "The day of the release, as MM/DD/YYYY")

# Only this key is made when it is absent: a key that is named must already exist.
set(HALOX_DEVELOPMENT_KEY ${PROJECT_SOURCE_DIR}/keys/development.pem)
set(HALOX_SIGNING_KEY ${HALOX_DEVELOPMENT_KEY} CACHE FILEPATH
    "RSA key that update images must be signed with; by default the development key of this checkout")
# Also made when absent, with its certificate beside it. The build signs the board's program and the
# driver with it, and a new machine's NVRAM trusts its certificate, so that both still start once
# Secure Boot is on.
set(HALOX_DEVELOPMENT_FIRMWARE_KEY ${PROJECT_SOURCE_DIR}/keys/firmware.pem)
set(HALOX_FIRMWARE_KEY ${HALOX_DEVELOPMENT_FIRMWARE_KEY} CACHE FILEPATH
    "RSA key that the firmware's own programs are signed with; by default this checkout's")
set(HALOX_CONSOLE_LOCK_PASSWORD "LUMO-LOCKED" CACHE STRING
    "11 characters that would unlock the keyboard while the flash is being written")

# The update service. These defaults are reserved for tests and documentation, and reach no server.
set(HALOX_UPLOAD_HOST upload.tavo.test CACHE STRING "Update server for images under test")
set(HALOX_DOWNLOAD_HOST download.tavo.test CACHE STRING "Update server for released images")
set(HALOX_INDEX_HOST index.tavo.test CACHE STRING "Index server; a name of three labels")
set(HALOX_FALLBACK_DNS 192.0.2.53 CACHE STRING
    "Name server for a DHCP link, and for any link whose own server does not answer")
string(REPLACE "." ", " fallback_dns_octets ${HALOX_FALLBACK_DNS})

set(HALOX_KNOWN_CERTIFICATE_1 "" CACHE STRING
    "SHA-256, as 64 hexadecimal digits, of a certificate that setup points out in a key store")
set(HALOX_KNOWN_CERTIFICATE_2 "" CACHE STRING "The same for a second certificate")

configure_file(src/platform/build_settings.h.in ${GENERATED_DIR}/platform/build_settings.h @ONLY)
