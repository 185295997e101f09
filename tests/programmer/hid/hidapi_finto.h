#pragma once

// A fake of the hidapi functions the adapter calls, steered by the tests.
// Unlike the real library, hid_enumerate ignores its filter and lists every
// device, so that the adapter's own identity check is exercised.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace finto
{

struct Dispositivo {
    std::string percorso;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    bool apribile = true;
    bool presente = true;
};

struct Stato {
    std::vector<Dispositivo> dispositivi; // in enumeration order, repeats allowed
    int esitoScrittura = 0;               // 0: the length written; otherwise this value
    bool erroreLettura = false;
    std::deque<std::vector<unsigned char>> daLeggere;

    // What the adapter did.
    int inizializzazioni = 0;
    int enumerazioni = 0;
    int enumerazioniAperte = 0;        // lists not yet freed
    std::vector<std::string> aperture; // every hid_open_path, in order
    int maniglieAperte = 0;
    std::vector<std::vector<unsigned char>> scritti;
    std::vector<int> attese; // time-out of every read
};

Stato &stato();
void azzera();
Dispositivo *trova(const std::string &percorso); // the first present device at that path

} // namespace finto
