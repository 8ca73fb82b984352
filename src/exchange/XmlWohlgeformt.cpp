#include "exchange/XmlWohlgeformt.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace XmlWohlgeformt {

namespace {

constexpr int TextNrAttributZweimal = 3975;
constexpr int TextNrCdataEnde = 3976;
constexpr int TextNrDeklarationNichtAmAnfang = 3977;
constexpr int TextNrVersion = 3978;
constexpr int TextNrStandaloneNachEncoding = 3979;
constexpr int TextNrStandaloneWert = 3980;
constexpr int TextNrDeklarationsangabe = 3981;
constexpr int TextNrEndTag = 3982;
constexpr int TextNrNachDerWurzel = 3983;
constexpr int TextNrKeinWurzelanfang = 3984;
constexpr int TextNrVorzeitigesEnde = 3985;
constexpr int TextNrEntitaet = 3986;
constexpr int TextNrZeichenbezug = 3987;
constexpr int TextNrZeichen = 3988;
constexpr int TextNrName = 3989;
constexpr int TextNrAnweisungsname = 3990;
constexpr int TextNrOeffentlicherBezeichner = 3991;
constexpr int TextNrStelle = 3992;

// The piece of the buffer the reader is given at a time.
constexpr qsizetype Stueck = qsizetype(1) << 20;

// The reader's messages as Qt writes them (untranslated), and ours for them; %1 is taken over.
struct Meldung {
    const char* qt;
    int text;
};
constexpr Meldung Meldungen[] = {
    {"Attribute '%1' redefined.", TextNrAttributZweimal},
    {"Sequence ']]>' not allowed in content.", TextNrCdataEnde},
    {"XML declaration not at start of document.", TextNrDeklarationNichtAmAnfang},
    {"Unsupported XML version.", TextNrVersion},
    {"The standalone pseudo attribute must appear after the encoding.", TextNrStandaloneNachEncoding},
    {"Standalone accepts only yes or no.", TextNrStandaloneWert},
    {"Invalid XML version string.", TextNrDeklarationsangabe},
    {"%1 is an invalid encoding name.", TextNrDeklarationsangabe},
    {"Invalid attribute in XML declaration.", TextNrDeklarationsangabe},
    {"Invalid attribute in XML declaration: %1 = %2", TextNrDeklarationsangabe},
    {"Opening and ending tag mismatch.", TextNrEndTag},
    {"Extra content at end of document.", TextNrNachDerWurzel},
    {"Start tag expected.", TextNrKeinWurzelanfang},
    {"Entity '%1' not declared.", TextNrEntitaet},
    {"Invalid character reference.", TextNrZeichenbezug},
    {"Invalid XML character.", TextNrZeichen},
    {"Invalid XML name.", TextNrName},
    {"%1 is an invalid processing instruction name.", TextNrAnweisungsname},
    {"Invalid processing instruction name.", TextNrAnweisungsname},
    {"%1 is an invalid PUBLIC identifier.", TextNrOeffentlicherBezeichner},
    {"Unexpected character '%1' in public id literal.", TextNrOeffentlicherBezeichner},
};

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// Bytes of a text in UTF-8.
qsizetype Utf8Bytes(QStringView s)
{
    qsizetype n = 0;
    for (const QChar c : s)
        n += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 || c.isSurrogate() ? 2 : 3;
    return n;
}

bool NameZuLang(QStringView s)
{
    return s.size() > MaxNamenzeichen;
}

bool BezeichnerZuLang(QStringView s)
{
    return s.size() * 3 > MaxBezeichnerbytes && Utf8Bytes(s) > MaxBezeichnerbytes;
}

// The bytes the reader is given: the buffer, with those of one stretch read as blanks (line ends
// kept, so that lines and offsets stay).
struct Eingabe {
    const QByteArray& t;
    qsizetype leerVon;
    qsizetype leerBis;
    char at(qsizetype i) const
    {
        const char c = t.at(i);
        return i >= leerVon && i < leerBis && c != '\r' && c != '\n' ? ' ' : c;
    }
    QByteArray Stueck(qsizetype von, qsizetype bis) const
    {
        if (bis <= leerVon || von >= leerBis)
            return QByteArray::fromRawData(t.constData() + von, bis - von);
        QByteArray s = t.mid(von, bis - von);
        for (qsizetype i = von; i < bis; ++i)
            s[i - von] = at(i);
        return s;
    }
};

// A piece may end where the reader cannot take the end of the data for the end of the document
// or of a "]]>" split in two: not after ">", "]" or white space, and not inside a character.
bool Stueckende(const Eingabe& e, qsizetype ende)
{
    const char l = e.at(ende - 1);
    return l != '>' && l != ']' && l != ' ' && l != '\t' && l != '\r' && l != '\n'
           && (static_cast<unsigned char>(e.at(ende)) & 0xC0) != 0x80;
}

// The byte offset of a place the reader gives in UTF-16 units.
qsizetype Byteoffset(const Eingabe& e, qint64 einheiten)
{
    const qsizetype n = e.t.size();
    qsizetype i = 0;
    for (qint64 u = 0; i < n && u < einheiten; ++i) {
        const auto b = static_cast<unsigned char>(e.at(i));
        u += (b & 0xC0) == 0x80 ? 0 : b >= 0xF0 ? 2 : 1;
    }
    while (i < n && (static_cast<unsigned char>(e.at(i)) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Our reason for the reader's message, at the place where it stopped.
QString Grund(const QXmlStreamReader& r, const Eingabe& e)
{
    if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return Text(TextNrVorzeitigesEnde);
    const QString meldung = r.errorString();
    for (const Meldung& m : Meldungen) {
        QString muster = QRegularExpression::escape(QCoreApplication::translate("QXmlStream", m.qt));
        muster.replace(QStringLiteral("\\%1"), QStringLiteral("(.*)")).replace(QStringLiteral("\\%2"), QStringLiteral("(.*)"));
        const QRegularExpressionMatch treffer =
            QRegularExpression(QRegularExpression::anchoredPattern(muster), QRegularExpression::DotMatchesEverythingOption)
                .match(meldung);
        if (treffer.hasMatch())
            return Text(m.text, {treffer.captured(1).left(40)});
    }
    // "Expected ..., but got ..." and "Unexpected ...": the place tells more than the tokens.
    return AnDerStelle(e.t, Byteoffset(e, r.characterOffset()));
}

}  // namespace

QString AnDerStelle(const QByteArray& utf8, qsizetype stelle)
{
    // The line up to the place, at most 32 characters of it, from the first markup among them.
    stelle = std::clamp<qsizetype>(stelle, 0, utf8.size());
    qsizetype anfang = std::max<qsizetype>(0, stelle - 128);
    for (qsizetype i = stelle - 1; i >= anfang; --i) {
        if (utf8.at(i) == '\n' || utf8.at(i) == '\r') {
            anfang = i + 1;
            break;
        }
    }
    // (A buffer the parser has read holds a NUL where it ended a name or value.)
    QString vorher = QString::fromUtf8(utf8.constData() + anfang, stelle - anfang).replace(QChar(0), u' ').right(32);
    if (const qsizetype markup = vorher.indexOf(u'<'); markup > 0)
        vorher = vorher.mid(markup);
    return Text(TextNrStelle, {vorher});
}

Befund Pruefe(const QByteArray& utf8, qsizetype leerVon, qsizetype leerBis)
{
    const Eingabe eingabe{utf8, leerVon, leerBis};
    // A reader made from a text decodes what it is given as UTF-8, whatever the XML declaration
    // names: the buffer was decoded from the file's encoding before.
    QXmlStreamReader r{QString()};
    r.setNamespaceProcessing(false);
    qsizetype gegeben = 0;
    const auto weiter = [&] {
        qsizetype ende = std::min(gegeben + Stueck, utf8.size());
        while (ende < utf8.size() && !Stueckende(eingabe, ende))
            ++ende;
        r.addData(eingabe.Stueck(gegeben, ende));
        gegeben = ende;
    };
    weiter();
    const auto befund = [&](QString grund, bool zuLang = false) {
        return Befund{static_cast<int32_t>(std::clamp<qint64>(r.lineNumber(), 1, INT32_MAX)), std::move(grund), zuLang};
    };
    for (;;) {
        const QXmlStreamReader::TokenType art = r.readNext();
        if (r.hasError()) {
            if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError && gegeben < utf8.size()) {
                weiter();
                continue;
            }
            return befund(Grund(r, eingabe));
        }
        switch (art) {
        case QXmlStreamReader::StartElement:
            if (NameZuLang(r.qualifiedName()))
                return befund({}, true);
            for (const QXmlStreamAttribute& a : r.attributes())
                if (NameZuLang(a.qualifiedName()))
                    return befund({}, true);
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (NameZuLang(r.processingInstructionTarget()))
                return befund({}, true);
            break;
        case QXmlStreamReader::DTD:
            if (NameZuLang(r.dtdName()) || BezeichnerZuLang(r.dtdPublicId()) || BezeichnerZuLang(r.dtdSystemId()))
                return befund({}, true);
            break;
        case QXmlStreamReader::EndDocument:
            // The pieces end where the reader cannot take that for the end: more is content after
            // the root element.
            return gegeben < utf8.size() ? befund(Text(TextNrNachDerWurzel)) : Befund{};
        default:
            break;
        }
    }
}

}  // namespace XmlWohlgeformt
