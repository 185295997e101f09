#pragma once

namespace vardo
{

// Exit statuses of vardo-cli beyond the programmer's result codes 0..17 and
// the catalogue commands' 0/1/2: the sysexits values, so that a script tells a
// wrong command line or a failed file apart from anything the remote answered.
inline constexpr int USCITA_USO = 64; // the command line is wrong
inline constexpr int USCITA_IO = 74;  // a file or the output could not be read or written

} // namespace vardo
