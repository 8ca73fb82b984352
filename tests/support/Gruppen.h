#pragma once
#include <QString>

#include <optional>
#include <sys/types.h>

// The groups a test gives its folders, to tell a group whose write reaches other accounts from
// the user's private group, whose write reaches no one else.

// A group with another account in it (a member, or one whose primary group it is) that the user
// running the test may give his files; none when there is no such group here.
std::optional<gid_t> GeteilteGruppe();
// Gives pfad (not through a link) that group; false when there is none here.
bool InGeteilterGruppe(const QString& pfad);
// Gives the folder or file pfad the mode modus so that its group write reaches other accounts: with
// a shared group, or where there is none here, with write for all others besides. False when the
// mode cannot be set.
bool AndereDürfenSchreiben(const QString& pfad, mode_t modus);
// Whether the user's primary group holds no one but him, as Debian and Fedora make it.
bool EigeneGruppeIstPrivat();
