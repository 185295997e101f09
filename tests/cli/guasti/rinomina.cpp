// Loaded with LD_PRELOAD by the output tests: while VARDO_GUASTO_RINOMINA is
// set, every rename and link fails with EIO, as on a disk that fails at the
// last step of a save. Anything else goes to the C library untouched.
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>

namespace
{

bool guasto()
{
    if (std::getenv("VARDO_GUASTO_RINOMINA") == nullptr)
        return false;
    errno = EIO;
    return true;
}

template <typename F> F vero(const char *nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

extern "C" {

int rename(const char *da, const char *a)
{
    static const auto f = vero<int (*)(const char *, const char *)>("rename");
    return guasto() ? -1 : f(da, a);
}

int renameat(int dda, const char *da, int da2, const char *a)
{
    static const auto f = vero<int (*)(int, const char *, int, const char *)>("renameat");
    return guasto() ? -1 : f(dda, da, da2, a);
}

int renameat2(int dda, const char *da, int da2, const char *a, unsigned int opzioni)
{
    static const auto f = vero<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return guasto() ? -1 : f(dda, da, da2, a, opzioni);
}

int link(const char *da, const char *a)
{
    static const auto f = vero<int (*)(const char *, const char *)>("link");
    return guasto() ? -1 : f(da, a);
}

int linkat(int dda, const char *da, int da2, const char *a, int opzioni)
{
    static const auto f = vero<int (*)(int, const char *, int, const char *, int)>("linkat");
    return guasto() ? -1 : f(dda, da, da2, a, opzioni);
}
}
