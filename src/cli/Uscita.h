#pragma once

namespace vardo::cli
{

// Every exit status of vardo-cli. The programmer commands exit with the job's
// outcome 0..24 (the result codes), or 128 + the signal number when a signal
// stopped the job before it wrote anything; the others with 0, 1 or 2; beyond
// those, the sysexits values, so that a script tells a wrong command line or
// a failed file apart from anything the remote answered.
inline constexpr int USCITA_OK = 0;
inline constexpr int USCITA_RIFIUTO = 1;           // a refusal, such as "not found"
inline constexpr int USCITA_INPUT = 2;             // bad arguments, a bad file
inline constexpr int USCITA_USO = 64;              // the command line is wrong
inline constexpr int USCITA_NESSUN_LAVORO = 66;    // restore: the journal holds no such job
inline constexpr int USCITA_NON_DISPONIBILE = 69;  // no printer to send a sheet to
inline constexpr int USCITA_IO = 74;               // a file or the output could not be read or written
inline constexpr int USCITA_IRRAGGIUNGIBILE = 75;  // the shop's journal server cannot be reached: try later
inline constexpr int USCITA_RIFIUTATO_SERVER = 77; // the server answered and refused (rights, schema)
inline constexpr int USCITA_CONFIGURAZIONE = 78;   // a setting cannot be used

} // namespace vardo::cli
