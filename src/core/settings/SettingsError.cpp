/*
 * Supplies the fixed number and Japanese description for each failure and joins them into the text
 * of a message box. The factories share make(), and both message functions share
 * codeAndDescription(), so the load message differs only by its added last line.
 */
#include "core/settings/SettingsError.h"

namespace {
// The description must be UTF-8 bytes, as fromUtf8() replaces invalid sequences instead of
// failing.
SettingsError make(int code, const char *description)
{
    return { code, QString::fromUtf8(description) };
}

// The message boxes take "\n" for a line break.
QString codeAndDescription(const SettingsError &error)
{
    // Error 62, for example, starts with "エラー Code:62", followed by its description on the second
    // line.
    return QStringLiteral("エラー Code:") + QString::number(error.code) + QStringLiteral("\n内容:")
        + error.description;
}
} // namespace

SettingsError SettingsError::overflow()
{
    return make(6, "オーバーフローしました。");
}
SettingsError SettingsError::badFileName()
{
    return make(52, "ファイル名または番号が不正です。");
}
SettingsError SettingsError::fileNotFound()
{
    return make(53, "ファイルが見つかりません。");
}
SettingsError SettingsError::deviceIo()
{
    return make(57, "デバイス I/O エラーです。");
}
SettingsError SettingsError::diskFull()
{
    return make(61, "ディスクの空き容量が不足しています。");
}
SettingsError SettingsError::pastEndOfFile()
{
    return make(62, "ファイルにこれ以上データがありません。");
}
SettingsError SettingsError::permissionDenied()
{
    return make(70, "書き込みできません。");
}
SettingsError SettingsError::pathFileAccess()
{
    return make(75, "パス/ファイル アクセス エラーです。");
}
SettingsError SettingsError::pathNotFound()
{
    return make(76, "パスが見つかりません。");
}
SettingsError SettingsError::invalidPropertyValue()
{
    return make(380, "プロパティの値が不正です。");
}

namespace settings {

// The module line is fixed text and does not depend on where in the load the error arose.
QString loadErrorMessage(const SettingsError &error)
{
    return codeAndDescription(error) + QStringLiteral("\nモジュール:mdlIniIo.LoadIni()");
}

QString saveErrorMessage(const SettingsError &error)
{
    return codeAndDescription(error);
}

} // namespace settings
