#include "data/Walinhalt.h"

#include "base/Dateileser.h"
#include "base/Vorhandensein.h"

#include <cstring>

namespace {

constexpr qint64 Walkopf = 32;
constexpr qint64 Rahmenkopf = 24;
// The magic number of a WAL file; its lowest bit tells the byte order of the checksum's words.
constexpr quint32 Walkennung = 0x377f0682;
// The one version SQLite reads; with any other it does not open the database at all.
constexpr quint32 Walversion = 3007000;

quint32 walwort(const uchar* p, bool großEndian)
{
    return großEndian ? quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]
                      : quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}

// SQLite's running checksum of a WAL file over bytes (a multiple of 8 of them).
void walsumme(const uchar* p, qint64 bytes, bool großEndian, quint32 (&s)[2])
{
    for (qint64 i = 0; i + 8 <= bytes; i += 8) {
        s[0] += walwort(p + i, großEndian) + s[1];
        s[1] += walwort(p + i + 4, großEndian) + s[0];
    }
}

}  // namespace

Walinhalt::Walinhalt(const QString& datenbank, qint64 höchstens) : m_pfad(datenbank + QStringLiteral("-wal"))
{
    lesen(höchstens);
}

Walinhalt::~Walinhalt() = default;

void Walinhalt::lesen(qint64 höchstens)
{
    if (!LiegtDa(m_pfad))
        return;
    m_datei = std::make_unique<QFile>();
    if (ÖffneFremdeDatei(m_pfad, *m_datei, &m_grund) != Fremdlesen::Gelesen) {
        m_stand = Stand::Unlesbar;
        return;
    }
    const auto unlesbar = [this] {
        m_stand = Stand::Unlesbar;
        m_grund = m_datei->errorString();
        m_rahmen.clear();
    };
    m_stand = Stand::OhneÄnderung;
    const qint64 größe = m_datei->size();
    const QByteArray kopf = m_datei->read(Walkopf);
    if (m_datei->error() != QFileDevice::NoError)
        return unlesbar();
    if (kopf.size() < Walkopf)
        return;
    const auto* k = reinterpret_cast<const uchar*>(kopf.constData());
    const quint32 kennung = walwort(k, true);
    const quint32 seitengröße = walwort(k + 8, true);
    if ((kennung & ~1u) != Walkennung || seitengröße < 512 || seitengröße > 65536 || (seitengröße & (seitengröße - 1)))
        return;
    const bool großEndian = kennung & 1;
    quint32 summe[2] = {0, 0};
    walsumme(k, Walkopf - 8, großEndian, summe);
    if (summe[0] != walwort(k + 24, true) || summe[1] != walwort(k + 28, true) || walwort(k + 4, true) != Walversion)
        return;
    // Frame after frame while each fits; those of a transaction count once a frame ends it.
    const qint64 rahmen = Rahmenkopf + seitengröße;
    QHash<quint32, qint64> offen;
    QByteArray puffer;
    for (qint64 ab = Walkopf; ab + rahmen <= größe; ab += rahmen) {
        puffer = m_datei->read(rahmen);
        if (m_datei->error() != QFileDevice::NoError)
            return unlesbar();
        if (puffer.size() != rahmen)
            break;
        const auto* r = reinterpret_cast<const uchar*>(puffer.constData());
        const quint32 seite = walwort(r, true);
        if (seite == 0 || std::memcmp(r + 8, k + 16, 8) != 0)
            break;
        walsumme(r, 8, großEndian, summe);
        walsumme(r + Rahmenkopf, seitengröße, großEndian, summe);
        if (summe[0] != walwort(r + 16, true) || summe[1] != walwort(r + 20, true))
            break;
        // A valid frame beyond the bound: the file holds more than may be read.
        if (höchstens > 0 && ab + rahmen > höchstens) {
            m_überGrenze = true;
            break;
        }
        offen.insert(seite, ab + Rahmenkopf);
        if (const quint32 seiten = walwort(r + 4, true)) {
            for (auto it = offen.cbegin(); it != offen.cend(); ++it)
                m_rahmen.insert(it.key(), it.value());
            offen.clear();
            m_seitenzahl = seiten;
            m_bytes = ab + rahmen;
            m_seitengröße = seitengröße;
            m_stand = Stand::MitÄnderungen;
        }
    }
}

bool Walinhalt::seite(quint32 nr, QByteArray& seite) const
{
    seite.clear();
    const auto it = m_rahmen.constFind(nr);
    if (it == m_rahmen.cend())
        return false;
    if (m_datei->seek(*it))
        seite = m_datei->read(m_seitengröße);
    if (seite.size() != qsizetype(m_seitengröße))
        seite.clear();
    return true;
}
