/*
 * Parses a GAEB DA 1990 tender file record by record and notes format breaks in fehler. The
 * constructor splits the file at line feeds and checks that each line is 80 bytes plus a carriage
 * return and numbered in order. It keeps each line in saetze and hands it to lies, which
 * dispatches on the record kind and fills the header fields, notes and positions. ordnung keeps
 * the file order of positions and note blocks for folge.
 */
#include "Gaeb1990Leser.h"

#include <QHash>

#include "data/Sicherungsdatei.h"

QString textAus(const QByteArray& feld)
{
    // These bytes are looked up before the code page 1252 fallback, so they never go through it.
    static const QHash<char, QChar> umlaute{{'\x8E', u'Ä'}, {'\x99', u'Ö'}, {'\x9A', u'Ü'}, {'\x84', u'ä'},
                                            {'\x94', u'ö'}, {'\x81', u'ü'}, {'\xE1', u'ß'}, {'\xF8', u'°'},
                                            {'\xF5', u'§'}, {'\xFD', u'²'}, {'\xFC', u'³'}};
    QByteArray b = feld;
    while (b.endsWith(' '))
        b.chop(1);
    QString t;
    for (char c : b)
        t += umlaute.contains(c) ? umlaute.value(c) : Sicherungsdatei::AusCp1252(QByteArray(1, c));
    return t;
}

Ausschreibung::Ausschreibung(const QByteArray& datei)
{
    if (!datei.endsWith("\r\n"))
        fehler = QStringLiteral("no CR LF at the end");
    QList<QByteArray> zeilen = datei.split('\n');
    // In a file that ends with a line feed, the piece after the last one is empty and is dropped
    // here.
    zeilen.removeLast();
    for (const QByteArray& z : zeilen) {
        if (z.size() != 81 || !z.endsWith('\r')) {
            fehler = QStringLiteral("line %1 is %2 bytes").arg(saetze.size() + 1).arg(z.size());
            return;
        }
        Satz s{z.left(80)};
        // Record 7 must carry 000007 in columns 75 to 80. A mismatch is noted, but the record is
        // still kept and read.
        if (s.nummer() != saetze.size() + 1 || s.spalten(75, 80) != QByteArray::number(s.nummer()).rightJustified(6, '0'))
            fehler = QStringLiteral("record %1 numbered %2").arg(saetze.size() + 1).arg(QString::fromLatin1(s.spalten(75, 80)));
        saetze << s;
        lies(s);
    }
}

void Ausschreibung::lies(const Satz& s)
{
    const QByteArray a = s.art();
    if (a == "01") {
        bezeichnung = textAus(s.spalten(3, 42));
        datum = QString::fromLatin1(s.spalten(43, 50));
    } else if (a == "02") {
        bemerkungen << textAus(s.spalten(3, 62));
    } else if (a == "08") {
        währung = QString::fromLatin1(s.spalten(3, 8).trimmed() + "/" + s.spalten(9, 58).trimmed());
    } else if (a == "20") {
        // A note block starts here, and long texts go to it until a position record comes.
        ordnung.append({true, hinweise.size()});
        hinweise << QStringList();
        inPosition = false;
    } else if (a == "21") {
        Position p;
        p.nr = s.spalten(7, 10).toInt();
        p.bedarf = s.spalten(13, 13) == "E";
        // Columns 24 to 34 hold the quantity with three implied decimals: 00000012500 gives 12.5.
        p.menge = s.spalten(24, 34).toLongLong() / 1000.0;
        if (s.spalten(35, 38) != "Stck")
            fehler = QStringLiteral("unit");
        ordnung.append({false, positionen.size()});
        positionen << p;
        inPosition = true;
    } else if (a == "25" && inPosition) {
        // A short text record outside a position is ignored.
        positionen.last().kurztexte << textAus(s.spalten(3, 72));
    } else if (a == "26") {
        if (s.spalten(3, 5) != "   ")
            fehler = QStringLiteral("long text indent");
        if (inPosition)
            positionen.last().langtexte << textAus(s.spalten(6, 60));
        else if (!hinweise.isEmpty())
            hinweise.last() << textAus(s.spalten(6, 60));
        else
            fehler = QStringLiteral("long text outside a block");
    } else if (a == "99") {
        // The count from the end record is stored as read; nothing here compares it with saetze.
        endeAnzahl = s.spalten(70, 74).toInt();
    }
}

QList<QByteArray> Ausschreibung::arten() const
{
    QList<QByteArray> r;
    for (const Satz& s : saetze)
        r << s.art();
    return r;
}

QStringList Ausschreibung::folge() const
{
    QStringList r;
    for (const auto& [hinweis, i] : ordnung) {
        if (hinweis)
            r << QStringLiteral("hinweis ") + hinweise.at(i).join(u' ');
        else
            r << QStringLiteral("pos %1 %2").arg(positionen.at(i).menge).arg(positionen.at(i).kurztexte.value(0));
    }
    return r;
}
