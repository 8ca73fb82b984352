#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

#include "data/conCheckBoxAdodb.h"
#include "data/conOptButtAdodb.h"
#include "data/conTextBoxAdodb.h"
#include "data/conValueAdodb.h"

// The shape of a data class's binding table: its members with their fields and the defaults of a
// new row. A class's table derives from it and adds the arrays optionen, zahlen, flags, werte and
// listen; GlobDaten::bindeTabelle registers them in that order. Rows that several classes share
// are written once as a field group (design/rules/Feldgruppen.h) and joined into a class's
// arrays with folge, in the class's own order.
template <class G>
struct Feldtabelle {
    enum class Vorgabe { Integer, Leer };

    // An option group: option 0 in the first field, option 1 in the second.
    struct Option {
        conOptButtAdodb G::*member;
        const char* name;
        const char* feld0;
        const char* feld1;
    };
    // A number; stellen >= 0: rounded to that many decimals on load (the Single fields).
    struct Zahl {
        conTextBoxAdodb G::*member;
        const char* name;
        const char* feld;
        double vorgabe;
        int stellen;
    };
    struct Flag {
        conCheckBoxAdodb G::*member;
        const char* name;
        const char* feld;
    };
    // A value: a 16-bit integer or one blank.
    struct Wert {
        conValueAdodb G::*member;
        const char* name;
        const char* feld;
        Vorgabe vorgabe;
        int16_t zahl;
    };
    // Six items in the fields feld with %1 = 1 .. 6; text items default to one blank, number
    // items to 0 (16-bit).
    struct Liste {
        std::array<conValueAdodb, 6> G::*member;
        const char* name;
        const char* feld;
        bool text;
    };

    // The rows of the parts one after the other.
    template <class Zeile, std::size_t... N>
    static constexpr std::array<Zeile, (N + ...)> folge(const std::array<Zeile, N>&... teile)
    {
        std::array<Zeile, (N + ...)> alle{};
        std::size_t i = 0;
        ((anhängen(alle, i, teile)), ...);
        return alle;
    }

private:
    template <class Zeile, std::size_t M, std::size_t N>
    static constexpr void anhängen(std::array<Zeile, M>& alle, std::size_t& i, const std::array<Zeile, N>& teil)
    {
        for (const Zeile& z : teil)
            alle[i++] = z;
    }
};

// The two accessors of an item list of six numbers or six texts, named as the list is known by
// name; an Index outside 1..6 throws MemberFehler and reads or writes nothing.
#define KELVOR_POSITIONEN_ZAHL(klasse, name, liste)                                                         \
    int16_t klasse::name(int16_t Index) const                                                               \
    {                                                                                                       \
        return GlobDaten::itemLesen(liste, QStringLiteral(#name), Index, VbVariant::Typ::Integer).toInteger(); \
    }                                                                                                       \
    void klasse::name(int16_t Index, int16_t wert)                                                          \
    {                                                                                                       \
        GlobDaten::itemSchreiben(liste, QStringLiteral(#name), Index, VbVariant::Typ::Integer,               \
                                 VbVariant::integer(wert));                                                 \
    }
#define KELVOR_POSITIONEN_TEXT(klasse, name, liste)                                                         \
    QString klasse::name(int16_t Index) const                                                               \
    {                                                                                                       \
        return GlobDaten::itemLesen(liste, QStringLiteral(#name), Index, VbVariant::Typ::String).toString(); \
    }                                                                                                       \
    void klasse::name(int16_t Index, const QString& wert)                                                   \
    {                                                                                                       \
        GlobDaten::itemSchreiben(liste, QStringLiteral(#name), Index, VbVariant::Typ::String, VbVariant(wert)); \
    }
