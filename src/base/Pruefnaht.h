#pragma once
// A place where a test steps into the program (base/Pruefnaehte.h lists them all).
#include <utility>

// The program runs with the value a Prüfnaht is made with (the system's calls, or an empty
// function: nothing happens). A test sets another with setzen(); it holds until the Eingriff
// returned ends (beenden() or its end of scope), then the value before comes back.
template <class T>
class Prüfnaht {
public:
    Prüfnaht() = default;
    Prüfnaht(const Prüfnaht&) = delete;
    Prüfnaht& operator=(const Prüfnaht&) = delete;

    const T& operator*() const { return m_wert; }
    const T* operator->() const { return &m_wert; }

    class [[nodiscard]] Eingriff {
    public:
        Eingriff(Prüfnaht& naht, T wert) : m_naht(naht), m_vorher(std::exchange(naht.m_wert, std::move(wert))) {}
        ~Eingriff() { beenden(); }
        Eingriff(const Eingriff&) = delete;
        Eingriff& operator=(const Eingriff&) = delete;
        void beenden()
        {
            if (m_aktiv)
                m_naht.m_wert = std::move(m_vorher);
            m_aktiv = false;
        }

    private:
        Prüfnaht& m_naht;
        T m_vorher;
        bool m_aktiv = true;
    };
    [[nodiscard]] Eingriff setzen(T wert) { return Eingriff(*this, std::move(wert)); }

private:
    T m_wert{};
};
