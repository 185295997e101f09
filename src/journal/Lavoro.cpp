/*
 * Turns job operations and check outcomes into fixed English words and back, both directions
 * scanning the same table, so a word and its enumerator cannot drift apart.
 */
#include "journal/Lavoro.h"

namespace vardo
{

namespace
{

struct NomeOperazione {
    Operazione operazione;
    const char *nome;
};
// An enumerator without a row here yields a null QString from nomeOperazione, and its word is
// refused by operazioneDaNome.
constexpr NomeOperazione OPERAZIONI[] = {
    {Operazione::Programma, "program"}, {Operazione::Leggi, "read"}, {Operazione::Ripristina, "restore"}};

struct NomeVerifica {
    Verifica verifica;
    const char *nome;
};
constexpr NomeVerifica VERIFICHE[] = {{Verifica::Nessuna, "none"},
                                      {Verifica::Verificata, "verified"},
                                      {Verifica::NonVerificata, "not verified"},
                                      {Verifica::NonVerificabile, "could not verify"}};

} // namespace

QString nomeOperazione(Operazione operazione)
{
    for (const auto &o : OPERAZIONI)
        if (o.operazione == operazione)
            return QLatin1String(o.nome);
    return {};
}

std::optional<Operazione> operazioneDaNome(const QString &nome)
{
    for (const auto &o : OPERAZIONI)
        if (nome == QLatin1String(o.nome))
            return o.operazione;
    return std::nullopt;
}

QString nomeVerifica(Verifica verifica)
{
    for (const auto &v : VERIFICHE)
        if (v.verifica == verifica)
            return QLatin1String(v.nome);
    return {};
}

std::optional<Verifica> verificaDaNome(const QString &nome)
{
    // The match is exact and case-sensitive: "verified" gives Verificata, while "Verified" or an
    // empty text gives nullopt.
    for (const auto &v : VERIFICHE)
        if (nome == QLatin1String(v.nome))
            return v.verifica;
    return std::nullopt;
}

} // namespace vardo
