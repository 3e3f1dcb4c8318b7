#pragma once

#include <QTest>

// Speech tests skip on a machine without the speech packages, unless
// MICHIKAZE_REQUIRE_SPEECH says they must run (as scripts/test installs the
// packages, CI sets it).
#define MICHIKAZE_REQUIRE_SPEECH_OR_SKIP(available)                                                          \
    do {                                                                                                     \
        if (!(available)) {                                                                                  \
            if (qEnvironmentVariableIsSet("MICHIKAZE_REQUIRE_SPEECH"))                                       \
                QFAIL("speech engine unavailable although MICHIKAZE_REQUIRE_SPEECH is set");                 \
            QSKIP("speech engine unavailable (open_jtalk, its dictionary or the voice Mei)");                \
        }                                                                                                    \
    } while (false)
