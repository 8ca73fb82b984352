#include "base/Arbeitsdatei.h"

#include <QDir>
#include <QRandomGenerator>

#include "base/Dateiidentitaet.h"
#include "base/Dateischreiber.h"
#include "base/Datenpfade.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

Arbeitsdatei::Arbeitsdatei(QString art) : m_art(std::move(art)) {}

Arbeitsdatei::~Arbeitsdatei()
{
    if (!m_schreiber)
        return;
    // The name goes only while it still names the file written.
    if (const std::unique_ptr<QFile> datei = m_fertig ? m_schreiber->zumLesen() : nullptr) {
        const QByteArray name = QFile::encodeName(m_pfad);
        const Dateiidentitaet geschrieben = Dateiidentitaet::VonDeskriptor(datei->handle());
        if (geschrieben.gültig() && geschrieben == Dateiidentitaet::VonPfad(name, false))
            ::unlink(name.constData());
    }
    m_schreiber.reset();
}

bool Arbeitsdatei::öffnen()
{
    m_schreiber.reset();
    m_fertig = false;
    QByteArray kennung;
    if (!Arbeitsordner(m_ordner, m_fehler, &kennung))
        return false;
    // A new name each time: a run beside another instance has its own file.
    const QString nummer = QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
    m_pfad = QDir(m_ordner).filePath(Name(m_art, kennung, nummer.toUpper()));
    return schreiberÖffnen();
}

bool Arbeitsdatei::öffnenNeben(const Arbeitsdatei& haupt, const QString& endung)
{
    m_schreiber.reset();
    m_fertig = false;
    m_fehler.clear();
    if (haupt.m_pfad.isEmpty()) {
        m_fehler = QString::fromLocal8Bit(std::strerror(EBADF));
        return false;
    }
    m_ordner = haupt.m_ordner;
    m_pfad = haupt.m_pfad + endung;
    return schreiberÖffnen();
}

bool Arbeitsdatei::schreiberÖffnen()
{
    m_schreiber = std::make_unique<Dateischreiber>(m_pfad, Schreibziel::Eigenablage);
    m_schreiber->behalteZumLesen();
    if (m_schreiber->öffnen())
        return true;
    m_fehler = fehler();
    m_schreiber.reset();
    return false;
}

QIODevice& Arbeitsdatei::gerät()
{
    return *m_schreiber;
}

QString Arbeitsdatei::Name(const QString& art, const QByteArray& kennung, const QString& nummer)
{
    return art + u'-' + QString::fromLatin1(kennung) + u'-' + nummer + QStringLiteral(".tmp");
}

bool Arbeitsdatei::IstEigene(const QString& name, const QByteArray& kennung)
{
    return !kennung.isEmpty() && name.contains(u'-' + QString::fromLatin1(kennung) + u'-');
}

bool Arbeitsdatei::abschließen()
{
    if (!m_schreiber)
        return false;
    m_fertig = m_schreiber->abschließen();
    if (!m_fertig)
        m_fehler = fehler();
    return m_fertig;
}

std::unique_ptr<QFile> Arbeitsdatei::lesen() const
{
    return m_fertig && m_schreiber ? m_schreiber->zumLesen() : nullptr;
}

QString Arbeitsdatei::ort() const
{
    return m_schreiber && !m_fertig ? m_schreiber->tempname() : m_pfad;
}

QString Arbeitsdatei::fehler() const
{
    if (!m_fehler.isEmpty() || !m_schreiber)
        return m_fehler;
    return MitAbhilfe(m_schreiber->fehler(), m_schreiber->fehlernummer());
}

bool Arbeitsdatei::lies(QByteArray& inhalt, qint64 höchstens) const
{
    inhalt.clear();
    errno = 0;
    const std::unique_ptr<QFile> datei = lesen();
    if (!datei) {
        // A complete file whose descriptor could not be had says why; else the step before failed.
        if (m_fertig)
            m_fehler = QString::fromLocal8Bit(std::strerror(errno ? errno : EBADF));
        else if (m_fehler.isEmpty())
            m_fehler = QString::fromLocal8Bit(std::strerror(EBADF));
        return false;
    }
    if (datei->size() > höchstens) {
        m_fehler = QString::fromLocal8Bit(std::strerror(EFBIG));
        return false;
    }
    // As much as the file holds, not the bound: a buffer of the bound's size would be paid for on
    // every read and kept by the result. A file grown since is read on, one byte past the bound.
    qint64 stück = std::min(datei->size(), höchstens) + 1;
    while (inhalt.size() <= höchstens && datei->error() == QFileDevice::NoError) {
        // Up to one byte past the bound, not counting past the largest bound.
        const qint64 rest = höchstens - inhalt.size();
        const QByteArray teil = datei->read(rest < stück ? rest + 1 : stück);
        if (teil.isEmpty())
            break;
        inhalt += teil;
        stück = qint64(1) << 16;
    }
    if (datei->error() != QFileDevice::NoError || inhalt.size() > höchstens) {
        m_fehler = datei->error() != QFileDevice::NoError ? datei->errorString() : QString::fromLocal8Bit(std::strerror(EFBIG));
        inhalt.clear();
        return false;
    }
    return true;
}
