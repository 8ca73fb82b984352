#include "data/Transferleser.h"

#include "data/Ereignisschleife.h"
#include "data/Sicherungsdatei.h"
#include "data/TransferErgebnis.h"

using Ereignisschleife::yield;

long Transferleser::Lies()
{
    if (!m_stream || m_stream->AtEndOfStream()) {
        m_schlüssel.clear();
        m_wert.clear();
        return TransferErgebnis::Dateiende;
    }
    QString zeile;
    m_zeileGekürzt = false;
    if (!m_stream->LiesLogischeZeile(zeile, &m_zeileGekürzt))
        return TransferErgebnis::Lesefehler;
    yield();
    if (m_loadAbbruch)
        return TransferErgebnis::Benutzerabbruch;
    // A line without a TAB (the last one of a cut file) is all key, so that no line keeps the
    // key of the one before.
    const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
    if (tab >= 0) {
        m_schlüssel = zeile.left(tab);
        const qsizetype n = zeile.size() - tab - 2;
        m_wert = n >= 1 ? zeile.mid(tab + 1, n) : QString();
    } else {
        m_schlüssel = zeile;
        m_wert.clear();
    }
    return m_stream->AtEndOfStream() ? TransferErgebnis::Dateiende : TransferErgebnis::Fertig;
}

bool Transferleser::istMarke(const QString& schlüssel, const QString& wert) const
{
    return m_schlüssel == schlüssel && m_wert == wert;
}

bool Transferleser::IsBeginnProjekt() const { return istMarke(Marke::Begin, Marke::Projekt); }
bool Transferleser::IsEndeProjekt() const { return istMarke(Marke::Ende, Marke::Projekt); }
bool Transferleser::IsBeginnTabelle() const { return istMarke(Marke::Begin, Marke::Tabelle); }
bool Transferleser::IsEndeTabelle() const { return istMarke(Marke::Ende, Marke::Tabelle); }
bool Transferleser::IsBeginnZeile() const { return istMarke(Marke::Begin, Marke::Zeile); }
bool Transferleser::IsEndeZeile() const { return istMarke(Marke::Ende, Marke::Zeile); }

// Field names never begin with "$"; such a key is a marker, also a misspelt one.
bool Transferleser::istMarkenzeile() const
{
    return m_schlüssel.startsWith(QLatin1Char('$'));
}
