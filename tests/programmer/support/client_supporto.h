#pragma once
// Test helpers of the programmer client: a scripted programmer and a recorder
// of frames over any device. Both reassemble frames from reports by their
// length byte, like the real programmer.

#include "programmer/DispositivoHid.h"

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>

namespace vardo::prova
{

inline QByteArray hex(const char *testo)
{
    return QByteArray::fromHex(testo);
}

// Collects output reports into frames by the frame's byte 0.
class Riassemblatore
{
public:
    // True when the report completed a frame (then in `frame`).
    bool aggiungi(const ReportUscita &report)
    {
        for (std::size_t k = 1; k < report.size(); ++k) {
            if (m_parziale.isEmpty() && m_attesi == 0)
                m_attesi = report[k];
            if (int(m_parziale.size()) < m_attesi)
                m_parziale.append(char(report[k]));
        }
        if (m_attesi > 0 && int(m_parziale.size()) >= m_attesi) {
            frame = m_parziale;
            m_parziale.clear();
            m_attesi = 0;
            return true;
        }
        return false;
    }
    QByteArray frame;

private:
    QByteArray m_parziale;
    int m_attesi = 0;
};

// A programmer whose answers come from a function of the frame. Every frame
// is answered with floor(t/8)+1 reports of the bytes returned, zero padded.
class DispositivoCopione : public DispositivoHid
{
public:
    struct Registro {
        QList<QByteArray> frame;
        int aperture = 0;
        int canaliAperti = 0;
        int reportScritti = 0;
        int reportLetti = 0;
    };

    std::function<QByteArray(const QByteArray &frame)> risposta = [](const QByteArray &) {
        return QByteArray();
    };
    bool presente = true;
    bool scritturaFallisce = false;
    int letturaEsito = 8; // 0: time-out, -1: error
    // Frames for which the programmer sends nothing back (the read times out).
    std::function<bool(const QByteArray &frame)> muto = [](const QByteArray &) { return false; };

    std::shared_ptr<Registro> registro = std::make_shared<Registro>();

    std::unique_ptr<CanaleHid> apri(std::uint16_t vendorId, std::uint16_t productId) override
    {
        ++registro->aperture;
        if (!presente || vendorId != VENDOR_ID || productId != PRODUCT_ID)
            return nullptr;
        return std::make_unique<Canale>(*this);
    }

private:
    class Canale : public CanaleHid
    {
    public:
        explicit Canale(DispositivoCopione &d) : m_d(d), m_r(d.registro) { ++m_r->canaliAperti; }
        ~Canale() override { --m_r->canaliAperti; }
        bool scrivi(const ReportUscita &report) override
        {
            if (m_d.scritturaFallisce)
                return false;
            ++m_r->reportScritti;
            if (m_ria.aggiungi(report)) {
                m_r->frame.append(m_ria.frame);
                QByteArray risposta = m_d.risposta(m_ria.frame);
                const int t = quint8(m_ria.frame.back());
                risposta = risposta.left((t / 8 + 1) * 8);
                risposta.append(QByteArray((t / 8 + 1) * 8 - risposta.size(), '\0'));
                m_coda = m_d.muto(m_ria.frame) ? QByteArray() : risposta;
            }
            return true;
        }
        int leggi(ReportIngresso &report, int) override
        {
            if (m_d.letturaEsito != 8)
                return m_d.letturaEsito;
            if (m_coda.size() < 8)
                return 0;
            ++m_r->reportLetti;
            for (int k = 0; k < 8; ++k)
                report[std::size_t(k)] = quint8(m_coda[k]);
            m_coda.remove(0, 8);
            return 8;
        }

    private:
        DispositivoCopione &m_d;
        std::shared_ptr<Registro> m_r;
        Riassemblatore m_ria;
        QByteArray m_coda;
    };
};

// Answer of a scripted programmer to an announcement: its echo.
inline QByteArray ecoAnnuncio(const QByteArray &frame)
{
    return QByteArray(1, frame[4]);
}
inline bool eAnnuncio(const QByteArray &frame)
{
    return frame.size() == 6 && quint8(frame[3]) == 1 && quint8(frame[4]) != 0xA5 && quint8(frame[4]) != 100;
}

// Records every frame and the answer bytes that came back, over any device.
class DispositivoRegistrato : public DispositivoHid
{
public:
    struct Scambio {
        QByteArray frame;
        QByteArray risposta;
    };
    explicit DispositivoRegistrato(DispositivoHid &interno) : m_interno(interno) {}

    std::unique_ptr<CanaleHid> apri(std::uint16_t v, std::uint16_t p) override
    {
        std::unique_ptr<CanaleHid> c = m_interno.apri(v, p);
        if (!c)
            return nullptr;
        return std::make_unique<Canale>(std::move(c), m_scambi);
    }
    const QList<Scambio> &scambi() const { return *m_scambi; }
    // The command frames (not announcements, sync or end frames) whose code is c.
    QList<QByteArray> comandi(quint8 c) const
    {
        QList<QByteArray> r;
        for (const Scambio &s : *m_scambi)
            if (s.frame.size() > 6 && quint8(s.frame[4]) == c)
                r.append(s.frame);
        return r;
    }

private:
    class Canale : public CanaleHid
    {
    public:
        Canale(std::unique_ptr<CanaleHid> c, std::shared_ptr<QList<Scambio>> s)
            : m_c(std::move(c)), m_s(std::move(s))
        {
        }
        bool scrivi(const ReportUscita &report) override
        {
            const bool ok = m_c->scrivi(report);
            if (ok && m_ria.aggiungi(report))
                m_s->append({m_ria.frame, {}});
            return ok;
        }
        int leggi(ReportIngresso &report, int ms) override
        {
            const int n = m_c->leggi(report, ms);
            if (n == 8 && !m_s->isEmpty())
                m_s->back().risposta.append(reinterpret_cast<const char *>(report.data()), 8);
            return n;
        }

    private:
        std::unique_ptr<CanaleHid> m_c;
        std::shared_ptr<QList<Scambio>> m_s;
        Riassemblatore m_ria;
    };
    DispositivoHid &m_interno;
    std::shared_ptr<QList<Scambio>> m_scambi = std::make_shared<QList<Scambio>>();
};

// Adds up how long the client asked to wait in reads that found nothing: the
// host time a real programmer would have cost, without waiting for it. Also
// counts the frames the client finished writing.
class DispositivoAttese : public DispositivoHid
{
public:
    struct Conti {
        qint64 attesaMs = 0;
        int reportScritti = 0;
    };
    explicit DispositivoAttese(DispositivoHid &interno) : m_interno(interno) {}

    std::unique_ptr<CanaleHid> apri(std::uint16_t v, std::uint16_t p) override
    {
        std::unique_ptr<CanaleHid> c = m_interno.apri(v, p);
        if (!c)
            return nullptr;
        return std::make_unique<Canale>(std::move(c), m_conti);
    }
    const Conti &conti() const { return *m_conti; }

private:
    class Canale : public CanaleHid
    {
    public:
        Canale(std::unique_ptr<CanaleHid> c, std::shared_ptr<Conti> conti)
            : m_c(std::move(c)), m_conti(std::move(conti))
        {
        }
        bool scrivi(const ReportUscita &report) override
        {
            const bool ok = m_c->scrivi(report);
            if (ok)
                ++m_conti->reportScritti;
            return ok;
        }
        int leggi(ReportIngresso &report, int ms) override
        {
            const int n = m_c->leggi(report, ms);
            if (n == 0)
                m_conti->attesaMs += ms;
            return n;
        }

    private:
        std::unique_ptr<CanaleHid> m_c;
        std::shared_ptr<Conti> m_conti;
    };
    DispositivoHid &m_interno;
    std::shared_ptr<Conti> m_conti = std::make_shared<Conti>();
};

} // namespace vardo::prova
