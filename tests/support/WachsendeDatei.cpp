/*
 * Builds the replacement write call behind WachsendeDatei. The lambda captures the shared Stand,
 * so the object can still read the counts the lambda updates.
 */
#include "support/WachsendeDatei.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

Dateiaufrufe wachsend(const QString& datei, const QByteArray& zuwachs, qint64 platz, const QString& kopie,
                      const std::shared_ptr<WachsendeDatei::Stand>& stand)
{
    Dateiaufrufe a = *Prüfnähte::dateiaufrufe;
    a.schreiben = [=, system = a.schreiben](int fd, const void* daten, size_t n) -> ssize_t {
        // The file's name is read through /proc/self/fd, so any descriptor opened on a name
        // containing kopie is matched.
        const QString name = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd))).fileName();
        if (!name.contains(kopie))
            return system(fd, daten, n);
        if (!zuwachs.isEmpty()) {
            QFile f(datei);
            if (f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(zuwachs) == zuwachs.size())
                stand->angehängt += zuwachs.size();
        }
        // Only bytes written into the copy count: with platz 100 and 90 written, a 20-byte write
        // fails and a 10-byte one passes.
        if (stand->geschrieben + qint64(n) > platz) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t r = system(fd, daten, n);
        if (r > 0)
            stand->geschrieben += r;
        return r;
    };
    return a;
}

}  // namespace

// m_stand is declared before m_eingriff, so it already exists when it is passed here.
WachsendeDatei::WachsendeDatei(const QString& datei, const QByteArray& zuwachs, qint64 platz, const QString& kopie)
    : m_eingriff(Prüfnähte::dateiaufrufe.setzen(wachsend(datei, zuwachs, platz, kopie, m_stand)))
{
}
