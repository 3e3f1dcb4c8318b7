#pragma once

#include <QString>
#include <QStringList>

// What a copy of the program ships beside itself, and where: worked out from
// the folder of the executable alone, never from a path fixed when it was
// built, so that the build tree, /usr, /usr/local and a prefix moved or
// unpacked anywhere else all find their own files.
//
//   build tree   build/bin/michikaze    build/samples/   build/bin/ (libraries)
//   installed    <prefix>/bin/michikaze <prefix>/share/michikaze/
//                                       <prefix>/lib[/<arch>]/michikaze/ (libraries)
struct ProgramLayout {
    enum class Kind {
        Installed, // share/michikaze beside bin: settings never go beside the program
        BuildTree, // samples beside bin: the portable rule for settings holds
        Loose, // neither: a program file on its own, no demo data
    };
    Kind kind = Kind::Loose;
    // The demo routes, their announcement files and the sample ticket
    // plug-ins; empty when the copy ships none. Ends in a separator.
    QString dataFolder;
    // Where the program's own loadable libraries are looked for, in order.
    QStringList libraryFolders;

    bool installed() const { return kind == Kind::Installed; }

    static ProgramLayout of(const QString &executableDir);
};
