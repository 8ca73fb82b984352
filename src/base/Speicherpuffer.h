#pragma once
#include <QBuffer>
#include <QByteArray>

// Bytes a writer serialises in memory (to check, count or join them before the checked writer
// writes them), never a file: open for writing from the start.
class Speicherpuffer : public QBuffer {
public:
    explicit Speicherpuffer(QByteArray* ziel = nullptr) : QBuffer(ziel) { open(QIODevice::WriteOnly); }
};
