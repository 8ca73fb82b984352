#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// The internal general entities of a document type, read once per document, and what resolving
// references to them costs. Names and values stay in the document type's text (UTF-8), which
// must outlive the table.
class XmlEntitaeten {
public:
    // The work of resolving references: entities resolved, and characters produced at every level.
    struct Aufwand {
        int64_t auflösungen = 0;
        int64_t zeichen = 0;
        // Adds up, holding at a ceiling far above every limit instead of overflowing.
        Aufwand& operator+=(const Aufwand& a);
    };

    XmlEntitaeten() = default;
    // The declarations of the internal subset of a document type as the parser keeps it (the text
    // after "<!DOCTYPE"). Only real declarations count: comments, processing instructions,
    // parameter entities and quoted texts are passed over. The first declaration of a name
    // counts; external entities are not read.
    explicit XmlEntitaeten(std::string_view doctype);
    // The value as declared (UTF-8), or nothing.
    std::optional<std::string_view> Wert(std::string_view name) const;
    // The work of resolving every reference of a text as the file wrote it (UTF-8). Counting
    // stops early once more than höchstens resolutions are certain; the result then exceeds it.
    // What was counted is kept for the next texts of the document.
    Aufwand Kosten(std::string_view roh, int64_t höchstens) const;
    // Resolves the references of a text as the file wrote it: character references, the five
    // predefined entities and the internal entities; an unknown reference stays as it stands.
    // vorrat bounds the work (resolutions and characters) and is reduced by what was done.
    QString Aufgelöst(QStringView roh, qsizetype& vorrat) const;

    // The quoted texts of the declarations in which references count (entity values, attribute
    // defaults), every declaration's, in the document type's text.
    const std::vector<std::string_view>& Literale() const { return m_literale; }

    // The document type declaration at the start of a text, from "<!DOCTYPE" up to its closing
    // ">" (not included), read as the table reads it; empty when there is none.
    static std::string_view Deklaration(std::string_view text);

    // Characters read on this thread so far: of document type declarations, and of entity values
    // to count what resolving references costs.
    struct Gelesen {
        int64_t deklarationen = 0;
        int64_t werte = 0;
    };
    static Gelesen BisherGelesen();

private:
    Aufwand kosten(uint32_t entität, int tiefe) const;
    QString aufgelöst(QStringView roh, int tiefe, qsizetype& vorrat) const;
    int finde(std::string_view name) const;

    // Name and value of each declaration as places in the document type's text.
    struct Eintrag {
        uint32_t name, nameLänge, wert, wertLänge;
    };
    std::string_view m_text;
    std::vector<Eintrag> m_einträge;
    std::vector<std::string_view> m_literale;
    std::vector<uint32_t> m_tabelle;  // open addressing: entry index + 1, 0 free
    // What each entity costs at each depth, once counted; only entities that were reached.
    struct Gemerkt {
        Aufwand a;
        int64_t länge = 0;
    };
    mutable std::unordered_map<uint64_t, Gemerkt> m_gemerkt;
};
