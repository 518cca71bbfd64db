/*
 * Builds the shared caption font on the first call of either function and keeps it in a
 * function-local optional. The Windows face names are mapped onto the installed face before the
 * font is built. Every later call returns a copy of the stored font.
 */
#include "platform/iconbutton/GlobalFont.h"

#include <optional>

#include <QString>
#include <QStringList>

namespace {

std::optional<QFont>& StoredFont()
{
    static std::optional<QFont> font;
    return font;
}

void MapWindowsFaces()
{
    // The alias file under data/fonts does the same for fontconfig users; Qt widgets ask Qt directly.
    const QString installed = QStringLiteral("WenQuanYi Zen Hei");
    for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("微软雅黑")}) {
        // Leaves the substitution table alone when the face already maps to the installed one.
        if (!QFont::substitutes(face).contains(installed))
            QFont::insertSubstitution(face, installed);
    }
}

} // namespace

QFont CreateGlobalFont()
{
    std::optional<QFont>& stored = StoredFont();
    if (!stored) {
        MapWindowsFaces();
        QFont font(QStringLiteral("宋体"));
        font.setPixelSize(12);
        font.setWeight(QFont::Normal);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        stored = font;
    }
    return *stored;
}

QFont GlobalFont()
{
    return CreateGlobalFont();
}
