#include "exchange/XmlWohlgeformt.h"

#include "base/AllgFunktionen.h"
#include "base/Programmzustand.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace XmlWohlgeformt {

namespace {

QString Text(int id, const QList<VbVariant>& werte = {})
{
    return FormatText(LadeText(zustand().Sprachoffset + id), werte);
}

// The reader's messages as Qt writes them (untranslated), and ours for them; %1 is taken over.
struct Meldung {
    const char* qt;
    int text;
};
constexpr Meldung Meldungen[] = {
    {"Attribute '%1' redefined.", 3975},
    {"Sequence ']]>' not allowed in content.", 3976},
    {"XML declaration not at start of document.", 3977},
    {"Unsupported XML version.", 3978},
    {"The standalone pseudo attribute must appear after the encoding.", 3979},
    {"Standalone accepts only yes or no.", 3980},
    {"Invalid XML version string.", 3981},
    {"%1 is an invalid encoding name.", 3981},
    {"Invalid attribute in XML declaration.", 3981},
    {"Invalid attribute in XML declaration: %1 = %2", 3981},
    {"Opening and ending tag mismatch.", 3982},
    {"Extra content at end of document.", 3983},
    {"Start tag expected.", 3984},
    {"Entity '%1' not declared.", 3986},
    {"Invalid character reference.", 3987},
    {"Invalid XML character.", 3988},
    {"Invalid XML name.", 3989},
    {"%1 is an invalid processing instruction name.", 3990},
    {"Invalid processing instruction name.", 3990},
    {"%1 is an invalid PUBLIC identifier.", 3991},
    {"Unexpected character '%1' in public id literal.", 3991},
};

// What a reader's message says in our words; the text before the place where it stopped when it
// names only tokens ("Expected ..., but got ...").
QString Grund(const QXmlStreamReader& r, const QString& text)
{
    if (r.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return Text(3985);
    // A character XML does not allow where the reader stopped, which its message may not name.
    const qsizetype stelle = std::clamp<qsizetype>(r.characterOffset(), 0, text.size());
    for (const qsizetype i : {stelle - 1, stelle}) {
        const char16_t c = i >= 0 && i < text.size() ? text.at(i).unicode() : u' ';
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return Text(3802, {QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()});
    }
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
    QString vorher = text.mid(std::max<qsizetype>(0, stelle - 32), std::min<qsizetype>(stelle, 32));
    vorher = vorher.mid(vorher.lastIndexOf(u'\n') + 1);
    if (const qsizetype markup = vorher.indexOf(u'<'); markup > 0)
        vorher = vorher.mid(markup);
    return Text(3992, {vorher});
}

// Whether a document type declaration (from "<!DOCTYPE" on) opens an internal subset: a "[" after
// its name and external identifier, outside their quoted literals.
bool MitTeilmenge(QStringView doctype)
{
    QChar literal;
    for (const QChar c : doctype) {
        if (!literal.isNull()) {
            literal = c == literal ? QChar() : literal;
        } else if (c == u'"' || c == u'\'') {
            literal = c;
        } else if (c == u'[' || c == u'>') {
            return c == u'[';
        }
    }
    return false;
}

}  // namespace

Befund Pruefe(const QString& text)
{
    QXmlStreamReader r(text);
    r.setNamespaceProcessing(false);
    int tiefe = 0;
    bool wurzel = false;
    bool doctype = false;
    qsizetype nachDoctype = 0;
    const auto zeileBei = [&](qsizetype stelle) {
        const QStringView davor = QStringView(text).left(stelle);
        return static_cast<int32_t>(davor.count(u'\n') + davor.count(u'\r') - davor.count(u"\r\n") + 1);
    };
    const auto befund = [&](const QString& grund) {
        return Befund{static_cast<int32_t>(std::clamp<qint64>(r.lineNumber(), 1, INT32_MAX)), grund};
    };
    // At the line where the document type begins.
    const auto doctypeBefund = [&](qsizetype anfang, int text, QList<VbVariant> werte = {}) {
        werte.prepend(VbVariant(zeileBei(anfang)));
        return Befund{zeileBei(anfang), Text(text, werte)};
    };
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType art = r.readNext();
        if (r.hasError()) {
            const auto stelle = static_cast<qsizetype>(r.characterOffset());
            // A fault inside a document type (the reader gives what an internal subset holds as
            // tokens of their own): in its internal subset, which is refused whatever it holds,
            // else in its name or external identifier.
            if (const qsizetype anfang = text.lastIndexOf(u"<!DOCTYPE", stelle); !wurzel && anfang >= nachDoctype) {
                if (MitTeilmenge(QStringView(text).mid(anfang)))
                    return doctypeBefund(anfang, 3971);
                // The reader here takes an "&" in a system literal for a reference.
                if (QStringView(text).mid(anfang, stelle - anfang).contains(u'&'))
                    return doctypeBefund(anfang, 3970);
                if (!doctype)
                    return doctypeBefund(anfang, 3974, {Grund(r, text)});
            }
            return befund(Text(3973, {VbVariant(static_cast<int32_t>(r.lineNumber())), Grund(r, text)}));
        }
        if (art == QXmlStreamReader::StartElement) {
            wurzel = true;
            if (++tiefe > MaxTiefe)
                return befund(Text(3994, {VbVariant(static_cast<int32_t>(r.lineNumber())), VbVariant(MaxTiefe)}));
        } else if (art == QXmlStreamReader::EndElement) {
            --tiefe;
        } else if (art == QXmlStreamReader::DTD) {
            const qsizetype anfang = std::max<qsizetype>(0, text.lastIndexOf(u"<!DOCTYPE", r.characterOffset() - 1));
            nachDoctype = static_cast<qsizetype>(r.characterOffset());
            // The reader here takes a second one, and one in or after the root element.
            if (doctype || wurzel)
                return doctypeBefund(anfang, 3969);
            doctype = true;
            // An internal subset, even one that declares nothing, is refused.
            if (MitTeilmenge(r.text()))
                return doctypeBefund(anfang, 3971);
            if (r.dtdSystemId().toUtf8().size() > MaxBezeichnerbytes || r.dtdPublicId().toUtf8().size() > MaxBezeichnerbytes)
                return doctypeBefund(anfang, 3972, {VbVariant(MaxBezeichnerbytes)});
        }
    }
    return {};
}

}  // namespace XmlWohlgeformt
