#include <QPdfWriter>

// Draws a PDF onto a file by its name.
void Drucken(const QString& pfad)
{
    QPdfWriter w(pfad);
}
