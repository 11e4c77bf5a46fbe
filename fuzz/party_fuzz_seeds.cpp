// Writes the fuzzer's starting corpus into the folder given: parties as the
// editor writes them, and near-misses one fault away from a party, so that
// mutation starts close to the reader's every check.

#include "party/party_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdio>
#include <utility>

namespace {

constexpr qsizetype kRecordSize = 70;

QByteArray startUpParty() {
    return party::encodePartyFile(party::PartyModel());
}

QByteArray editedParty() {
    // Pairs of presses are meant to exchange cells, and the names cover non-ASCII characters, a
    // full eight characters and a symbol, so the seeds reach the reader's name decoding.
    party::PartyModel model;
    for (const int cell : {9, 11, 0, 16, 7, 1}) {
        model.pressCell(cell);
    }
    model.setName(0, QStringLiteral("Ann"));
    model.setName(1, QStringLiteral("Zoë €"));
    model.setName(4, QStringLiteral("Eightchr"));
    model.setName(7, QStringLiteral("ÿŸ™"));
    model.setClass(1, QStringLiteral("mage"));
    model.setClass(7, QStringLiteral("mage"));
    return party::encodePartyFile(model);
}

// A copy of `party` with the bytes at `offset` of character k's record
// (counted from 1) replaced.
QByteArray patched(QByteArray party, int character, qsizetype offset, const QByteArray& bytes) {
    // The replaced span is as long as `bytes`, so the file keeps its length and only the record's
    // content changes.
    party.replace((character - 1) * kRecordSize + offset, bytes.size(), bytes);
    return party;
}

QByteArray position(qint32 x, qint32 y) {
    // Two little-endian 32-bit integers, x in bytes 0 to 3 and y in bytes 4 to 7, written over the
    // start of a record.
    QByteArray bytes(8, '\0');
    qToLittleEndian(x, bytes.data());
    qToLittleEndian(y, bytes.data() + 4);
    return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Returns 2 on wrong usage and 1 when a file cannot be written.
    if (argc != 2) {
        std::fputs("usage: party_fuzz_seeds <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QByteArray edited = editedParty();
    // Each near-miss changes one thing. "two-on-one-cell" copies character 1's first eight bytes
    // into character 6's record, and the length seeds add or drop one trailing byte.
    const std::pair<const char*, QByteArray> seeds[] = {
        {"start-up", startUpParty()},
        {"edited", edited},
        {"one-byte-short", edited.chopped(1)},
        {"one-byte-over", edited + '\0'},
        {"off-the-formation", patched(edited, 3, 0, position(2, 2))},
        {"two-on-one-cell", patched(edited, 6, 0, edited.first(8))},
        {"nine-character-name", patched(edited, 5, 8, "Ninechars")},
        {"byte-after-a-name", patched(edited, 1, 12, "x")},
        {"control-in-a-name", patched(edited, 2, 8, "\t")},
        {"constant-changed", patched(edited, 4, 17, "\x02")},
        {"class-thief", patched(edited, 8, 61, QByteArray("thief").leftJustified(9, '\0'))},
        {"byte-after-a-class", patched(edited, 2, 66, "s")},
    };
    for (const auto& [name, bytes] : seeds) {
        QFile file(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".pty")));
        // A short write counts as a failure. The loop stops at the first failure, and the files
        // written before it remain.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()),
                         qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
