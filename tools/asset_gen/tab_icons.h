#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace veyra::assets {

// The preferences window's tab pictures: eight glyphs, each for the dark and the light shade of
// the window, in the size classes the window picks by its width, and a pressed ("clicked") look.
// File names follow "<stem>-icon-<shade>-<size>[-clicked].jpg"; the same with "@2x" before ".jpg" has
// twice the pixels each way, for screens with two device pixels to the pixel.
QStringList tabIconStems();
QList<int> tabIconSizeClasses();  // in twips; 15 twips to the pixel

// `stem` from tabIconStems(), `shade` "dark" or "light"; scale 2 draws the "@2x" picture.
QImage renderTabIcon(const QString &stem, const QString &shade, int sizeClass, bool clicked, int scale = 1);

}  // namespace veyra::assets
