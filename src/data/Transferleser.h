#pragma once
#include <QString>

class Sicherungsdatei;

// The transfer file read line by line: the current line's key and value, and the tests for the
// marker lines that frame projects, tables and rows.
class Transferleser {
public:
    void SetzeStream(Sicherungsdatei* stream) { m_stream = stream; }
    Sicherungsdatei* stream() const { return m_stream; }

    // Reads the next logical line: a TransferErgebnis (Lesefehler: the file could not be read;
    // Benutzerabbruch after Abbrechen, the current line kept).
    long Lies();
    void Abbrechen() { m_loadAbbruch = true; }

    const QString& schlüssel() const { return m_schlüssel; }
    const QString& wert() const { return m_wert; }
    // The current line was longer than the stream keeps.
    bool gekürzt() const { return m_zeileGekürzt; }

    bool IsBeginnProjekt() const;
    bool IsEndeProjekt() const;
    bool IsBeginnTabelle() const;
    bool IsEndeTabelle() const;
    bool IsBeginnZeile() const;
    bool IsEndeZeile() const;
    bool istMarkenzeile() const;

private:
    bool istMarke(const QString& schlüssel, const QString& wert) const;

    Sicherungsdatei* m_stream = nullptr;
    QString m_schlüssel;
    QString m_wert;
    bool m_zeileGekürzt = false;
    bool m_loadAbbruch = false;
};
