#include "programmer/AdattatoreHidapi.h"

#include <hidapi.h>

#include <algorithm>
#include <array>
#include <set>

namespace vardo
{

namespace
{

// hidapi wants hid_init() before anything else; it is process-wide and cheap
// to keep, so it is never undone. A failed start is retried at the next use.
bool avvia()
{
    static bool avviato = false;
    if (!avviato)
        avviato = hid_init() == 0;
    return avviato;
}

class CanaleHidapi : public CanaleHid
{
public:
    explicit CanaleHidapi(hid_device *dispositivo) : dispositivo(dispositivo) {}
    ~CanaleHidapi() override { hid_close(dispositivo); }
    CanaleHidapi(const CanaleHidapi &) = delete;
    CanaleHidapi &operator=(const CanaleHidapi &) = delete;

    bool scrivi(const ReportUscita &report) override
    {
        // Only -1 is a failure: on Windows the write may report the padded
        // output report length.
        return hid_write(dispositivo, report.data(), report.size()) != -1;
    }

    int leggi(ReportIngresso &report, int timeoutMs) override
    {
        // Room for a longer report than the programmer's, so that a stray one
        // is taken whole and not split over two reads.
        std::array<unsigned char, 64> buffer{};
        const int attesa = timeoutMs < 0 ? TIMEOUT_LETTURA_MS : timeoutMs;
        const int letti = hid_read_timeout(dispositivo, buffer.data(), buffer.size(), attesa);
        if (letti < 0)
            return -1;
        if (letti == 0)
            return 0;
        report.fill(0);
        std::copy_n(buffer.begin(), std::min<std::size_t>(static_cast<std::size_t>(letti), report.size()),
                    report.begin());
        return static_cast<int>(report.size());
    }

private:
    hid_device *dispositivo;
};

bool identitaGiusta(hid_device *dispositivo, std::uint16_t vendorId, std::uint16_t productId)
{
    const hid_device_info *info = hid_get_device_info(dispositivo); // owned by the handle
    return info && info->vendor_id == vendorId && info->product_id == productId;
}

} // namespace

std::unique_ptr<CanaleHid> AdattatoreHidapi::apri(std::uint16_t vendorId, std::uint16_t productId)
{
    m_assenza = Assenza::NonTrovato;
    if (!avvia())
        return nullptr;

    // The path that opened last time is still right as long as it opens and
    // belongs to the programmer; a node number reused by another device after
    // an unplug fails the identity check.
    if (!ultimoPercorso.empty()) {
        if (hid_device *d = hid_open_path(ultimoPercorso.c_str())) {
            if (identitaGiusta(d, vendorId, productId))
                return std::make_unique<CanaleHidapi>(d);
            hid_close(d);
        }
        ultimoPercorso.clear();
    }

    hid_device_info *elenco = hid_enumerate(vendorId, productId);
    std::set<std::string> provati;
    hid_device *trovato = nullptr;
    for (const hid_device_info *i = elenco; i && !trovato; i = i->next) {
        if (!i->path || i->vendor_id != vendorId || i->product_id != productId)
            continue;
        // hidapi 0.13 may list one interface more than once.
        if (!provati.insert(i->path).second)
            continue;
        trovato = hid_open_path(i->path);
        if (trovato)
            ultimoPercorso = i->path;
        else
            m_assenza = Assenza::NonApribile;
    }
    hid_free_enumeration(elenco);
    if (!trovato)
        return nullptr;
    return std::make_unique<CanaleHidapi>(trovato);
}

std::unique_ptr<DispositivoHid> creaDispositivoHidapi()
{
    return std::make_unique<AdattatoreHidapi>();
}

} // namespace vardo
