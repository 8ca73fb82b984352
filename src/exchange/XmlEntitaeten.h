#pragma once
#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The internal entities of a document type, read once per document as an XML 1.0 reader reads
// them: an entity value's character references are replaced when it is declared, and its
// replacement text is read again wherever the entity is referenced, at every depth. What a
// reference produces is checked once per entity.
class XmlEntitaeten {
public:
    // The work of resolving references: entities resolved, and characters produced at every level.
    struct Aufwand {
        int64_t auflösungen = 0;
        int64_t zeichen = 0;
        // Adds up, holding at a ceiling far above every limit instead of overflowing.
        Aufwand& operator+=(const Aufwand& a);
    };

    // Why a reference, or a declaration, makes no XML an XML 1.0 reader accepts.
    enum class Fehlerart {
        Keiner,
        VerbotenesZeichen,   // a character reference to a character XML does not allow (zeichen)
        KeinZeichen,         // a character reference that names no character (text: the reference)
        KeinVerweis,         // an "&" that begins no reference (text: what follows it)
        NichtDeklariert,     // an entity that is not declared (text: its name)
        Rekursiv,            // an entity whose replacement text reaches itself (text: its name)
        Markup,              // an entity whose replacement text holds "<" (text: its name)
        Parameterverweis,    // a parameter entity referenced inside a declaration
        ZuTief,              // entities nested deeper than MaxTiefe
        Extern,              // an external entity where XML forbids it (text: its name)
    };
    struct Fehler {
        Fehlerart art = Fehlerart::Keiner;
        const char* stelle = nullptr;  // in the text checked or in the document type's text
        char32_t zeichen = 0;
        std::string text;
        explicit operator bool() const { return art != Fehlerart::Keiner; }
    };

    // Entities nest at most this deep.
    static constexpr int MaxTiefe = 16;

    XmlEntitaeten() = default;
    // The declarations of the internal subset of a document type as the parser keeps it (the text
    // after "<!DOCTYPE"), parameter entities between declarations expanded. Only real declarations
    // count: comments, processing instructions and quoted texts are passed over. The first
    // declaration of a name counts; external entities are not read.
    explicit XmlEntitaeten(std::string_view doctype);
    // What makes the declarations no XML: a character reference in an entity value or an
    // attribute default, a parameter entity inside a declaration.
    const Fehler& Deklarationsfehler() const { return m_fehler; }
    // The replacement text (UTF-8) of an internal general entity, or nothing.
    std::optional<std::string_view> Wert(std::string_view name) const;
    // Checks every reference of a text as the file wrote it (UTF-8), an attribute value's or a
    // text's, and adds the work of resolving them. Counting stops at the first fault. Markup
    // produced by an entity is a fault: in an attribute value XML forbids it, in a text the
    // program would not read it as the host does. An external entity is a fault in an attribute
    // value, an unparsed one everywhere.
    Fehler Prüfe(std::string_view roh, Aufwand& aufwand, bool attribut = false) const;
    // Resolves the references of a text as the file wrote it: character references, the five
    // predefined entities and the internal entities; an unknown or external reference stays as
    // it stands. vorrat bounds the work (resolutions and characters) and is reduced by what was
    // done.
    QString Aufgelöst(QStringView roh, qsizetype& vorrat) const;

    // The document type declaration at the start of a text, from "<!DOCTYPE" up to its closing
    // ">" (not included), read as the table reads it; empty when there is none.
    static std::string_view Deklaration(std::string_view text);

    // Characters read on this thread so far: of document type declarations, and of replacement
    // texts to check what resolving references produces.
    struct Gelesen {
        int64_t deklarationen = 0;
        int64_t werte = 0;
    };
    static Gelesen BisherGelesen();

private:
    struct Entität {
        std::string name;
        std::string ersatz;           // replacement text
        const char* stelle = nullptr;  // of the declaration in the document type's text
        bool extern_ = false;
        bool ungeparst = false;  // NDATA
        bool parameter = false;
        size_t ordnung = 0;  // general entities declared before it
    };
    // What resolving one entity produces, once checked.
    struct Befund {
        enum { Offen, InArbeit, Fertig } stand = Offen;
        Fehler fehler;
        bool markup = false;
        std::string extern_;  // the first external entity it reaches
        int tiefe = 0;
        Aufwand aufwand;
    };
    void lies(std::string_view text, const char* ursprung, int tiefe);
    void deklariere(std::string_view name, std::string_view wert, bool intern, bool parameter, const char* stelle,
                    bool ungeparst = false);
    // Replacement text of a literal: character references replaced; false with m_fehler set.
    bool ersatztext(std::string_view literal, const char* ursprung, std::string& ersatz);
    const Befund& befund(size_t i, int tiefe) const;
    // Checks the references of a text; nur: only entities declared before this index count.
    Fehler prüfe(std::string_view text, int tiefe, size_t nur, Aufwand& aufwand, bool& markup,
                 int& maxTiefe, bool attribut, std::string& extern_) const;
    int finde(std::string_view name, bool parameter = false) const;
    QString aufgelöst(QStringView roh, int tiefe, qsizetype& vorrat) const;

    std::deque<Entität> m_entitäten;  // stays in place: texts point into replacement texts
    std::unordered_map<std::string, size_t> m_allgemein;
    std::unordered_map<std::string, size_t> m_parameter;
    mutable std::vector<Befund> m_befunde;
    // Attribute defaults: the literal, the general entities declared before it, where it stands.
    struct Vorgabe {
        std::string_view wert;
        size_t entitäten;
        const char* ursprung;
    };
    std::vector<Vorgabe> m_vorgaben;
    size_t m_allgemeinAnzahl = 0;
    std::vector<size_t> m_inArbeit;  // parameter entities being read
    Fehler m_fehler;
    bool m_abgebrochen = false;  // an unread parameter entity: later declarations are not read
};
