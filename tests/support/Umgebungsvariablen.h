/*
 * Sets environment variables for one object's lifetime. The constructor records each variable's
 * earlier value before applying the new one, with nullopt when it was unset, and the destructor
 * puts them back.
 */
#pragma once
#include <QByteArray>
#include <QList>

#include <optional>
#include <utility>

// Environment variables as a test sets them (nullopt: unset), put back as they were when it goes.
class Umgebungsvariablen {
public:
    using Wert = std::optional<QByteArray>;
    Umgebungsvariablen(std::initializer_list<std::pair<const char*, Wert>> werte)
    {
        for (const auto& [name, wert] : werte) {
            m_vorher.append({name, qEnvironmentVariableIsSet(name) ? Wert(qgetenv(name)) : std::nullopt});
            setze(name, wert);
        }
    }
    ~Umgebungsvariablen()
    {
        // Restoring in reverse order means a name listed twice ends with its value from before the
        // first entry.
        for (auto i = m_vorher.crbegin(); i != m_vorher.crend(); ++i)
            setze(i->first, i->second);
    }
    Umgebungsvariablen(const Umgebungsvariablen&) = delete;
    Umgebungsvariablen& operator=(const Umgebungsvariablen&) = delete;

private:
    static void setze(const char* name, const Wert& wert)
    {
        if (wert)
            qputenv(name, *wert);
        else
            qunsetenv(name);
    }
    QList<std::pair<const char*, Wert>> m_vorher;
};
