/*
 * Implements the hidapi functions over one shared Stato, which the tests fill with devices and
 * answers and then read for what was called. Open handles store a path, not a device, and look it
 * up again at each read, write or identity query. A device removed or replaced in Stato therefore
 * affects handles that are already open.
 */
#include "hidapi_finto.h"

#include <hidapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>

// The hidapi header only declares this type, so its contents are free to choose here.
struct hid_device_ {
    std::string percorso;
    hid_device_info info{};
};

namespace finto
{

namespace
{
// Owns the open handles; hid_close destroys them.
std::list<std::unique_ptr<hid_device_>> maniglie;
}

Stato &stato()
{
    static Stato s;
    return s;
}

void azzera()
{
    stato() = Stato{};
    // Frees handles still open, so no channel may be used or closed after this.
    maniglie.clear();
}

Dispositivo *trova(const std::string &percorso)
{
    for (Dispositivo &d : stato().dispositivi)
        if (d.presente && d.percorso == percorso)
            return &d;
    return nullptr;
}

} // namespace finto

using finto::stato;

extern "C" {

int hid_init(void)
{
    ++stato().inizializzazioni;
    return 0;
}

hid_device_info *hid_enumerate(unsigned short, unsigned short)
{
    ++stato().enumerazioni;
    ++stato().enumerazioniAperte;
    hid_device_info *testa = nullptr;
    // Points at the link to fill next, which keeps the list in the order of dispositivi.
    hid_device_info **coda = &testa;
    for (const finto::Dispositivo &d : stato().dispositivi) {
        if (!d.presente)
            continue;
        // Zeroed memory leaves next null, which ends the list at the last device.
        auto *info = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
        info->path = strdup(d.percorso.c_str());
        info->vendor_id = d.vendorId;
        info->product_id = d.productId;
        *coda = info;
        coda = &info->next;
    }
    return testa;
}

void hid_free_enumeration(hid_device_info *devs)
{
    // Even an empty enumeration was counted, so its null list must be passed here as well.
    --stato().enumerazioniAperte;
    while (devs) {
        hid_device_info *prossimo = devs->next;
        std::free(devs->path);
        std::free(devs);
        devs = prossimo;
    }
}

hid_device *hid_open_path(const char *path)
{
    // Noted before the outcome is known, so failed attempts show up too.
    stato().aperture.emplace_back(path);
    const finto::Dispositivo *d = finto::trova(path);
    if (!d || !d->apribile)
        return nullptr;
    auto maniglia = std::make_unique<hid_device_>();
    maniglia->percorso = path;
    ++stato().maniglieAperte;
    finto::maniglie.push_back(std::move(maniglia));
    return finto::maniglie.back().get();
}

void hid_close(hid_device *dev)
{
    --stato().maniglieAperte;
    finto::maniglie.remove_if([dev](const auto &m) { return m.get() == dev; });
}

hid_device_info *hid_get_device_info(hid_device *dev)
{
    // Whatever now answers at the handle's path: a device that took over the
    // node shows its own identity.
    const finto::Dispositivo *d = finto::trova(dev->percorso);
    if (!d)
        return nullptr;
    dev->info.vendor_id = d->vendorId;
    dev->info.product_id = d->productId;
    // Belongs to the handle and is valid until it is closed.
    return &dev->info;
}

int hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    if (!finto::trova(dev->percorso))
        return -1;
    // Recorded even when the result set by the test is an error.
    stato().scritti.emplace_back(data, data + length);
    return stato().esitoScrittura != 0 ? stato().esitoScrittura : static_cast<int>(length);
}

int hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    stato().attese.push_back(milliseconds);
    if (!finto::trova(dev->percorso) || stato().erroreLettura)
        return -1;
    if (stato().daLeggere.empty())
        return 0;
    const std::vector<unsigned char> r = stato().daLeggere.front();
    stato().daLeggere.pop_front();
    // Bytes beyond the caller's buffer are dropped, not kept for the next read.
    const size_t n = std::min(length, r.size());
    std::memcpy(data, r.data(), n);
    return static_cast<int>(n);
}

} // extern "C"
