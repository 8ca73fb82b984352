#include <QFile>

// Writes a file by its name, past the checked writer.
void Ablegen(const QString& pfad)
{
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write("x");
}
