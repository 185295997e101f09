#pragma once

namespace vardo
{

namespace cli
{
// Exit statuses of the catalogue commands; the programmer commands exit with
// the operation's result code.
inline constexpr int ESITO_OK = 0;
inline constexpr int ESITO_RIFIUTO = 1; // a refusal, such as "not found"
inline constexpr int ESITO_INPUT = 2;   // bad arguments, a bad file
} // namespace cli

// Exit statuses of vardo-cli beyond the jobs' result codes 0..20 and
// the catalogue commands' 0/1/2: the sysexits values, so that a script tells a
// wrong command line or a failed file apart from anything the remote answered.
inline constexpr int USCITA_USO = 64; // the command line is wrong
inline constexpr int USCITA_IO = 74;  // a file or the output could not be read or written

} // namespace vardo
