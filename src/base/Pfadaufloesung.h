#pragma once
#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A path resolved one component at a time from descriptors, never by name as a whole: what it
// hands on is the open folder that holds the last component and that component's name in it, so
// that whatever is checked and done next acts on this folder, whoever renames the folders above
// it meanwhile. A symbolic link, in any component, is followed only when it belongs to the user
// the system checks file accesses for, or to root; a link of anyone else is not followed (a
// folder's owner included: in another account's open folder that owner is the other account).
// The last component need not exist; a link there that leads nowhere gives the name it leads to.
class Pfadaufloesung {
public:
    enum class Ergebnis { Gut, Fehler, FremderLink };

    // pfad as the system's bytes; a relative path starts at the current folder.
    explicit Pfadaufloesung(const QByteArray& pfad);
    ~Pfadaufloesung();
    Pfadaufloesung(Pfadaufloesung&& andere) noexcept;
    Pfadaufloesung& operator=(Pfadaufloesung&&) = delete;
    Pfadaufloesung(const Pfadaufloesung&) = delete;
    Pfadaufloesung& operator=(const Pfadaufloesung&) = delete;

    Ergebnis ergebnis() const { return m_ergebnis; }
    bool gut() const { return m_ergebnis == Ergebnis::Gut; }

    // The folder (an O_PATH descriptor, owned here) and the last component in it, no link.
    int ordner() const { return m_ordner; }
    const QByteArray& name() const { return m_name; }
    // Hands the folder's descriptor over; the caller closes it.
    int nimmOrdner();
    // The file's path with every link resolved, and its folder's.
    QByteArray pfad() const;
    const QByteArray& ordnerpfad() const { return m_ordnerpfad; }

    // Ergebnis::FremderLink: the link not followed and its owner; Ergebnis::Fehler: the system's
    // error number.
    const QByteArray& fremderLink() const { return m_fremderLink; }
    uid_t besitzer() const { return m_besitzer; }
    int fehlernummer() const { return m_fehlernummer; }
    // Why it failed, for the user: a link not followed with the text textFremderLink (the link,
    // its owner's name), else the call and the system's reason.
    QString grund(int textFremderLink) const;

private:
    void gehe(const QByteArray& pfad);
    void scheitern(int fehlernummer);
    void wechsle(int fd);

    Ergebnis m_ergebnis = Ergebnis::Gut;
    int m_ordner = -1;
    QByteArray m_ordnerpfad;  // "/" for the root
    QByteArray m_name;
    QByteArray m_fremderLink;
    uid_t m_besitzer = 0;
    int m_fehlernummer = 0;
};
