#pragma once

#include "common/Vocabolario.h"

#include <QString>
#include <array>

namespace vardo
{

// One section to program, or one section as read back.
struct SezioneProgramma {
    QString codice;      // the code digits, or the name read back
    bool scelta = false; // section chosen, or name present
    // As read back: the remote holds something in this section, but its name
    // could not be read (no answer, a refusal, a garbled name). Not the same
    // as an empty section.
    bool illeggibile = false;
    // As read back: the remote's answer for this section was lost, refused
    // or garbled (illeggibile too), as opposed to an answer that came whole
    // and holds bytes no name is made of. A snapshot with such a section is
    // not whole.
    bool nonRisposto = false;
};

// Index 0 TV, 1 SAT, 2 DVD/TV2, 3 DDT.
using Selezione = std::array<SezioneProgramma, NUMERO_SEZIONI>;

} // namespace vardo
